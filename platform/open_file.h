// An open file, owned: read, written or positioned through its owner and closed on every path.
// Failures are the system's error numbers (0 for success), which the callers turn into the
// programs' own file errors.
#pragma once

#include "posix_primitives.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class OpenFile {
 public:
  OpenFile() = default;
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Opens an existing file for reading; other readers and writers are never locked out. The
  // open does not wait (a named pipe without a writer would hold the caller for ever); only a
  // regular file is then read in the normal, waiting way, so a pipe or device gives failed
  // reads. A folder is no file to read: EISDIR.
  int OpenForReading(const std::string& path);

  enum class Links { Follow, Refuse };
  // Creates the file, or cuts the existing one to zero length, for writing. With
  // Links::Refuse a symbolic link standing at `path` is not followed (ELOOP).
  int CreateForWriting(const std::string& path, Links links);

  // Reads up to `size` bytes into `data`; `got` is 0 at the end of the file.
  int Read(void* data, size_t size, size_t& got);
  // Writes all `size` bytes of `data`.
  int WriteAll(const void* data, size_t size);

  enum class From { Start, Current, End };
  // Moves the position and gives the new one; EINVAL for a position before the start.
  int Seek(int64_t offset, From from, uint64_t& position);

  // Tells the system that the file will be read once from start to end.
  void ReadsSequentially();

  // Closes the file now and gives the error of closing it.
  int Close();

 private:
  UniqueFd fd_;
};

}  // namespace plat
