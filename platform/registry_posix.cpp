// The registry object on the file-backed store of HKEY_CLASSES_ROOT: one session per locked
// sequence of operations holds the lock and the keys in memory.
#include "registry.h"

#include "desktop_defaults.h"
#include "file_replace.h"
#include "platform_error.h"
#include "posix_primitives.h"
#include "reg_file_format.h"
#include "verb_entry_names.h"
#include "xdg_folders.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <type_traits>
#include <unistd.h>

namespace plat {
namespace {

using KeyPath = std::vector<std::string>;

constexpr char kApkKey[] = ".apk";

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

std::string Joined(const KeyPath& path) {
  std::string text = "HKEY_CLASSES_ROOT";
  for (const auto& name : path) text += "\\" + name;
  return text;
}

// A refusal of the store as a registry error: the operation, the path and the system's reason.
RegistryError SystemFailure(const std::string& operation, const std::string& path, int error) {
  return RegistryError(PlatformErrorText(operation, path, error));
}

// The store as one locked sequence of operations holds it.
struct Session {
  std::string file;
  UniqueFd lock;          // the advisory lock on the lock file beside the store, when taken
  bool writable = false;  // the lock is held and the store and its folder may be written
  reg::Key stored;        // the keys as the file holds them
  reg::Key keys;          // the keys as changed since
  // The ".apk" key that the desktop's default application stands for, asked for once.
  std::optional<std::optional<reg::Key>> desktopApk;
};

Session* active = nullptr;  // the session of the RegistryLock that lives, if one does

reg::Key Load(const std::string& file) {
  std::optional<std::string> text;
  try {
    text = ReadFileIfPresent(file, kMaxStoreBytes);
  } catch (const std::system_error& error) {
    throw RegistryError(error.what());
  }
  if (!text) return reg::Key{"HKEY_CLASSES_ROOT", std::nullopt, {}};
  try {
    return reg::Parse(*text);
  } catch (const reg::FormatError& error) {
    throw RegistryError("The registry store \"" + file + "\" cannot be parsed, " + error.what());
  }
}

// Makes the store's folder, takes its lock and loads it. The store itself is replaced by each
// write, so the lock lies on a lock file beside it. Throws RegistryError when the store cannot
// be read or parsed.
std::unique_ptr<Session> OpenSession() {
  auto session = std::make_unique<Session>();
  session->file = ClassesRootStorePath();
  const std::string folder = FolderOf(session->file), lockFile = session->file + ".lock";
  try {
    MakeFolders(folder, 0700);
    UniqueFd fd(RetryAfterSignal(
        [&] { return open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); }));
    if (fd.Valid() && LockExclusive(fd.Get()) == 0) session->lock = std::move(fd);
  } catch (const std::system_error&) {
    // A folder that cannot be made: the store can be read, not written.
  }
  session->stored = session->keys = Load(session->file);
  session->writable = session->lock.Valid() && access(folder.c_str(), W_OK | X_OK) == 0 &&
                      (access(session->file.c_str(), F_OK) != 0 || access(session->file.c_str(), W_OK) == 0);
  return session;
}

void WriteSession(Session& session) {
  if (session.keys == session.stored) return;
  if (!session.writable) throw SystemFailure("Cannot write the registry store", session.file, EACCES);
  const std::string text = reg::Format(session.keys);
  if (text.size() > kMaxStoreBytes) throw SystemFailure("Cannot write the registry store", session.file, EFBIG);
  try {
    ReplaceFile(session.file, text, 0600);
  } catch (const std::system_error& error) {
    throw RegistryError(error.what());
  }
  session.stored = session.keys;
}

// Runs `operation` on the session of the living RegistryLock, or on one of its own whose
// changes it writes; a write that the store refuses is passed over when `passOverRefusal`.
template <typename Operation>
auto OnKeys(Operation&& operation, bool passOverRefusal = false) {
  if (active) return operation(*active);
  const auto own = OpenSession();
  if constexpr (std::is_void_v<decltype(operation(*own))>) {
    operation(*own);
    try {
      WriteSession(*own);
    } catch (const RegistryError&) {
      if (!passOverRefusal) throw;
    }
  } else {
    auto result = operation(*own);
    WriteSession(*own);
    return result;
  }
}

// The ".apk" key of the desktop's default application for APK files, when the store has none.
const reg::Key* DesktopApk(Session& session) {
  if (!session.desktopApk) {
    const std::string entry = DefaultApplication(kApkMimeType);
    session.desktopApk.emplace();
    if (!entry.empty() && !IsVerbEntry(entry)) session.desktopApk->emplace(reg::Key{kApkKey, entry, {}});
  }
  return *session.desktopApk ? &**session.desktopApk : nullptr;
}

const reg::Key* Find(Session& session, const KeyPath& path) {
  const reg::Key* key = &session.keys;
  for (const auto& name : path)
    if (!(key = key->FindSubkey(name))) break;
  if (!key && path.size() == 1 && reg::SameName(path.front(), kApkKey)) return DesktopApk(session);
  return key;
}

// The key at `path` in the store's keys, created with the keys on its way when missing.
reg::Key& Create(Session& session, const KeyPath& path) {
  reg::Key* key = &session.keys;
  for (const auto& name : path) {
    reg::Key* child = key->FindSubkey(name);
    if (!child) {
      key->subkeys.push_back(reg::Key{name, std::nullopt, {}});
      child = &key->subkeys.back();
    }
    key = child;
  }
  return *key;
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
    if (name.empty() || !reg::Carriable(name)) return std::nullopt;
    resolved.emplace_back(name);
    if (slash == std::string_view::npos) return resolved;
    start = slash + 1;
  }
}

