// The names of the association's desktop entries.
#include "verb_entry_names.h"

#include <cstdio>

namespace plat {
namespace {

constexpr char kEntryPrefix[] = "pravina-verb-";
constexpr char kEntrySuffix[] = ".desktop";

}  // namespace

std::string VerbEntryFileName(std::string_view verbKey) {
  std::string name = kEntryPrefix;
  // Four bytes hold "_", two lowercase hex digits and the terminator; any byte fits, e.g. '-'
  // (0x2d) gives "_2d", so "open-file" becomes "pravina-verb-open_2dfile.desktop".
  char hex[4];
  for (unsigned char c : verbKey) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      name.push_back(static_cast<char>(c));
    } else {
      std::snprintf(hex, sizeof hex, "_%02x", c);
      name += hex;
    }
  }
  return name + kEntrySuffix;
}

// Checks only the prefix and the suffix, not the characters between them.
bool IsVerbEntry(std::string_view entry) { return entry.starts_with(kEntryPrefix) && entry.ends_with(kEntrySuffix); }

}  // namespace plat
