// The digest threads of the file-information group.
#include "file_digest.h"

#include "app_error.h"
#include "open_file.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <openssl/evp.h>
#include <thread>
#include <vector>

namespace inspector {

namespace {

// The latest file-information display; written on the GUI thread, read there too.
std::atomic<uint64_t> latestTicket{0};

// Running threads, so that program end can stop and wait for them.
std::mutex runningMutex;
std::condition_variable runningChanged;
int running = 0;
std::atomic<bool> stopping{false};

struct DigestContext {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~DigestContext() { EVP_MD_CTX_free(ctx); }
};

}  // namespace

std::string FileMD5(const std::string& path) {
  plat::OpenFile file;
  if (const int error = file.OpenForReading(path)) throw FileOpenError(path, error);
  file.ReadsSequentially();

  DigestContext digest;
  if (!digest.ctx || EVP_DigestInit_ex(digest.ctx, EVP_md5(), nullptr) != 1)
    throw EAppError("MD5 digest unavailable");
  std::vector<unsigned char> buffer(1 << 20);
  for (;;) {
    if (stopping) throw EAppError("digest stopped");
    size_t got = 0;
    if (file.Read(buffer.data(), buffer.size(), got) != 0) throw EAppError("Read error on \"" + path + "\"");
    if (got == 0) break;
    EVP_DigestUpdate(digest.ctx, buffer.data(), got);
  }
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(digest.ctx, md, &length);

  static constexpr char hex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    text += hex[md[i] >> 4];
    text += hex[md[i] & 15];
  }
  return text;
}

TMD5Thread::TMD5Thread(TInspectorForm& form, std::string path, uint64_t ticket)
    : form_(form), path_(std::move(path)), ticket_(ticket) {}

void TMD5Thread::Start(TInspectorForm& form, std::string path, uint64_t ticket) {
  {
    std::lock_guard lock(runningMutex);
    if (stopping) return;
    ++running;
  }
  auto thread = std::shared_ptr<TMD5Thread>(new TMD5Thread(form, std::move(path), ticket));
  try {
    std::thread([thread] { thread->Execute(); }).detach();
  } catch (...) {
    // No thread runs, so none will count itself out.
    std::lock_guard lock(runningMutex);
    --running;
    runningChanged.notify_all();
    throw;
  }
}

void TMD5Thread::Execute() {
  // An error ends the thread silently: nothing is shown.
  try {
    MD5Result = FileMD5(path_);
    // The posted call keeps this object alive until it has run or has been dropped.
    form_.PostToGui([self = shared_from_this()] { self->ShowMD5Result(); });
  } catch (const std::exception&) {
  }
  std::lock_guard lock(runningMutex);
  --running;
  runningChanged.notify_all();
}

void TMD5Thread::ShowMD5Result() const {
  // A digest of a file that is no longer the one shown would sit beside another file's name.
  if (ticket_ == latestTicket) form_.SetEditText(TEdit::MlSkinEdit7, MD5Result);
}

void StartMD5Thread(TInspectorForm& form, const std::string& path) {
  TMD5Thread::Start(form, path, ++latestTicket);
}

void WaitForMD5Threads() {
  std::unique_lock lock(runningMutex);
  runningChanged.wait(lock, [] { return running == 0; });
}

void StopMD5Threads() {
  stopping = true;
  WaitForMD5Threads();
}

}  // namespace inspector
