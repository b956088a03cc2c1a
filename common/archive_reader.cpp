// The archive reader on the 7-Zip library: the library loaded from the program folder, its ZIP
// handler fed with a read-only file stream, and one entry at a time extracted into memory.
#include "archive_reader.h"

#include "app_error.h"
#include "dynamic_library.h"
#include "open_file.h"
#include "program_folder.h"
#include "sevenzip_interfaces.h"
#include "utf.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <utility>

using namespace sevenzip;

namespace {

// The furthest offset at which the ZIP handler looks for the start of the archive.
constexpr uint64_t kMaxArchiveStartSearch = 1048576;

// The largest entry that is extracted. The routines extract signature files (a few KB) and
// icons (at most a few MB); an entry beyond this, by the size the archive states or by what it
// inflates to (a header can lie), is taken for one that cannot be extracted.
constexpr uint64_t kMaxEntrySize = uint64_t{32} << 20;

// The system's message text for the result codes that the library and our streams give.
std::string ResultText(HRESULT result) {
  struct Entry {
    HRESULT code;
    const char* text;
  };
  static constexpr Entry kTexts[] = {
      {kFalse, "Incorrect function."},
      {kNotImplemented, "Not implemented"},
      {kAbort, "Operation aborted"},
      {kFail, "Unspecified error"},
      {kOutOfMemory, "Not enough memory resources are available to complete this operation."},
      {kInvalidArg, "The parameter is incorrect."},
      {kNegativeSeek,
       "An attempt was made to move the file pointer before the beginning of the file."},
  };
  for (const Entry& entry : kTexts)
    if (entry.code == result) return entry.text;
  // A code outside the table still gets a text that names it.
  char text[32];
  std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(result));
  return text;
}

void Check(HRESULT result) {
  if (result != kOk) throw EAppError(ResultText(result));
}

// Owns one reference to a library object and releases it on every path.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* object) : object_(object) {}  // takes over the caller's reference
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  // The slot for a call that hands out a new reference.
  void** Receive() {
    Reset();
    return reinterpret_cast<void**>(&object_);
  }
  void Reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

 private:
  T* object_ = nullptr;
};

// The reference count of the objects that the library receives from us. Each starts with one
// reference, held by its creator.
template <class Interface>
class RefCounted : public Interface {
 public:
  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~RefCounted() = default;

  // Answers QueryInterface for the ids in `ids`; any other id has no interface here.
  HRESULT Answer(const GUID& iid, void** object, std::initializer_list<GUID> ids) {
    for (const GUID& id : ids) {
      if (id == iid) {
        *object = static_cast<Interface*>(this);
        AddRef();
        return kOk;
      }
    }
    *object = nullptr;
    return kNoInterface;
  }

 private:
  uint32_t references_ = 1;
};

// The package file as the ZIP handler reads it.
class FileInStream final : public RefCounted<IInStream> {
 public:
  // Opens `path` read-only; other readers and writers are never locked out, and a folder, a
  // pipe or a device is no archive (plat::OpenFile::OpenForReading). Gives 0, or the errno of
  // the failure.
  int OpenFile(const std::string& path) { return file_.OpenForReading(path); }

  HRESULT QueryInterface(const GUID& iid, void** object) override {
    return Answer(iid, object, {kIID_IUnknown, kIID_ISequentialInStream, kIID_IInStream});
  }

  HRESULT Read(void* data, uint32_t size, uint32_t* processedSize) override {
    if (processedSize) *processedSize = 0;
    size_t got = 0;
    if (file_.Read(data, size, got) != 0) return kFail;
    if (processedSize) *processedSize = static_cast<uint32_t>(got);
    return kOk;
  }

  HRESULT Seek(int64_t offset, uint32_t seekOrigin, uint64_t* newPosition) override {
    static constexpr plat::OpenFile::From kFrom[] = {plat::OpenFile::From::Start, plat::OpenFile::From::Current,
                                                     plat::OpenFile::From::End};
    if (seekOrigin > 2) return kInvalidArg;
    uint64_t position = 0;
    if (const int error = file_.Seek(offset, kFrom[seekOrigin], position))
      return error == EINVAL ? kNegativeSeek : kFail;
    if (newPosition) *newPosition = position;
    return kOk;
  }

 private:
  ~FileInStream() override = default;
  plat::OpenFile file_;
};

// What one extraction has written so far, and whether the entry went beyond kMaxEntrySize.
struct EntryOutput {
  uint64_t written = 0;
  bool tooLarge = false;
};

// Appends what the library writes to the extraction buffer, up to kMaxEntrySize for the entry;
// a write beyond it is refused, which ends the extraction.
class MemoryOutStream final : public RefCounted<ISequentialOutStream> {
 public:
  MemoryOutStream(TMemoryStream& stream, EntryOutput& output) : stream_(stream), output_(output) {}

  HRESULT QueryInterface(const GUID& iid, void** object) override {
    return Answer(iid, object, {kIID_IUnknown, kIID_ISequentialOutStream});
  }

  HRESULT Write(const void* data, uint32_t size, uint32_t* processedSize) override {
    if (processedSize) *processedSize = 0;
    if (output_.written + size > kMaxEntrySize) {
      output_.tooLarge = true;
      return kAbort;
    }
    try {
      stream_.Write(data, size);
    } catch (const std::bad_alloc&) {
      return kOutOfMemory;
    }
    output_.written += size;
    if (processedSize) *processedSize = size;
    return kOk;
  }

