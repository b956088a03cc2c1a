// The real inspector on a virtual X display of its own (Xvfb) under a real window manager
// (openbox), each test with a program folder, a TEMP and a HOME of its own; and what a user does
// there and what the window system says of the window, through xdotool and xprop.
#pragma once

#include "await_condition.h"
#include "child_process.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window_manager_test {

// A window's place and size on the screen, as the window system has them.
struct Place {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Place&) const = default;
};

void PrintTo(const Place& place, std::ostream* out);

class ManagedInspector : public testing::Test {
 protected:
  // Starts Xvfb, openbox and the inspector, and waits until the window manager has mapped the
  // inspector's window and given it the focus.
  void SetUp() override;
  void TearDown() override;

  // The inspector's window, as an X window id.
  const std::string& Window() const { return window_; }
  // `argv` run on the display to its end, standard error with its output.
  CapturedRun Run(const std::vector<std::string>& argv) const;
  // xdotool with `args`, expected to succeed; its output.
  std::string Xdotool(std::vector<std::string> args);
  // The shown windows called as the inspector's window is.
  std::string InspectorWindows();
  // Whether `window` still exists.
  bool Exists(const std::string& window);
  // The window's place and size; nothing when it does not exist.
  std::optional<Place> PlaceOf(const std::string& window);
  // The window that has the keyboard focus.
  std::string Focused();
  // The window's _NET_WM_STATE as xprop prints it.
  std::string NetWmState(const std::string& window);

 private:
  std::vector<std::string> env_;
  std::optional<window_test::VirtualDisplay> display_;
  std::unique_ptr<ScratchFolder> home_, temp_, programFolder_;
  std::unique_ptr<RunningProgram> windowManager_, inspector_;
  std::string window_;
};

}  // namespace window_manager_test
