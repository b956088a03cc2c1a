// The registry under HKEY_CLASSES_ROOT as the programs use it: a registry object with a current
// key, opened by path, whose default value is read and written, and keys tested and deleted.
// On POSIX the keys live in one file of the user's, in the text form of a Windows registry
// export (reg_file_format.h). Every operation reads the file afresh; every change is written
// whole to a temporary file that is renamed over the store, under an advisory lock on a lock
// file beside it, so neither a crash nor two programs at work at once lose or mix keys. A
// sequence of operations that must not interleave with another program's holds the lock across
// all of them (RegistryLock).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

// A failure of the registry: a store that cannot be read or parsed, a value write that has no
// key or that the store refuses, a value of another type than asked for.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/pravina/classes-root.reg, $XDG_DATA_HOME being ~/.local/share when it is
// unset or not absolute. A missing file is an empty registry.
std::string ClassesRootStorePath();

// A registry object rooted at HKEY_CLASSES_ROOT that opens keys with full access. Key paths use
// "\" between names; names compare without regard to the case of ASCII letters and keep the
// spelling they were first written with. A path is relative to the current key, or to the root
// when none is open or when the path starts with "\". A path with an empty name, or a name that
// holds a line break or NUL (which the export cannot carry), names no key: it does not exist,
// cannot be opened or created, and deleting it does nothing. Every operation throws
// RegistryError when the store file cannot be read or parsed; such a file is never written.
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
  // The current key's default value as text (REG_SZ or REG_EXPAND_SZ, not expanded); empty
  // when no key is open, or the key or the value is missing. RegistryError for another type.
  std::string ReadDefaultString() const;
  // Sets the current key's default value to `text`, type REG_SZ. RegistryError when no key is
  // open, it was opened for reading only, the key has gone, or the store cannot be written.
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

// While it lives, this process holds the store's lock: the registry operations of the process run
// with no other program's change of the store between them, and another program's waits. Used
// from one thread; objects may nest. When the lock cannot be taken (a store folder that cannot
// be written) nothing is held, and each operation goes on as without it.
class RegistryLock {
 public:
  RegistryLock();
  ~RegistryLock();
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  bool held_ = false;
};

}  // namespace plat
