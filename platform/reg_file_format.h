// The text form of the registry store's tree under HKEY_CLASSES_ROOT, as Windows' registry
// editor exports such a tree ("Windows Registry Editor Version 5.00"): parsing it into a key
// tree and writing a tree back, so that the store stays readable and importable. The store
// holds keys and their default values, which are texts; nothing else.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat::reg {

struct Key {
  std::string name;                  // spelled as first written
  std::optional<std::string> value;  // the default value's text, when the key has one
  std::vector<Key> subkeys;

  // Lookups compare names without regard to the case of ASCII letters.
  Key* FindSubkey(std::string_view subkeyName);
  const Key* FindSubkey(std::string_view subkeyName) const;

  bool operator==(const Key&) const = default;
};

// Key names are equal when they differ at most in the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b);

// True when the export can carry `text` as a key name or a value: it holds no line break and no
// NUL.
bool Carriable(std::string_view text);

// The deepest key that a store holds, in names below HKEY_CLASSES_ROOT. No real store comes
// near it (the association's keys lie four deep); each key is written as a section with its
// whole path, so a deeper chain would grow the export with the square of its depth.
inline constexpr size_t kMaxKeyDepth = 64;

// A text that is not a store's export. `line` is the 1-based line where parsing stopped.
class FormatError : public std::runtime_error {
 public:
  FormatError(int line, const std::string& reason);
  int line;
};

// Parses a whole export into the tree of HKEY_CLASSES_ROOT (the returned root): the header,
// then key sections, each with at most one default value ("@=" and a quoted text with the
// escapes "\\" and "\""); blank lines anywhere. Throws FormatError, also for a key deeper than
// kMaxKeyDepth.
Key Parse(std::string_view text);
// The export of `root` with LF line ends: every key a section of its own (so keys without
// values survive), subkeys sorted by name.
std::string Format(const Key& root);

}  // namespace plat::reg
