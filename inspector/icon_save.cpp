// The icon's popup menu: save the icon under the package name or the label.
#include "icon_save.h"

#include "file_ops.h"
#include "file_write.h"
#include "user_services.h"

namespace inspector {

// An empty name gives ".png". Every other character, dots included, passes through unchanged.
std::string IconFileName(const std::string& name) {
  std::string file = name;
  for (char& c : file)
    if (c == '/' || c == '\\') c = '_';
  return file + ".png";
}

void SaveIcon(TInspectorForm& form, const std::string& folder, const std::string& name) {
  const std::string target = folder + "/" + IconFileName(name);
  // The overwrite question comes before the empty-picture check, so the user can be asked and then
  // have nothing written.
  if (plat::FileOrLinkExists(target)) {
    const auto answer = plat::User().MessageBox("文件已存在，请确认是否覆盖原文件？", "提示", plat::MsgIcon::Information,
                                                plat::MsgButtons::OkCancel, plat::MsgOwner::MainWindow);
    if (answer == plat::MsgResult::Cancel) return;
  }
  if (form.PictureEmpty()) return;
  // The bytes are written exactly as they were assigned, whatever their format, under the .png
  // name.
  WriteWholeFile(target, form.PictureBytes());
}

void N1Click(TInspectorForm& form, const std::string& desktopFolder) {
  SaveIcon(form, desktopFolder, form.EditText(TEdit::MlSkinEdit1));
}

void N2Click(TInspectorForm& form, const std::string& desktopFolder) {
  SaveIcon(form, desktopFolder, form.EditText(TEdit::MlSkinEdit2));
}

}  // namespace inspector
