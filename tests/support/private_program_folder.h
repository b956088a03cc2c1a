// A program folder of the test's own, which ProgramFolder() names while it lives: copies of the
// test folder's companions (all three unless told which). The fingerprint routines put their
// scratch files there, so tests running side by side never share them.
#pragma once

#include "program_folder.h"
#include "program_folder_testing.h"
#include "scratch_folder.h"

#include <filesystem>
#include <set>
#include <string>

class PrivateProgramFolder {
 public:
  explicit PrivateProgramFolder(const std::set<std::string>& companions = {"7z.dll", "aapt.exe", "openssl.exe"})
      : previous_(plat::ProgramFolder()) {
    for (const std::string& companion : companions) Add(companion);
    plat::testing::OverrideProgramFolder(folder_.Path());
  }
  ~PrivateProgramFolder() { plat::testing::OverrideProgramFolder(previous_); }
  PrivateProgramFolder(const PrivateProgramFolder&) = delete;
  PrivateProgramFolder& operator=(const PrivateProgramFolder&) = delete;

  const std::string& Path() const { return folder_.Path(); }
  // Copies one more companion into the folder.
  void Add(const std::string& companion) const {
    const std::string copy = folder_.Copy(std::string(TESTBIN_DIR) + "/" + companion, companion);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  }
  // The names of the files in the folder.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) names.insert(entry.path().filename());
    return names;
  }

 private:
  const std::string previous_;
  ScratchFolder folder_;
};
