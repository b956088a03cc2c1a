// An exclusive lock on a folder, held across processes: what keeps the scratch files that one
// instance writes into the program folder apart from those of another instance writing the
// same names. The folder itself is locked, so no lock file lies beside the programs; a link at
// the folder's path is not followed. The lock ends with its owner, or with the process.
#pragma once

#include "posix_primitives.h"

#include <string>

namespace plat {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Waits until no other owner holds the lock on `folder`, then holds it. Returns 0, or the
  // system's error number when the folder cannot be opened (a link there included); nothing is
  // held then.
  int Acquire(const std::string& folder);
  // Lets the next waiting owner in; nothing happens when nothing is held.
  void Release();
  bool Held() const { return fd_.Valid(); }

 private:
  UniqueFd fd_;
};

}  // namespace plat
