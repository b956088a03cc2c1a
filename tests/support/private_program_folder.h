// A program folder of the test's own, which ProgramFolder() names while it lives: copies of the
// test folder's companions (all three unless told which). The fingerprint routines put their
// scratch files there, so tests running side by side never share them.
#pragma once

#include "program_folder.h"
#include "program_folder_testing.h"
#include "scratch_folder.h"

#include <filesystem>
#include <initializer_list>
#include <string>

class PrivateProgramFolder {
 public:
  explicit PrivateProgramFolder(std::initializer_list<const char*> companions = {"7z.dll", "aapt.exe", "openssl.exe"})
      : previous_(plat::ProgramFolder()) {
    for (const char* companion : companions) {
      const std::string copy = folder_.Copy(std::string(TESTBIN_DIR) + "/" + companion, companion);
      std::filesystem::permissions(copy, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    }
    plat::testing::OverrideProgramFolder(folder_.Path());
  }
  ~PrivateProgramFolder() { plat::testing::OverrideProgramFolder(previous_); }
  PrivateProgramFolder(const PrivateProgramFolder&) = delete;
  PrivateProgramFolder& operator=(const PrivateProgramFolder&) = delete;

  const std::string& Path() const { return folder_.Path(); }

 private:
  const std::string previous_;
  ScratchFolder folder_;
};
