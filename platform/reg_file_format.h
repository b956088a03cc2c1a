// The text form of a registry tree under HKEY_CLASSES_ROOT as Windows' registry editor exports
// it ("Windows Registry Editor Version 5.00"): parsing such a text into a key tree and writing
// a tree back, so that the registry store stays readable and importable.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat::reg {

// Value types, numbered as Windows numbers them.
constexpr uint32_t kString = 1;        // REG_SZ
constexpr uint32_t kExpandString = 2;  // REG_EXPAND_SZ
constexpr uint32_t kBinary = 3;        // REG_BINARY
constexpr uint32_t kDword = 4;         // REG_DWORD

struct Value {
  std::string name;  // empty for the key's default value; spelled as first written
  uint32_t type = kString;
  std::string data;  // the bytes as Windows holds them: texts in UTF-16LE with their terminator
};

struct Key {
  std::string name;  // spelled as first written
  std::vector<Value> values;
  std::vector<Key> subkeys;

  // Lookups compare names without regard to the case of ASCII letters.
  Key* FindSubkey(std::string_view subkeyName);
  const Key* FindSubkey(std::string_view subkeyName) const;
  Value* FindValue(std::string_view valueName);
  const Value* FindValue(std::string_view valueName) const;
};

// Key and value names are equal when they differ at most in the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b);

// The data of a text value: the UTF-8 text in UTF-16LE with a terminating NUL.
std::string StringData(std::string_view utf8);
// The text that string data holds, up to its first NUL, as UTF-8 (a broken sequence becomes
// U+FFFD).
std::string TextOfStringData(std::string_view data);

// A text that is not a registry export, or uses what a store may not hold (deletions, other
// hives). `line` is the 1-based line where parsing stopped.
class FormatError : public std::runtime_error {
 public:
  FormatError(int line, const std::string& reason);
  int line;
};

// Parses a whole export into the tree of HKEY_CLASSES_ROOT (the returned root). An optional
// UTF-8 byte-order mark, CR LF or LF line ends, comment lines (";") and continued hex lines
// are accepted. Throws FormatError.
Key Parse(std::string_view text);
// The export of `root` as UTF-8 with LF line ends: every key a section of its own (so keys
// without values survive), subkeys sorted by name, default value first.
std::string Format(const Key& root);

}  // namespace plat::reg
