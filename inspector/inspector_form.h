// What the inspector's routines see of the main window: the controls they fill. The Qt window
// implements it; tests implement it with a recorder. Texts are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace inspector {

// The read-only edits of the window, numbered as the window numbers them.
enum class TEdit {
  MlSkinEdit1 = 1,  // package name
  MlSkinEdit2,      // application label
  MlSkinEdit3,      // version name
  MlSkinEdit4,      // version code
  MlSkinEdit5,      // signing-certificate fingerprint
  MlSkinEdit6,      // file path
  MlSkinEdit7,      // file MD5
  MlSkinEdit8,      // file size
  MlSkinEdit9,      // platform of the minimum SDK
};

class TInspectorForm {
 public:
  virtual ~TInspectorForm() = default;

  virtual void SetEditText(TEdit edit, const std::string& text) = 0;
  virtual std::string EditText(TEdit edit) const = 0;
  // Label10, the icon's pixel size.
  virtual void SetLabel10(const std::string& text) = 0;
  virtual std::string Label10() const = 0;
  // MlSkinLabel2, the "logo" placeholder over the icon: hidden for good by the first drop.
  virtual void HidePlaceholder() = 0;
  // MlSkinListBox1, the permission titles.
  virtual void ClearPermissionList() = 0;
  virtual void AddPermissionLine(const std::string& line) = 0;

  // Image3's picture: at most one image, kept together with the bytes it was decoded from.
  virtual void ClearPicture() = 0;
  // Decodes `bytes` (first frame, any format the platform decodes) and shows the image,
  // keeping the bytes unchanged. Throws EAppError("Invalid image") when no decoder takes them;
  // the picture is then empty.
  virtual void AssignPicture(std::string_view bytes) = 0;
  virtual bool PictureEmpty() const = 0;
  virtual int PictureWidth() const = 0;
  virtual int PictureHeight() const = 0;
  // The encoded bytes of the picture shown, exactly as assigned.
  virtual std::string PictureBytes() const = 0;

  // Repaints the window at once (while the GUI thread stays busy).
  virtual void RepaintNow() = 0;
  // Runs `call` on the GUI thread, after the current handler; calls that arrive after the window
  // has closed are dropped. Safe to call from any thread.
  virtual void PostToGui(std::function<void()> call) = 0;
  // Whether the window's close waits for the running handler: a drop starts no further file.
  virtual bool ClosePending() const = 0;
};

}  // namespace inspector
