// The registry object on the file-backed store of HKEY_CLASSES_ROOT.
#include "registry.h"

#include "file_replace.h"
#include "reg_file_format.h"
#include "xdg_folders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace plat {
namespace {

using KeyPath = std::vector<std::string>;

// The store cannot be written: its folder, its lock or its replacement was refused. The
// operations that pass over a refused write catch this.
class StoreRefused : public RegistryError {
 public:
  using RegistryError::RegistryError;
};

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

std::string Joined(const KeyPath& path) {
  std::string text = "HKEY_CLASSES_ROOT";
  for (const auto& name : path) text += "\\" + name;
  return text;
}

// The store's tree as the file holds it now; an empty tree when there is no file.
reg::Key Load(const std::string& file) {
  std::optional<std::string> text;
  try {
    text = ReadFileIfPresent(file);
  } catch (const std::system_error& error) {
    throw RegistryError(std::string("The registry store cannot be read: ") + error.what());
  }
  if (!text) return reg::Key{"HKEY_CLASSES_ROOT", {}, {}};
  try {
    return reg::Parse(*text);
  } catch (const reg::FormatError& error) {
    throw RegistryError("The registry store \"" + file + "\" cannot be parsed, " + error.what());
  }
}

reg::Key* Find(reg::Key& root, const KeyPath& path) {
  reg::Key* key = &root;
  for (const auto& name : path)
    if (!(key = key->FindSubkey(name))) return nullptr;
  return key;
}

// An existing store file can be written when it and its folder grant it.
bool StoreWritable(const std::string& file) {
  return access(file.c_str(), W_OK) == 0 && access(FolderOf(file).c_str(), W_OK | X_OK) == 0;
}

// The advisory lock that every change of the store holds, on a lock file beside the store (the
// store itself is replaced by each change, so it cannot carry the lock). The process takes it
// once: a change made while a RegistryLock holds it shares that hold.
struct HeldLock {
  int fd = -1;
  int holders = 0;
};

HeldLock& Held() {
  static HeldLock held;
  return held;
}

// Makes the store's folder and takes its lock, or shares the hold of this process. Throws
// StoreRefused.
void AcquireStoreLock(const std::string& file) {
  HeldLock& held = Held();
  if (held.holders > 0) {
    ++held.holders;
    return;
  }
  try {
    MakeFolders(FolderOf(file), 0700);
  } catch (const std::system_error& error) {
    throw StoreRefused(error.what());
  }
  const std::string path = file + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw StoreRefused("Cannot open the lock file \"" + path + "\": " + std::strerror(errno));
  int result;
  do result = flock(fd, LOCK_EX);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    close(fd);
    throw StoreRefused("Cannot lock \"" + path + "\": " + std::strerror(error));
  }
  held = {fd, 1};
}

void ReleaseStoreLock() {
  HeldLock& held = Held();
  if (--held.holders > 0) return;
  close(held.fd);  // closing releases the lock
  held.fd = -1;
}

