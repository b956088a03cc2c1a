// The archive reader: the 7-Zip library (the program folder's 7z.dll) opened on a package with
// its ZIP handler. One reader per pass; the library is loaded when the reader is created and
// unloaded when it is destroyed. Every failure is an EAppError with the user-facing text.
#pragma once

#include "memory_stream.h"

#include <cstdint>
#include <memory>
#include <string>

class TArchiveReader {
 public:
  // Loads `libraryPath` (by default the program folder's "7z.dll") and creates the ZIP handler.
  // Throws "Error loading library 7z.dll", "7z.dll is not a 7z library" or
  // "7z.dll is not a Format library" (with the file name of `libraryPath` for 7z.dll).
  TArchiveReader();
  explicit TArchiveReader(const std::string& libraryPath);
  ~TArchiveReader();
  TArchiveReader(const TArchiveReader&) = delete;
  TArchiveReader& operator=(const TArchiveReader&) = delete;

  // Opens the package read-only (others may read and write it), searching at most
  // 1,048,576 bytes for the archive start. Throws the file-open error, or the system's text for
  // the library's result code (a file that is no archive gives "Incorrect function.").
  void Open(const std::string& path);
  // Number of entries, folders included.
  uint32_t ItemCount();
  // The entry path with "\" between folders, as stored; empty when it cannot be read.
  std::string ItemPath(uint32_t index);
  // Appends the entry's uncompressed bytes to `stream` (extract mode). A damaged entry is not
  // reported: whatever bytes were produced stay. An entry larger than any that a package needs
  // (32 MiB, by its stated size or by what it inflates to) cannot be extracted: it adds nothing.
  void Extract(uint32_t index, TMemoryStream& stream);
  // Ends the pass; its result is not looked at.
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
