// GetApkInfo: the badging inspection of one package through aapt, written straight into the
// inspector window: package name, versions, label, platform of the minimum SDK, permissions and
// the icon with its pixel size.
#pragma once

#include "inspector_form.h"
#include "memory_stream.h"
#include "temp_copy.h"  // TemporaryApkPath, which the window deletes when it closes

#include <string>

namespace inspector {

// Inspects the package at `apkPath` through a temporary copy of it, running the program
// folder's aapt (`appDir` becomes the current folder) and reading the icon with the archive
// reader into `sharedMemStream`. `packageName` is empty whenever the inspection stops early.
// Reports a missing aapt.exe and the tool's own failure in message boxes; lets the errors of
// the minimum-SDK conversion, the archive reader and the icon decoding pass out, and throws
// FileCreateError when something it cannot remove stands at the temporary path.
void GetApkInfo(TInspectorForm& form, TMemoryStream& sharedMemStream, const std::string& appDir,
                const std::string& apkPath, std::string& packageName);

}  // namespace inspector