class StoreLock {
 public:
  explicit StoreLock(const std::string& file) { AcquireStoreLock(file); }
  ~StoreLock() { ReleaseStoreLock(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
};

// Runs `change` on the store's tree under the lock and writes the tree back when `change`
// returns true. Throws StoreRefused when the store cannot be written.
template <typename Change>
void Modify(Change&& change) {
  const std::string file = ClassesRootStorePath();
  StoreLock lock(file);
  reg::Key root = Load(file);
  if (access(file.c_str(), F_OK) == 0 && !StoreWritable(file))
    throw StoreRefused("The registry store \"" + file + "\" is read-only");
  if (!change(root)) return;
  try {
    ReplaceFile(file, reg::Format(root), 0600);
  } catch (const std::system_error& error) {
    throw StoreRefused(error.what());
  }
}

}  // namespace

std::string ClassesRootStorePath() { return XdgDataHome() + "/pravina/classes-root.reg"; }

std::optional<KeyPath> Registry::Resolve(const std::string& path) const {
  std::string_view rest = path;
  KeyPath resolved;
  if (!rest.empty() && rest.front() == '\\') {
    rest.remove_prefix(1);
  } else if (current_) {
    resolved = *current_;
  }
  if (rest.empty()) return resolved;
  for (size_t start = 0;;) {
    const size_t slash = rest.find('\\', start);
    const std::string_view name = rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // A name must be non-empty; a line break or NUL in it could not be written to the store.
    if (name.empty() || name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
      return std::nullopt;
    resolved.emplace_back(name);
    if (slash == std::string_view::npos) return resolved;
    start = slash + 1;
  }
}

bool Registry::OpenKey(const std::string& path, bool canCreate) {
  const auto target = Resolve(path);
  current_.reset();
  if (!target) return false;
  const std::string file = ClassesRootStorePath();
  reg::Key root = Load(file);
  if (Find(root, *target)) {
    if (!StoreWritable(file)) return false;
  } else {
    if (!canCreate) return false;
    try {
      Modify([&](reg::Key& tree) {
        reg::Key* key = &tree;
        bool added = false;
        for (const auto& name : *target) {
          reg::Key* child = key->FindSubkey(name);
          if (!child) {
            key->subkeys.push_back(reg::Key{name, {}, {}});
            child = &key->subkeys.back();
            added = true;
          }
          key = child;
        }
        return added;
      });
    } catch (const StoreRefused&) {
      return false;
    }
  }
  current_ = *target;
  readOnly_ = false;
  return true;
}

bool Registry::OpenKeyReadOnly(const std::string& path) {
  const auto target = Resolve(path);
  current_.reset();
  if (!target) return false;
  reg::Key root = Load(ClassesRootStorePath());
  if (!Find(root, *target)) return false;
  current_ = *target;
  readOnly_ = true;
  return true;
}

void Registry::CloseKey() {
  current_.reset();
}

std::string Registry::ReadDefaultString() const {
  if (!current_) return {};
  reg::Key root = Load(ClassesRootStorePath());
  const reg::Key* key = Find(root, *current_);
  const reg::Value* value = key ? key->FindValue("") : nullptr;
  if (!value) return {};
  if (value->type != reg::kString && value->type != reg::kExpandString)
    throw RegistryError("Invalid data type for the default value of \"" + Joined(*current_) + "\"");
  return reg::TextOfStringData(value->data);
}

void Registry::WriteDefaultString(const std::string& text) {
  if (!current_ || readOnly_) throw RegistryError("No registry key is open for writing");
  const KeyPath& path = *current_;
  try {
    Modify([&](reg::Key& tree) {
      reg::Key* key = Find(tree, path);
      if (!key) throw RegistryError("The registry key \"" + Joined(path) + "\" no longer exists");
      reg::Value* value = key->FindValue("");
      if (!value) {
        key->values.push_back(reg::Value{});
        value = &key->values.back();
      }
      value->type = reg::kString;
      value->data = reg::StringData(text);
      return true;
    });
  } catch (const StoreRefused& refused) {
    throw RegistryError(std::string("Cannot write \"") + Joined(path) + "\": " + refused.what());
  }
}

void Registry::DeleteKey(const std::string& path) {
  const auto target = Resolve(path);
  if (!target || target->empty()) return;
  reg::Key root = Load(ClassesRootStorePath());
  if (!Find(root, *target)) return;
  try {
    Modify([&](reg::Key& tree) {
      KeyPath parentPath(target->begin(), target->end() - 1);
      reg::Key* parent = Find(tree, parentPath);
      if (!parent) return false;
      auto& subkeys = parent->subkeys;
      for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
        if (reg::SameName(it->name, target->back())) {
          subkeys.erase(it);
          return true;
        }
      }
      return false;
    });
  } catch (const StoreRefused&) {
    // A key that cannot be deleted is passed over.
  }
}

bool Registry::KeyExists(const std::string& path) const {
  const auto target = Resolve(path);
  if (!target) return false;
  reg::Key root = Load(ClassesRootStorePath());
  return Find(root, *target) != nullptr;
}

std::vector<std::string> Registry::SubKeyNames() const {
  std::vector<std::string> names;
  if (!current_) return names;
  reg::Key root = Load(ClassesRootStorePath());
  if (const reg::Key* key = Find(root, *current_))
    for (const auto& subkey : key->subkeys) names.push_back(subkey.name);
  return names;
}

RegistryLock::RegistryLock() {
  try {
    AcquireStoreLock(ClassesRootStorePath());
    held_ = true;
  } catch (const StoreRefused&) {
    // Each operation meets the refusal on its own.
  }
}

RegistryLock::~RegistryLock() {
  if (held_) ReleaseStoreLock();
}

}  // namespace plat