 private:
  TMemoryStream& stream_;
  EntryOutput& output_;
};

// Hands the library the output stream for the one entry being extracted. The entry's own
// result (a damaged entry, a missing password) is not looked at: whatever bytes came stay.
class ExtractCallback final : public RefCounted<IArchiveExtractCallback> {
 public:
  ExtractCallback(TMemoryStream& stream, EntryOutput& output) : stream_(stream), output_(output) {}

  HRESULT QueryInterface(const GUID& iid, void** object) override {
    return Answer(iid, object, {kIID_IUnknown, kIID_IProgress, kIID_IArchiveExtractCallback});
  }
  HRESULT SetTotal(uint64_t) override { return kOk; }
  HRESULT SetCompleted(const uint64_t*) override { return kOk; }

  HRESULT GetStream(uint32_t, ISequentialOutStream** outStream, int32_t askExtractMode) override {
    *outStream = nullptr;
    if (askExtractMode != kExtractModeExtract) return kOk;
    *outStream = new (std::nothrow) MemoryOutStream(stream_, output_);
    return *outStream ? kOk : kOutOfMemory;
  }
  HRESULT PrepareOperation(int32_t) override { return kOk; }
  HRESULT SetOperationResult(int32_t) override { return kOk; }

 private:
  TMemoryStream& stream_;
  EntryOutput& output_;
};

// UTF-8 of a library path with "\" between folders. The library's 4-byte wchar_t text carries
// characters beyond U+FFFF as UTF-16 surrogate pairs; they are joined. Any other value that is
// no Unicode scalar becomes U+FFFD.
std::string EntryPath(const wchar_t* text) {
  std::string path;
  while (*text) {
    const auto unit = static_cast<char32_t>(*text);
    text += AppendUtf16Unit(path, unit == '/' ? U'\\' : unit, static_cast<char32_t>(text[1]));
  }
  return path;
}

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

struct TArchiveReader::Impl {
  // Declared first so that it is unloaded last, after every object of the library is released.
  plat::DynamicLibrary library;
  SysFreeStringFunc sysFreeString = nullptr;
  ComPtr<IInArchive> archive;

  explicit Impl(const std::string& path) : library(path) {}
};

TArchiveReader::TArchiveReader() : TArchiveReader(plat::ProgramFolder() + "/7z.dll") {}

TArchiveReader::TArchiveReader(const std::string& libraryPath)
    : impl_(std::make_unique<Impl>(libraryPath)) {
  const std::string name = FileName(libraryPath);
  if (!impl_->library.IsLoaded()) throw EAppError("Error loading library " + name);
  const auto createObject =
      reinterpret_cast<CreateObjectFunc>(impl_->library.Symbol("CreateObject"));
  impl_->sysFreeString =
      reinterpret_cast<SysFreeStringFunc>(impl_->library.Symbol("SysFreeString"));
  if (!createObject) throw EAppError(name + " is not a 7z library");
  if (!impl_->library.Symbol("GetHandlerProperty"))
    throw EAppError(name + " is not a Format library");
  // The item paths that the library hands out are freed with its own SysFreeString, so a
  // library without it is no usable 7z library either.
  if (!impl_->sysFreeString) throw EAppError(name + " is not a 7z library");
  Check(createObject(&kCLSID_ZipHandler, &kIID_IInArchive, impl_->archive.Receive()));
}

TArchiveReader::~TArchiveReader() = default;

void TArchiveReader::Open(const std::string& path) {
  ComPtr<FileInStream> stream(new FileInStream);
  if (const int error = stream->OpenFile(path)) throw FileOpenError(path, error);
  Check(impl_->archive->Open(stream.Get(), &kMaxArchiveStartSearch, nullptr));
}

uint32_t TArchiveReader::ItemCount() {
  uint32_t count = 0;
  Check(impl_->archive->GetNumberOfItems(&count));
  return count;
}

std::string TArchiveReader::ItemPath(uint32_t index) {
  PROPVARIANT value{};
  const HRESULT result = impl_->archive->GetProperty(index, kpidPath, &value);
  std::string path;
  if (value.vt == kVT_BSTR && value.bstrVal) {
    if (result == kOk) path = EntryPath(value.bstrVal);
    impl_->sysFreeString(value.bstrVal);
  }
  return path;
}

void TArchiveReader::Extract(uint32_t index, TMemoryStream& stream) {
  PROPVARIANT statedSize{};
  if (impl_->archive->GetProperty(index, kpidSize, &statedSize) == kOk && statedSize.vt == kVT_UI8 &&
      statedSize.uhVal > kMaxEntrySize)
    return;
  const size_t start = stream.Size();
  EntryOutput output;
  ComPtr<IArchiveExtractCallback> callback(new ExtractCallback(stream, output));
  const int32_t testMode = 0;  // extract mode: the bytes are written, not only checked
  const HRESULT result = impl_->archive->Extract(&index, 1, testMode, callback.Get());
  if (output.tooLarge) {
    stream.Truncate(start);
    return;
  }
  Check(result);
}

void TArchiveReader::Close() { impl_->archive->Close(); }
