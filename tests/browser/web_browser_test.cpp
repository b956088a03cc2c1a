// The browser control's stand-in against a local HTTP server: the final address after redirects
// and the page text reach the completion handler; a page that does not load completes nothing.
#include "local_http_server.h"
#include "web_browser.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
