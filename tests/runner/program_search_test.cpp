// The program search: program folder, current folder, then PATH; ".exe" appended to a name
// without extension; only regular files that may be executed count.
#include "process.h"
#include "program_folder_testing.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SearchCase {
  const char* name;      // the name searched for
  const char* expected;  // the path found, relative to the test's root; empty: none
};

const SearchCase kSearchCases[] = {
    {"first", "program/first.exe"},     // program folder before current folder and PATH
    {"second", "current/second.exe"},   // current folder before PATH
    {"third", "path1/third.exe"},       // PATH folders in their order
    {"fourth", "path2/fourth.exe"},     // a file that may not be executed is passed over
    {"fifth", "path2/fifth.exe"},       // so is a folder with the program's name
    {"bare", ""},                       // a name without extension is never found as it is
    {"tool.sh", "current/tool.sh"},     // a name with an extension gets nothing appended
    {"nowhere", ""},
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class ProgramSearchTest : public ::testing::TestWithParam<SearchCase> {
 protected:
  void SetUp() override {
    Program("program/first.exe");
    Program("program/bare");
    Program("current/first.exe");
    Program("current/second.exe");
    Program("current/tool.sh");
    Program("path1/second.exe");
    Program("path1/third.exe");
    Program("path2/third.exe");
    Program("path1/fourth.exe");
    fs::permissions(root / "path1/fourth.exe", fs::perms::owner_read | fs::perms::owner_write);
    Program("path2/fourth.exe");
    fs::create_directories(root / "path1/fifth.exe");
    Program("path2/fifth.exe");

    plat::testing::OverrideProgramFolder((root / "program").string());
    savedFolder = fs::current_path();
    fs::current_path(root / "current");
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    setenv("PATH", ((root / "path1").string() + "::" + (root / "path2").string()).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    fs::current_path(savedFolder);
    plat::testing::OverrideProgramFolder("");
  }
  void Program(const std::string& relative) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << "#!/bin/sh\n";
    fs::permissions(root / relative, fs::perms::owner_all);
  }

  const ScratchFolder scratch;
  const fs::path root{scratch.Path()};
  fs::path savedFolder;
  std::string savedPath;
};

TEST_P(ProgramSearchTest, FindsTheProgram) {
  const std::string expected = *GetParam().expected ? (root / GetParam().expected).string() : "";
  EXPECT_EQ(plat::FindProgram(GetParam().name), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ProgramSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ProgramSearch, NameWithFolderIsTakenAsItIs) {
  EXPECT_EQ(plat::FindProgram(TESTBIN_DIR "/runner_child"), TESTBIN_DIR "/runner_child.exe");
  EXPECT_EQ(plat::FindProgram(TESTBIN_DIR "/runner_child.exe"), TESTBIN_DIR "/runner_child.exe");
  EXPECT_EQ(plat::FindProgram("/no/such/folder/runner_child"), "");
}

}  // namespace
