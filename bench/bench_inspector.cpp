// The inspector's work on one dropped package, in-process: GetApkInfo and then the inspector's
// GetApkMD5Sign, as the window's drop handler calls them; the median time of one inspection,
// or the peak memory of one.
#include "apk_info.h"
#include "apk_sign.h"
#include "app_error.h"
#include "bench_support.h"
#include "image_decoder.h"
#include "inspector_form.h"
#include "memory_stream.h"
#include "program_folder.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace inspector;

namespace {

// The controls as plain values. The icon is decoded with Qt's image reader, as the window
// decodes it, so that an inspection costs here what it costs in the program; only the widget
// that would show it is missing. There is no GUI thread: nothing these routines call posts.
class BenchInspectorForm : public TInspectorForm {
 public:
  void SetEditText(TEdit edit, const std::string& text) override { edits_[edit] = text; }
  std::string EditText(TEdit edit) const override {
    const auto it = edits_.find(edit);
    return it == edits_.end() ? std::string() : it->second;
  }
  void SetLabel10(const std::string& text) override { label10_ = text; }
  std::string Label10() const override { return label10_; }
  void HidePlaceholder() override {}
  void ClearPermissionList() override { permissions_.clear(); }
  void AddPermissionLine(const std::string& line) override { permissions_.push_back(line); }

  void ClearPicture() override {
    picture_ = QImage();
    pictureBytes_.clear();
  }
  void AssignPicture(std::string_view bytes) override {
    ClearPicture();
    QImage image = plat::DecodeImage(bytes);
    if (image.isNull()) throw EAppError("Invalid image");
    picture_ = std::move(image);
    pictureBytes_ = std::string(bytes);
  }
  bool PictureEmpty() const override { return picture_.isNull(); }
  int PictureWidth() const override { return picture_.width(); }
  int PictureHeight() const override { return picture_.height(); }
  std::string PictureBytes() const override { return pictureBytes_; }
  void RepaintNow() override {}
  void PostToGui(std::function<void()>) override {}
  bool ClosePending() const override { return false; }

 private:
  std::map<TEdit, std::string> edits_;
  std::string label10_;
  std::vector<std::string> permissions_;
  QImage picture_;
  std::string pictureBytes_;
};

}  // namespace

int main(int argc, char** argv) {
  const BenchOptions options = ParseBenchOptions(argc, argv, "<APK path>");
  if (options.rest.size() != 1) return 2;
  // GetApkInfo makes the program folder the current folder, so a relative path would not
  // reach GetApkMD5Sign; the window hands both routines full paths too.
  char* full = realpath(options.rest[0].c_str(), nullptr);
  if (!full) {
    std::perror(options.rest[0].c_str());
    return 1;
  }
  const std::string apk = full;
  std::free(full);
  SilentUser user;
  plat::SetUserServices(&user);
  BenchInspectorForm form;
  TMemoryStream buffer;
  const std::string appDir = plat::ProgramFolder();

  std::string packageName;
  std::string fingerprint;
  const auto once = [&] {
    GetApkInfo(form, buffer, appDir, apk, packageName);
    GetApkMD5Sign(buffer, apk, appDir, fingerprint);
  };
  if (options.memory) {
    ReportMemory(once);
  } else {
    PrintFigure("median_s", MedianSeconds(options.warmup, options.runs, once));
  }
  // A failed inspection is not the figure meant.
  if (packageName.empty() || fingerprint.empty() || form.PictureEmpty()) {
    std::fprintf(stderr, "bench_inspector: incomplete inspection of %s (package \"%s\", fingerprint \"%s\")\n",
                 apk.c_str(), packageName.c_str(), fingerprint.c_str());
    return 1;
  }
  return 0;
}
