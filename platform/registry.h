// The registry under HKEY_CLASSES_ROOT as the programs use it: a registry object with a current
// key, opened by path, whose default value is read and written, and keys tested and deleted.
// On POSIX the keys live in one file of the user's, in the text form of a Windows registry
// export (reg_file_format.h); the desktop's own association of APK files stands in for the
// machine's part of HKEY_CLASSES_ROOT (below). A sequence of operations runs under a
// RegistryLock: the store is loaded once, changed in memory and written once, whole, to a
// temporary file that is renamed over it, under an advisory lock on a lock file beside it, so
// neither a crash nor two programs at work at once lose or mix keys. An operation without a
// RegistryLock is such a sequence of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

// A failure of the registry: a store that cannot be read, parsed or written, a value write that
// has no key or a text that the store cannot carry.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/pravina/classes-root.reg, $XDG_DATA_HOME being ~/.local/share when it is
// unset or not absolute. A missing file is an empty registry.
std::string ClassesRootStorePath();

// The largest store file, far above any real store (the association writes a few KB).
// A larger file, or one with a key deeper than reg::kMaxKeyDepth, cannot be read; no operation
// writes such a store or creates such a key.
inline constexpr size_t kMaxStoreBytes = 4 << 20;

// A registry object rooted at HKEY_CLASSES_ROOT that opens keys with full access. Key paths use
// "\" between names; names compare without regard to the case of ASCII letters and keep the
// spelling they were first written with. A path is relative to the current key, or to the root
// when none is open or when the path starts with "\". A path with an empty name, or a name that
// holds a line break or NUL (which the export cannot carry), names no key: it does not exist,
// cannot be opened or created, and deleting it does nothing; a key deeper than
// reg::kMaxKeyDepth cannot be created. Every operation throws
// RegistryError when the store file cannot be read or parsed; such a file is never written.
//
// While the store has no key ".apk", the desktop's default application for APK files (an
// application's desktop entry D, not one of the association's own) makes ".apk" a key whose
// default value is "D", as Windows shows a file type that the machine registers; it is not
// written to the store unless a value is written to it.
class Registry {
 public:
  // Opens the key and makes it the current key. Without `canCreate` it succeeds only when the
  // key exists; with it, missing keys on the path are created. Either way the store must be
  // writable. On failure no key is open, so the value write that follows fails.
  bool OpenKey(const std::string& path, bool canCreate);
  // Opens an existing key for reading only, whether or not the store can be written; on failure
  // as OpenKey.
  bool OpenKeyReadOnly(const std::string& path);
  void CloseKey();
  // The current key's default value; empty when no key is open, or the key or the value is
  // missing.
  std::string ReadDefaultString() const;
  // Sets the current key's default value to `text`. RegistryError when no key is open, it was
  // opened for reading only, the key has gone, `text` holds a line break or NUL, or the store
  // cannot be written (a store that would exceed kMaxStoreBytes included).
  void WriteDefaultString(const std::string& text);
  // Deletes the key with all its subkeys. A missing key, or a store that cannot be written, is
  // passed over without an error.
  void DeleteKey(const std::string& path);
  bool KeyExists(const std::string& path) const;
  // The names of the current key's subkeys as written; empty when no key is open.
  std::vector<std::string> SubKeyNames() const;

 private:
  std::optional<std::vector<std::string>> Resolve(const std::string& path) const;

  std::optional<std::vector<std::string>> current_;  // names from the root down
  bool readOnly_ = false;  // the current key was opened for reading only
};

// While it lives, this process holds the store's lock and its keys: the registry operations of
// the process run on them with no other program's change between, and another program's wait.
// What they change reaches the store file only through Write. Used from one thread, one at a
// time. When the lock cannot be taken (a store folder that cannot be written) nothing is held,
// and the keys can be read but not changed.
class RegistryLock {
 public:
  // Loads the store. RegistryError when it cannot be read or parsed.
  RegistryLock();
  // Lets the lock go; changes not written are dropped.
  ~RegistryLock();
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

  // Writes the keys as changed, as one replacement of the store file; nothing when nothing
  // changed. RegistryError when the store cannot be written; the file is then as it was.
  void Write();
  // Drops the changes not written: the keys are again as the store file holds them.
  void Discard();
};

}  // namespace plat