bool Registry::OpenKey(const std::string& path, bool canCreate) {
  const auto target = Resolve(path);
  current_.reset();
  if (!target) return false;
  const bool opened = OnKeys([&](Session& session) {
    if (!session.writable) return false;
    if (!Find(session, *target)) {
      if (!canCreate || target->size() > reg::kMaxKeyDepth) return false;
      Create(session, *target);
    }
    return true;
  });
  if (!opened) return false;
  current_ = *target;
  readOnly_ = false;
  return true;
}

bool Registry::OpenKeyReadOnly(const std::string& path) {
  const auto target = Resolve(path);
  current_.reset();
  if (!target || !OnKeys([&](Session& session) { return Find(session, *target) != nullptr; })) return false;
  current_ = *target;
  readOnly_ = true;
  return true;
}

void Registry::CloseKey() { current_.reset(); }

std::string Registry::ReadDefaultString() const {
  if (!current_) return {};
  return OnKeys([&](Session& session) {
    const reg::Key* key = Find(session, *current_);
    return key && key->value ? *key->value : std::string();
  });
}

void Registry::WriteDefaultString(const std::string& text) {
  if (!current_ || readOnly_) throw RegistryError("No registry key is open for writing");
  if (!reg::Carriable(text))
    throw RegistryError("The registry store cannot carry a line break or NUL in \"" + Joined(*current_) + "\"");
  OnKeys([&](Session& session) {
    if (!session.writable) throw SystemFailure("Cannot write", Joined(*current_), EACCES);
    const reg::Key* found = Find(session, *current_);
    if (!found) throw RegistryError("The registry key \"" + Joined(*current_) + "\" no longer exists");
    // A key that the desktop stands for joins the store with its first value.
    Create(session, *current_).value = text;
  });
}

void Registry::DeleteKey(const std::string& path) {
  const auto target = Resolve(path);
  if (!target || target->empty()) return;
  OnKeys(
      [&](Session& session) {
        if (!session.writable) return;
        reg::Key* parent = &session.keys;
        for (size_t i = 0; parent && i + 1 < target->size(); ++i) parent = parent->FindSubkey((*target)[i]);
        if (!parent) return;
        auto& subkeys = parent->subkeys;
        for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
          if (reg::SameName(it->name, target->back())) {
            subkeys.erase(it);
            return;
          }
        }
      },
      true);
}

bool Registry::KeyExists(const std::string& path) const {
  const auto target = Resolve(path);
  return target && OnKeys([&](Session& session) { return Find(session, *target) != nullptr; });
}

std::vector<std::string> Registry::SubKeyNames() const {
  std::vector<std::string> names;
  if (!current_) return names;
  OnKeys([&](Session& session) {
    if (const reg::Key* key = Find(session, *current_))
      for (const auto& subkey : key->subkeys) names.push_back(subkey.name);
  });
  return names;
}

RegistryLock::RegistryLock() {
  if (active) throw RegistryError("The registry store's lock is held already");
  active = OpenSession().release();
}

RegistryLock::~RegistryLock() {
  delete active;  // closing the lock file lets the lock go
  active = nullptr;
}

void RegistryLock::Write() { WriteSession(*active); }

void RegistryLock::Discard() { active->keys = active->stored; }

}  // namespace plat
