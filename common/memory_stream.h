// The extraction buffer: a growable in-memory byte stream that receives one archive entry at a
// time. Each program creates one with its window; callers clear it before each extraction.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TMemoryStream {
 public:
  // Both give the memory that the cut bytes took back.
  void Clear() { Truncate(0); }
  void Truncate(size_t size) {
    bytes_.resize(size);
    bytes_.shrink_to_fit();
  }
  size_t Size() const { return bytes_.size(); }
  std::string_view Bytes() const { return bytes_; }
  void Write(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  // Writes the whole content to `path`, creating or replacing it, never through a symbolic
  // link standing at that path. Throws FileCreateError on failure.
  void SaveToFile(const std::string& path) const;

 private:
  std::string bytes_;
};

// Empties the extraction buffer, giving its memory back, when the routine that extracts into it
// ends, on every path.
class TReleaseWhenDone {
 public:
  explicit TReleaseWhenDone(TMemoryStream& stream) : stream_(stream) {}
  ~TReleaseWhenDone() { stream_.Clear(); }
  TReleaseWhenDone(const TReleaseWhenDone&) = delete;
  TReleaseWhenDone& operator=(const TReleaseWhenDone&) = delete;

 private:
  TMemoryStream& stream_;
};
