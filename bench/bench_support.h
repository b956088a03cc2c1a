// What the benchmark programs share: a message-box answerer that needs no person, a timing
// loop that reports the median after a warm-up, and the process's resident memory.
#pragma once

#include "user_services.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Answers every message box with OK at once. A box means the routine took a failure path, so
// its text goes to standard error: the figure would not be the one meant.
class SilentUser : public plat::UserServices {
 public:
  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override;
  std::optional<std::vector<std::string>> OpenFileDialog(const plat::FileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFileDialog(const plat::FileDialogOptions&) override { return std::nullopt; }
  void SetClipboardText(const std::string&) override {}
  void OpenWithDefaultHandler(const std::string&) override {}
};

// The options every benchmark program takes, after which come its own arguments.
struct BenchOptions {
  int warmup = 1;
  int runs = 5;
  // Instead of timing: one call in a fresh process, then the peak memory it reached.
  bool memory = false;
  std::vector<std::string> rest;
};
// Reads "--warmup N", "--runs N" and "--memory"; exits with a usage text on anything else that
// starts with "--".
BenchOptions ParseBenchOptions(int argc, char** argv, const char* usage);

// Calls `once` `warmup` times, then `runs` times with a clock around each call; returns the
// median of the timed calls in seconds.
double MedianSeconds(int warmup, int runs, const std::function<void()>& once);

// Runs the `memory` mode: the peak is reset (so start-up does not count), then the resident set
// before `once`, one call, and the peak the process reached during it.
// Prints "rss_before_kib", "peak_kib" and "peak_growth_kib" lines.
void ReportMemory(const std::function<void()>& once);

// Prints one "key value" line of the results that bench/run reads.
void PrintFigure(const std::string& key, double value);
