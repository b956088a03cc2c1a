// The real inspector's package-name mode while the statistics page offers a newer version: run
// in a private network namespace whose hosts file names the loopback address for the site, where
// a page server of the test answers the statistics address with "ver:3301". The mode shows no box
// (no window appears on the virtual display), ends by itself, and leaves the package name on the
// clipboard. The test runs itself again inside `unshare`, so that only that run sees the private
// network and hosts file.
#include "bundle_copy.h"
#include "child_process.h"
#include "fixture_facts.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr char kInsideNamespace[] = "COPYPNAME_OFFER_TEST_INSIDE";
constexpr char kStatisticsRequest[] = "/tongji.html?3300";

// Answers every request on 127.0.0.1:80 with a page holding "ver:3301" and keeps the paths asked
// for; on a thread of its own until it goes.
class OfferingPageServer {
 public:
  OfferingPageServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int yes = 1;
    setsockopt(listener_.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(80);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listening_ = bind(listener_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(listener_.Get(), 8) == 0;
    if (listening_) thread_ = std::thread([this] { Serve(); });
  }
  ~OfferingPageServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Listening() const { return listening_; }
  std::vector<std::string> Paths() {
    const std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_.Get(), POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      const plat::UniqueFd client(accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (!client.Valid()) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = plat::RetryAfterSignal([&] { return read(client.Get(), buffer, sizeof buffer); });
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      const size_t start = request.find(' ') + 1;
      {
        const std::lock_guard lock(mutex_);
        paths_.push_back(request.substr(start, request.find(' ', start) - start));
      }
      const std::string body = "<html>ver:3301</html>";
      const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      [[maybe_unused]] const ssize_t sent = send(client.Get(), response.data(), response.size(), MSG_NOSIGNAL);
    }
  }

  plat::UniqueFd listener_;
  bool listening_ = false;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> paths_;
  std::thread thread_;
};

bool BringUpLoopback() {
  const plat::UniqueFd control(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  if (!control.Valid() || ioctl(control.Get(), SIOCGIFFLAGS, &request) != 0) return false;
  request.ifr_flags |= IFF_UP;
  return ioctl(control.Get(), SIOCSIFFLAGS, &request) == 0;
}

std::string CurrentTestName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test->test_suite_name()) + "." + test->name();
}

// The visible windows of clients on `display` (they all name their class), one identifier a line.
std::string VisibleWindows(const std::string& display) {
  return RunCaptured({.argv = {"xdotool", "search", "--onlyvisible", "--class", "."}, .environment = {"DISPLAY=" + display}})
      .out;
}

TEST(CopyPackageName, ShowsNoBoxWhenThePageOffersAnUpdate) {
  if (!std::getenv(kInsideNamespace)) {
    if (geteuid() != 0) GTEST_SKIP() << "a private network namespace needs root";
    const CapturedRun inside = RunCaptured(
        {.argv = {"/usr/bin/unshare", "--net", "--mount", "--propagation", "private",
                  std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + CurrentTestName()},
         .environment = {std::string(kInsideNamespace) + "=1"},
         .errorWithOutput = true,
         .limit = 3min});
    EXPECT_EQ(inside.exitCode, 0) << inside.out;
    return;
  }

  // Inside: the site's name on the loopback address, for this namespace alone.
  ASSERT_TRUE(BringUpLoopback());
  const ScratchFolder network;
  const std::string hosts = network.Write("hosts", "127.0.0.1 localhost\n127.0.0.1 www.pravina.example\n");
  ASSERT_EQ(mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
  OfferingPageServer server;
  ASSERT_TRUE(server.Listening());
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_EQ(VisibleWindows(display->Name()), "");

  const ScratchFolder programFolder, temp;
  RunningProgram program(
      {InstallFromBundle(programFolder, "pravina"), "copypname", Fixture("sample.apk")},
      {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb", "TEMP=" + temp.Path(), "http_proxy", "HTTP_PROXY",
       "all_proxy", "ALL_PROXY"});
  ASSERT_TRUE(program.Started());
  std::optional<int> status;
  std::string windows;
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!status && windows.empty() && std::chrono::steady_clock::now() < end) {
    windows = VisibleWindows(display->Name());
    status = program.WaitFor(20ms);
  }
  EXPECT_EQ(windows, "") << "a window was shown";
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(RunCaptured({.argv = {"xclip", "-o", "-selection", "clipboard"}, .environment = {"DISPLAY=" + display->Name()}})
                .out,
            FixtureFacts("sample.apk").at("package").get<std::string>());
  EXPECT_EQ(server.Paths(), std::vector<std::string>{kStatisticsRequest}) << "the statistics page was not asked for";
}

}  // namespace
