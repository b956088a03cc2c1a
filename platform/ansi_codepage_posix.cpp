// ToAnsiCodePage with iconv, one character at a time so that each unmappable one becomes "?".
#include "ansi_codepage.h"

#include "category_locale_posix.h"

#include <algorithm>
#include <iconv.h>
#include <strings.h>

namespace plat {
namespace {

size_t CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

struct Converter {
  iconv_t cd;
  explicit Converter(const char* to) : cd(iconv_open(to, "UTF-8")) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }

  // Appends to `out` what the converter writes for the `length` bytes at `text`, or, when `text`
  // is null, the sequence that returns a stateful set (ISO-2022-JP) to its initial state. What
  // it writes before it stops at a character the set lacks is kept too, since its state has
  // moved with it. Whether all was converted.
  bool Convert(const char* text, size_t length, std::string& out) const {
    char buffer[32];
    char* in = const_cast<char*>(text);  // iconv does not write through its input
    char* to = buffer;
    size_t inLeft = length, outLeft = sizeof buffer;
    const bool converted =
        iconv(cd, text ? &in : nullptr, text ? &inLeft : nullptr, &to, &outLeft) != static_cast<size_t>(-1) &&
        inLeft == 0;
    out.append(buffer, static_cast<size_t>(to - buffer));
    return converted;
  }
};

// The character set of the locale that the environment names for the character type, asked of
// that locale itself. When the C library has no such locale (one that is not generated), the set
// comes from the locale's name, as Qt takes it: the part after "." up to any "@", UTF-8 when the
// name has none.
std::string CharacterSet() {
  const posix::CategoryLocale ctype("LC_CTYPE", LC_CTYPE_MASK);
  if (ctype.Available()) return ctype.Info(CODESET);
  const std::string& name = ctype.Name();
  const size_t dot = name.find('.');
  const std::string set = dot == std::string::npos ? "" : name.substr(dot + 1, name.find('@', dot) - dot - 1);
  return set.empty() ? "UTF-8" : set;
}

bool IsUtf8(const std::string& set) {
  return strcasecmp(set.c_str(), "UTF-8") == 0 || strcasecmp(set.c_str(), "utf8") == 0;
}

}  // namespace

std::string ToAnsiCodePage(const std::string& utf8) {
  const std::string codeset = CharacterSet();
  if (IsUtf8(codeset)) return utf8;
  const Converter converter(codeset.c_str());
  // A set that a locale's name gives but iconv does not know is taken for UTF-8.
  if (converter.cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = std::min(CharacterLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    if (!converter.Convert(utf8.data() + i, length, out)) converter.Convert("?", 1, out);
    i += length;
  }
  converter.Convert(nullptr, 0, out);
  return out;
}

}  // namespace plat
