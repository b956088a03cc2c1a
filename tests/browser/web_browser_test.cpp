// The browser control's stand-in against a local HTTP server: the final address after redirects
// and the page text reach the completion handler; a page that does not load completes nothing,
// nor does one longer than 1 MiB, and an endless or huge body costs no more memory than a small
// page (measured in a process of its own, page_load_tool).
#include "local_http_server.h"
#include "web_browser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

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
  LocalHttpServer server;
  server.responses["/tongji.html?3300"] =
      "HTTP/1.1 302 Found\r\nLocation: /pravina.example/page\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  server.responses["/pravina.example/page"] = LocalHttpServer::Page("<html>统计 ver:3301</html>");
  const auto completion = Load(server.Url("/tongji.html?3300"));
  ASSERT_TRUE(completion);
  EXPECT_EQ(completion->url, server.Url("/pravina.example/page"));
  EXPECT_EQ(completion->text, "<html>统计 ver:3301</html>");
}

TEST(WebBrowser, APageThatDoesNotLoadCompletesNothing) {
  LocalHttpServer server;
  EXPECT_FALSE(Load(server.Url("/gone"), 1500));
  server.responses["/missing"] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  EXPECT_FALSE(Load(server.Url("/missing"), 1500));
}

TEST(WebBrowser, APageCompletesUpTo1MiBAndNotBeyond) {
  constexpr size_t kLimit = 1 << 20;
  LocalHttpServer server;
  const std::string page = "ver:3301" + std::string(kLimit - 8, 'x');
  server.responses["/limit"] = LocalHttpServer::Page(page);
  server.responses["/beyond"] = LocalHttpServer::Page(page + "x");
  const auto atLimit = Load(server.Url("/limit"));
  ASSERT_TRUE(atLimit);
  EXPECT_EQ(atLimit->text, page);
  EXPECT_FALSE(Load(server.Url("/beyond"), 1500));
}

// Answers every request with `head` and then `bodyBytes` bytes, written as the connection takes
// them so that the server itself holds little, and keeps the connection open afterwards. Records
// whether the client has gone.
class StreamingServer {
 public:
  StreamingServer(std::string head, qint64 bodyBytes) : head_(std::move(head)), bodyBytes_(bodyBytes) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          socket->readAll();
          if (started_) return;
          started_ = true;
          socket->write(QByteArray::fromStdString(head_));
          Feed(socket);
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { Feed(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
          gone_ = true;
          socket->deleteLater();
        });
      }
    });
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/tongji.html"; }
  bool ClientGone() const { return gone_; }
  bool AllSent() const { return sent_ == bodyBytes_; }

 private:
  void Feed(QTcpSocket* socket) {
    static const QByteArray chunk(64 << 10, 'x');
    while (sent_ < bodyBytes_ && socket->bytesToWrite() < (256 << 10)) {
      const qint64 n = std::min<qint64>(chunk.size(), bodyBytes_ - sent_);
      socket->write(chunk.constData(), n);
      sent_ += n;
    }
  }
  QTcpServer server_;
  const std::string head_;
  const qint64 bodyBytes_;
  qint64 sent_ = 0;
  bool started_ = false, gone_ = false;
};

struct ToolReport {
  bool completed = false;
  long peakKib = 0;
};

// Loads `url` in page_load_tool until the page completes or `ended` says the load is over (or
// 30 s pass), then has the tool report its peak memory.
ToolReport LoadInOwnProcess(const std::string& url, const std::function<bool()>& ended) {
  QProcess tool;
  tool.start(TESTBIN_DIR "/page_load_tool", {QString::fromStdString(url)});
  EXPECT_TRUE(tool.waitForStarted());
  QByteArray output;
  QElapsedTimer timer;
  timer.start();
  while (!output.contains("complete") && !ended() && timer.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    output += tool.readAllStandardOutput();
  }
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(10000));
  output += tool.readAllStandardOutput();
  ToolReport report;
  report.completed = output.contains("complete");
  const qsizetype peak = output.indexOf("peak_kib ");
  if (peak >= 0) report.peakKib = output.mid(peak + 9).trimmed().toLong();
  EXPECT_GT(report.peakKib, 0) << output.toStdString();
  return report;
}

// The load of a page whose body never ends, or is 256 MiB long, is given up after 1 MiB: nothing
// completes and the peak memory of the process stays within a few MiB of a small page's.
TEST(WebBrowser, AnEndlessOrHugeBodyCompletesNothingAndCostsNoMemory) {
  constexpr long kSlackKib = 4 << 10;
  LocalHttpServer small;
  small.responses["/tongji.html"] = LocalHttpServer::Page("<html>ver:3300</html>");
  const ToolReport normal = LoadInOwnProcess(small.Url("/tongji.html"), [] { return false; });
  EXPECT_TRUE(normal.completed);

  constexpr qint64 kBody = qint64{256} << 20;
  const struct {
    const char* name;
    std::string head;
  } cases[] = {
      // No length: the body runs until the server closes, which it never does. (The server
      // stops sending after kBody bytes only to bound what a load without a limit would take.)
      {"endless", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"},
      {"huge", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(kBody) +
                   "\r\nConnection: close\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamingServer server(c.head, kBody);
    QElapsedTimer sinceAllSent;
    const ToolReport report = LoadInOwnProcess(server.Url(), [&] {
      if (server.ClientGone()) return true;
      // A client that takes everything: time for it to read the rest, then the load is over.
      if (server.AllSent() && !sinceAllSent.isValid()) sinceAllSent.start();
      return sinceAllSent.isValid() && sinceAllSent.elapsed() > 2000;
    });
    EXPECT_FALSE(report.completed);
    EXPECT_LE(report.peakKib, normal.peakKib + kSlackKib) << "small page: " << normal.peakKib << " KiB";
    std::printf("%s body: peak %ld KiB, small page %ld KiB\n", c.name, report.peakKib, normal.peakKib);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
