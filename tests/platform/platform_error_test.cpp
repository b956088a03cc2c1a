// The platform's errors keep the system's reason: a library that does not load, a child that
// does not start and a file that cannot be read each tell the operation, the path and why.
#include "dynamic_library.h"
#include "file_replace.h"
#include "platform_error.h"
#include "process.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>

namespace {

TEST(PlatformError, ALibraryThatDoesNotLoadTellsTheLoadersReason) {
  const ScratchFolder folder;
  const std::string missing = folder.Path() + "/missing.so";
  // The message joins the library path to the loader's own reason, which itself begins with the
  // path.
  const plat::DynamicLibrary library(missing);
  ASSERT_FALSE(library.IsLoaded());
  EXPECT_EQ(library.Error(), "Cannot load the library \"" + missing + "\": " + missing +
                                 ": cannot open shared object file: No such file or directory");
  // A library that loads has an empty Error.
  EXPECT_EQ(plat::DynamicLibrary("libc.so.6").Error(), "");
}

TEST(PlatformError, AFileThatCannotBeReadTellsTheErrorNumberAndItsText) {
  const ScratchFolder folder;
  try {
    // Reading a folder must throw std::system_error carrying EISDIR; FAIL is reached only if
    // nothing is thrown.
    plat::ReadFileIfPresent(folder.Path());
    FAIL() << "a folder was read";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), EISDIR);
    EXPECT_STREQ(error.what(), ("Cannot read \"" + folder.Path() + "\": Is a directory").c_str());
  }
}

struct StartCase {
  const char* name;
  // Each row builds its path inside the test's own scratch folder, which exists only while the
  // test runs.
  std::function<std::string(const ScratchFolder&)> program;  // the path to start
  const char* reason;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class ChildStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(ChildStartTest, AChildThatDoesNotStartTellsWhy) {
  const ScratchFolder folder;
  const std::string program = GetParam().program(folder);
  std::string failure;
  // Start returns false and fills failure with "Cannot start", the quoted path and the system's
  // reason.
  EXPECT_FALSE(plat::ChildProcess::Start(program, {"child"}, plat::ChildStreams::OnePipe, &failure));
  EXPECT_EQ(failure, "Cannot start \"" + program + "\": " + GetParam().reason);
}

// A missing path gives "No such file or directory"; a script without execute permission and a
// folder both give "Permission denied".
const StartCase kStartCases[] = {
    {"missing", [](const ScratchFolder& f) { return f.Path() + "/missing"; }, "No such file or directory"},
    {"not_executable", [](const ScratchFolder& f) { return f.Write("plain", "#!/bin/sh\n"); }, "Permission denied"},
    {"folder", [](const ScratchFolder& f) { return f.Path(); }, "Permission denied"},
};

INSTANTIATE_TEST_SUITE_P(Programs, ChildStartTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
