// The file-information group of the inspector window: the path, the size with its byte count
// and rounded unit, and the file's MD5, which a background thread computes.
#pragma once

#include "inspector_form.h"
#include "regional_settings.h"

#include <cstdint>
#include <string>

namespace inspector {

// Shows path and size of an existing file and starts its digest; does nothing for a path that
// names no file (a folder, pipe or device does not count).
void ShowFileInfo(TInspectorForm& form, const std::string& path);

// The size of the directory entry, or -1 when there is none.
int64_t GetFileSizeBytes(const std::string& fileName);

// The size in GB, MB or KB with two decimals (a third decimal of 5 rounds up), else in bytes.
std::string FormatFileSize(int64_t size, const plat::NumberSeparators& separators);

// The size field: the byte count grouped in thousands, " 字节 ( ", FormatFileSize, " )".
std::string FormatSizeField(int64_t size, const plat::NumberSeparators& separators);

}  // namespace inspector
