// GetApkInfo step by step: the temporary copy, aapt's badging, the fields picked from it, the
// permissions and the icon taken from the copy.
#include "apk_info.h"

#include "android_platform.h"
#include "archive_reader.h"
#include "badging_match.h"
#include "entry_walk.h"
#include "file_ops.h"
#include "permissions.h"
#include "runner.h"
#include "text.h"
#include "utf.h"
#include "user_services.h"

#include <cstdio>

namespace inspector {

namespace {

// An adaptive icon (XML) cannot be shown as a picture; its usual bitmap stands in for it.
constexpr char kXmlIconStandIn[] = "res\\mipmap-hdpi-v4\\app_icon.png";

std::string LastMatchGroup(const std::string& apkInfo, const TPcrePattern& pattern) {
  std::string value;
  GetLastMatchGroup(apkInfo, pattern, value);
  return value;
}

// The sink of the aapt run.
void AppendAaptOutput(std::string& apkInfo, const char* chunk) { AppendUtf8(apkInfo, chunk); }

// The icon entry's path as the archive reader spells it, in lower case.
std::string IconPath(const std::string& apkInfo) {
  std::string path = AsciiLower(ReplaceAll(LastMatchGroup(apkInfo, BadgingPatterns().icon), "/", "\\"));
  if (AsciiLower(ExtractExtension(path, "\\:")) == ".xml") path = kXmlIconStandIn;
  return path;
}

// Shows the first entry whose lowered path equals `iconPath`, with its size in Label10. An
// entry without bytes leaves the picture empty.
void ShowIcon(TInspectorForm& form, TMemoryStream& buffer, const std::string& tempPath, const std::string& iconPath) {
  const TReleaseWhenDone release(buffer);
  TArchiveReader reader;
  WalkEntries(reader, tempPath, [&](uint32_t index, const std::string& path) {
    if (AsciiLower(path) != iconPath) return TWalk::Next;
    buffer.Clear();
    reader.Extract(index, buffer);
    if (buffer.Size() > 0) {
      form.ClearPicture();
      form.AssignPicture(buffer.Bytes());
      char size[32];
      std::snprintf(size, sizeof size, "%d x %d", form.PictureWidth(), form.PictureHeight());
      form.SetLabel10(size);
    }
    return TWalk::Stop;
  });
}

}  // namespace

void GetApkInfo(TInspectorForm& form, TMemoryStream& sharedMemStream, const std::string& appDir,
                const std::string& apkPath, std::string& packageName) {
  packageName.clear();
  std::string apkInfo;
  const std::string tempPath = TemporaryApkPath();
  RemoveTemporaryCopy(tempPath);
  if (!plat::FileExists(apkPath)) return;
  MakeTemporaryCopy(apkPath, tempPath);

  plat::SetCurrentFolder(appDir);
  if (!plat::FileExists("aapt.exe")) {
    plat::User().MessageBox("aapt.exe文件丢失，请重新安装本程序", "错误", plat::MsgIcon::Error, plat::MsgButtons::Ok,
                            plat::MsgOwner::None);
    return;
  }
  RunAndCapture("aapt", {"d", "badging", tempPath}, [&](const char* chunk) { AppendAaptOutput(apkInfo, chunk); });
  if (BadgingReportsFailure(apkInfo)) {
    plat::User().MessageBox(apkInfo, "警告", plat::MsgIcon::Warning, plat::MsgButtons::Ok, plat::MsgOwner::None);
    return;
  }

  const TBadgingPatterns& patterns = BadgingPatterns();
  form.SetEditText(TEdit::MlSkinEdit1, LastMatchGroup(apkInfo, patterns.package));
  form.SetEditText(TEdit::MlSkinEdit4, LastMatchGroup(apkInfo, patterns.versionCode));
  form.SetEditText(TEdit::MlSkinEdit3, LastMatchGroup(apkInfo, patterns.versionName));
  form.SetEditText(TEdit::MlSkinEdit2, LastMatchGroup(apkInfo, patterns.chineseLabel));
  if (IsBlank(form.EditText(TEdit::MlSkinEdit2)))
    form.SetEditText(TEdit::MlSkinEdit2, LastMatchGroup(apkInfo, patterns.label));
  form.SetEditText(TEdit::MlSkinEdit9, GetAndroidPlatform(LastMatchGroup(apkInfo, patterns.sdkVersion)));
  ShowPermissions(form, apkInfo);

  const std::string iconPath = IconPath(apkInfo);
  form.ClearPicture();
  form.RepaintNow();
  ShowIcon(form, sharedMemStream, tempPath, iconPath);

  packageName = LastMatchGroup(apkInfo, patterns.package);
}

}  // namespace inspector
