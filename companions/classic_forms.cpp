// The rewrite rules of aapt.exe and openssl.exe, each matching its line form exactly.
#include "classic_forms.h"

namespace {

constexpr std::string_view kPermission = "uses-permission: name='";
constexpr std::string_view kLabel = "application-label-";
constexpr std::string_view kMd5 = "md5 Fingerprint=";

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Today's aapt names the permission as an attribute and may add others after it
// ("uses-permission: name='android.permission.X' maxSdkVersion='18'"); the classic form is
// "uses-permission:'android.permission.X'" alone. Lines like "uses-permission-sdk-23: name=..."
// are of another form and stay as they are.
bool RewritePermission(std::string& line) {
  if (!line.starts_with(kPermission)) return false;
  const size_t close = line.find('\'', kPermission.size());
  if (close == std::string::npos) return false;
  if (close + 1 < line.size() && line[close + 1] != ' ') return false;
  line = "uses-permission:'" + line.substr(kPermission.size(), close - kPermission.size()) + "'";
  return true;
}

// Today's aapt writes a label's locale with a hyphen ("application-label-zh-CN:'...'"), the
// classic one with an underscore ("application-label-zh_CN:'...'"). Only a language of two or
// three lower-case letters followed by a region of two upper-case letters is rewritten; other
// locales ("sr-Latn", "zh") stay as they are.
bool RewriteLabel(std::string& line) {
  if (!line.starts_with(kLabel)) return false;
  size_t at = kLabel.size();
  size_t language = 0;
  while (at + language < line.size() && IsLower(line[at + language])) ++language;
  if (language < 2 || language > 3) return false;
  at += language;
  if (line.compare(at, 1, "-") != 0 || at + 5 > line.size() || !IsUpper(line[at + 1]) ||
      !IsUpper(line[at + 2]) || line.compare(at + 3, 2, ":'") != 0)
    return false;
  line[at] = '_';
  return true;
}

void RewriteAapt(std::string& line) {
  if (!RewritePermission(line)) RewriteLabel(line);
}

// OpenSSL 3 names the digest in lower case ("md5 Fingerprint="); the classic tool wrote
// "MD5 Fingerprint=".
void RewriteOpenssl(std::string& line) {
  if (line.starts_with(kMd5)) line.replace(0, 3, "MD5");
}

}  // namespace

const LineRule kAaptClassicForms{{kPermission, kLabel}, RewriteAapt};
const LineRule kOpensslClassicForms{{kMd5}, RewriteOpenssl};
