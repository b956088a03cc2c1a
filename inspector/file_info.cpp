// ShowFileInfo and the size texts of the file-information group.
#include "file_info.h"

#include "file_digest.h"
#include "file_ops.h"

namespace inspector {

namespace {

// The number with the thousands separator between groups of three digits; zero gives no digits
// at all, as the pattern "#,#" does.
std::string GroupedDigits(int64_t value, const std::string& separator) {
  if (value == 0) return {};
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  if (negative) digits.erase(0, 1);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// size / unit with two decimals, the third decimal rounding half up. The unit is a power of two,
// so the quotient is exact and integer arithmetic gives the decimal rounding exactly.
std::string TwoDecimals(int64_t size, int64_t unit, const std::string& decimalSeparator) {
  const __int128 hundredths = (static_cast<__int128>(size) * 200 + unit) / (2 * static_cast<__int128>(unit));
  const int64_t whole = static_cast<int64_t>(hundredths / 100);
  const int fraction = static_cast<int>(hundredths % 100);
  return std::to_string(whole) + decimalSeparator + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

}  // namespace

int64_t GetFileSizeBytes(const std::string& fileName) { return plat::FileSize(fileName); }

std::string FormatFileSize(int64_t size, const plat::NumberSeparators& separators) {
  constexpr int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
  if (size / GB > 0) return TwoDecimals(size, GB, separators.decimal) + " GB";
  if (size / MB > 0) return TwoDecimals(size, MB, separators.decimal) + " MB";
  if (size / KB > 0) return TwoDecimals(size, KB, separators.decimal) + " KB";
  return std::to_string(size) + " Byte(s)";
}

std::string FormatSizeField(int64_t size, const plat::NumberSeparators& separators) {
  return GroupedDigits(size, separators.thousands) + " 字节 ( " + FormatFileSize(size, separators) + " )";
}

void ShowFileInfo(TInspectorForm& form, const std::string& path) {
  if (!plat::FileExists(path)) return;
  StartMD5Thread(form, path);
  form.SetEditText(TEdit::MlSkinEdit6, path);
  form.SetEditText(TEdit::MlSkinEdit8, FormatSizeField(GetFileSizeBytes(path), plat::RegionalNumberSeparators()));
}

}  // namespace inspector
