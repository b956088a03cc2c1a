// WriteWholeFile and WriteChosenFile on the platform's open file.
#include "file_write.h"

#include "app_error.h"
#include "open_file.h"

namespace {

void WriteFile(const std::string& path, std::string_view bytes, plat::OpenFile::Links links) {
  plat::OpenFile file;
  // The steps run in order and each runs only if every one before it succeeded, so the errno of
  // the first failure is the one reported; a failure that shows only at Close is still thrown.
  int error = file.CreateForWriting(path, links);
  if (error == 0) error = file.WriteAll(bytes.data(), bytes.size());
  if (error == 0) error = file.Close();
  if (error != 0) throw FileCreateError(path, error);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  // Refuse: a symbolic link standing at the path is not followed.
  WriteFile(path, bytes, plat::OpenFile::Links::Refuse);
}

void WriteChosenFile(const std::string& path, std::string_view bytes) {
  WriteFile(path, bytes, plat::OpenFile::Links::Follow);
}
