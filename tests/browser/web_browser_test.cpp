// The browser control's stand-in against a local HTTP server: the final address after redirects
// and the page text reach the completion handler; a page that does not load completes nothing.
#include "web_browser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Serves fixed responses by request path; "/gone" closes the connection without an answer.
class LocalServer {
 public:
  LocalServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }
  std::map<std::string, std::string> responses;

 private:
  void Answer(QTcpSocket* socket) {
    const QByteArray request = socket->readAll();
    const std::string path = request.split(' ').value(1).toStdString();
    const auto it = responses.find(path);
    if (it == responses.end()) {
      socket->disconnectFromHost();
      return;
    }
    socket->write(QByteArray::fromStdString(it->second));
    socket->disconnectFromHost();
  }
  QTcpServer server_;
};

std::string Page(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

struct Completion {
  std::string url, text;
};

// Navigates and runs the event loop until the page completes or `milliseconds` pass.
std::optional<Completion> Load(const std::string& url, int milliseconds = 3000) {
  std::optional<Completion> completion;
  plat::WebBrowser browser(nullptr, [&](const std::string& u, const std::string& t) { completion = {u, t}; });
  browser.Navigate(url);
  QElapsedTimer timer;
  timer.start();
  while (!completion && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return completion;
}

TEST(WebBrowser, CompletesWithTheFinalAddressAndThePageText) {
  LocalServer server;
  server.responses["/tongji.html?3300"] =
      "HTTP/1.1 302 Found\r\nLocation: /pravina.example/page\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  server.responses["/pravina.example/page"] = Page("<html>统计 ver:3301</html>");
  const auto completion = Load(server.Url("/tongji.html?3300"));
  ASSERT_TRUE(completion);
  EXPECT_EQ(completion->url, server.Url("/pravina.example/page"));
  EXPECT_EQ(completion->text, "<html>统计 ver:3301</html>");
}

TEST(WebBrowser, APageThatDoesNotLoadCompletesNothing) {
  LocalServer server;
  EXPECT_FALSE(Load(server.Url("/gone"), 1500));
  server.responses["/missing"] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  EXPECT_FALSE(Load(server.Url("/missing"), 1500));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
