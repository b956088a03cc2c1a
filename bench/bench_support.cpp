// The shared parts of the benchmark programs.
#include "bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

// The answer is Ok whatever buttons were asked for, so a routine that offers a choice goes on down
// the path that Ok leads to.
plat::MsgResult SilentUser::MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon,
                                       plat::MsgButtons, plat::MsgOwner) {
  std::fprintf(stderr, "bench: message box \"%s\": %s\n", caption.c_str(), text.c_str());
  return plat::MsgResult::Ok;
}

BenchOptions ParseBenchOptions(int argc, char** argv, const char* usage) {
  BenchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Without a value after it, "--warmup" or "--runs" falls through to the "--" branch below and
    // ends the program with the usage text; the value goes through atoi, so a non-number reads as
    // 0.
    if ((arg == "--warmup" || arg == "--runs") && i + 1 < argc) {
      (arg == "--warmup" ? options.warmup : options.runs) = std::atoi(argv[++i]);
    } else if (arg == "--memory") {
      options.memory = true;
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: %s [--warmup N] [--runs N] [--memory] %s\n", argv[0], usage);
      std::exit(2);
    } else {
      options.rest.push_back(arg);
    }
  }
  // A run count of 0 or below is raised to 1 so that MedianSeconds always has a time to pick; a
  // warm-up of 0 or below simply makes no warm-up calls.
  if (options.runs < 1) options.runs = 1;
  return options;
}

double MedianSeconds(int warmup, int runs, const std::function<void()>& once) {
  for (int i = 0; i < warmup; ++i) once();
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    once();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  // Sorted so that the middle entries are the median: 5 runs take seconds[2]; 4 runs of 1.0, 1.2,
  // 1.4 and 3.0 give (1.2 + 1.4) / 2 = 1.3.
  std::sort(seconds.begin(), seconds.end());
  const size_t mid = seconds.size() / 2;
  return seconds.size() % 2 ? seconds[mid] : (seconds[mid - 1] + seconds[mid]) / 2;
}

namespace {

// A status line reads like "VmRSS:   12345 kB"; the name must be followed at once by ':', so a
// longer name with the same start does not match, and atoll skips the spaces and stops at " kB".
// When no line matches, or the file cannot be read, the result is -1.
int64_t StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
      return std::atoll(line.c_str() + length + 1);
  return -1;
}

// The resident set of this process now, and its peak so far, in KiB.
int64_t ResidentKiB() { return StatusKiB("VmRSS"); }
int64_t PeakResidentKiB() { return StatusKiB("VmHWM"); }

}  // namespace

void ReportMemory(const std::function<void()>& once) {
  // Writing 5 to clear_refs resets the peak resident set (VmHWM) to the current one.
  std::ofstream("/proc/self/clear_refs") << "5";
  // Read after the reset, so that the growth counts only what `once` adds on top of the process as
  // it stands.
  const int64_t before = ResidentKiB();
  once();
  const int64_t peak = PeakResidentKiB();
  PrintFigure("rss_before_kib", static_cast<double>(before));
  PrintFigure("peak_kib", static_cast<double>(peak));
  // A -1 from an unreadable status passes into all three figures unchanged.
  PrintFigure("peak_growth_kib", static_cast<double>(peak - before));
}

// "%.9g" keeps nine significant digits, so 1234567890 prints as 1.23456789e+09.
void PrintFigure(const std::string& key, double value) { std::printf("%s %.9g\n", key.c_str(), value); }
