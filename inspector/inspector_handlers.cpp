// The inspector window's start-up and drop logic.
#include "inspector_handlers.h"

#include "apk_info.h"
#include "apk_sign.h"
#include "association.h"
#include "configuration.h"
#include "file_info.h"
#include "file_ops.h"
#include "program_folder.h"
#include "temp_copy.h"
#include "text.h"
#include "user_services.h"

namespace inspector {

// Both GetApkInfo and GetApkMD5Sign read into this stream, so it must exist before the first
// command-line or drop handling; a null pointer would be dereferenced.
std::unique_ptr<TMemoryStream> SharedMemStream;
// The program folder: aapt runs there, and the signature scratch files are written there.
std::string AppDir;

namespace {

// The command line's inspection of `path`: file information, fingerprint, badging; gives back
// the package name.
std::string InspectCommandLinePath(TInspectorForm& form, const std::string& path) {
  // For a path naming no file this shows nothing, yet the fingerprint and badging steps still run.
  ShowFileInfo(form, path);
  std::string fingerprint;
  GetApkMD5Sign(*SharedMemStream, path, AppDir, fingerprint);
  form.SetEditText(TEdit::MlSkinEdit5, fingerprint);
  std::string packageName;
  GetApkInfo(form, *SharedMemStream, AppDir, path, packageName);
  return packageName;
}

}  // namespace

bool CheckCompanionFiles() {
  for (const std::string& name : SelfFileList()) {
    // The first missing file stops the check after its single message box, so any later missing
    // files go unreported.
    if (plat::FileExists(plat::ProgramFolder() + "/" + name)) continue;
    plat::User().MessageBox(name + "文件丢失，请重新安装本程序", "错误", plat::MsgIcon::Error, plat::MsgButtons::Ok,
                            plat::MsgOwner::None);
    return false;
  }
  return true;
}

TAfterCommandLine ActOnCommandLine(TInspectorForm& form, const std::vector<std::string>& params) {
  if (params.empty()) return TAfterCommandLine::ShowWindow;
  // Only the first word picks the action, compared in lower case, so "CopyPName" also works. Any
  // other first word is treated as a path.
  const std::string word = AsciiLower(params[0]);
  if (word == "registerfiletype") {
    RegisterApkAssociation();
    return TAfterCommandLine::EndProcess;
  }
  if (word == "unregisterfiletype") {
    UnregisterApkAssociation();
    return TAfterCommandLine::EndProcess;
  }
  if (word == "copypname") {
    const std::string packageName = InspectCommandLinePath(form, params.size() > 1 ? params[1] : std::string());
    // The clipboard receives the name even when it is empty, before the warning appears.
    plat::User().SetClipboardText(packageName);
    if (packageName.empty())
      plat::User().MessageBox("未找到APK包名", "提示", plat::MsgIcon::Warning, plat::MsgButtons::Ok, plat::MsgOwner::None);
    // No later inspection replaces this process's copy, so it goes although no close handler
    // runs.
    RemoveTemporaryFolder();
    return TAfterCommandLine::EndProcess;
  }
  InspectCommandLinePath(form, params[0]);
  return TAfterCommandLine::ShowWindow;
}

void DropFiles(TInspectorForm& form, const std::vector<std::string>& files) {
  form.ClearPicture();
  form.HidePlaceholder();
  for (const std::string& path : files) {
    // Checked before each file: once the window is closing, the remaining dropped files are
    // skipped.
    if (form.ClosePending()) break;
    // The test is case-insensitive, so ".APK" passes. Any other file gets its own error box, and
    // the loop goes on.
    if (AsciiLower(ExtractExtension(path, "/")) == ".apk") {
      ShowFileInfo(form, path);
      // Clears the previous package's icon, so a package without a readable icon does not keep
      // showing it.
      form.ClearPicture();
      std::string packageName;
      GetApkInfo(form, *SharedMemStream, AppDir, path, packageName);
      std::string fingerprint;
      GetApkMD5Sign(*SharedMemStream, path, AppDir, fingerprint);
      form.SetEditText(TEdit::MlSkinEdit5, fingerprint);
    } else {
      plat::User().MessageBox("请选择APK文件", "错误", plat::MsgIcon::Error, plat::MsgButtons::Ok,
                              plat::MsgOwner::MainWindow);
    }
  }
}

}  // namespace inspector
