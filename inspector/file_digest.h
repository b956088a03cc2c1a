// TMD5Thread: the background digest of one inspected file. Each thread hashes its own copy of
// the path and hands the digest to the window on the GUI thread; it frees itself when done.
#pragma once

#include "inspector_form.h"

#include <cstdint>
#include <memory>
#include <string>

namespace inspector {

class TMD5Thread : public std::enable_shared_from_this<TMD5Thread> {
 public:
  // Creates the thread, running at once. `ticket` names the file-information display that the
  // thread belongs to; its digest is shown only while that display is still the latest.
  static void Start(TInspectorForm& form, std::string path, uint64_t ticket);

 private:
  TMD5Thread(TInspectorForm& form, std::string path, uint64_t ticket);
  void Execute();
  // Runs on the GUI thread.
  void ShowMD5Result() const;

  TInspectorForm& form_;
  const std::string path_;
  const uint64_t ticket_;
  std::string MD5Result;
};

// Starts the digest of `path` for the display that ShowFileInfo is making now; an earlier
// display's digest that is still running is no longer shown when it ends.
void StartMD5Thread(TInspectorForm& form, const std::string& path);

// The 32 upper-case hexadecimal digits of the MD5 of the file's whole content, read as a stream
// in chunks. Throws EAppError when the file cannot be read, or when StopMD5Threads was called.
std::string FileMD5(const std::string& path);

// Waits until every digest that is running has ended (and posted its result).
void WaitForMD5Threads();

// At program end, before the window is destroyed: asks the running digests to stop and waits
// until every thread has ended, so none outlives the window it reports to.
void StopMD5Threads();

}  // namespace inspector
