// The COM-style interface of the 7-Zip library as far as the archive reader uses it: the
// exported functions, the interface and class ids, the method order of each interface and the
// property value layout. Private to the archive reader.
#pragma once

#include <cstdint>

namespace sevenzip {

// 32-bit result codes: 0 is success, 1 (S_FALSE) a negative answer, negative values failures.
using HRESULT = int32_t;
constexpr HRESULT kOk = 0;
constexpr HRESULT kFalse = 1;
constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001);
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);
constexpr HRESULT kAbort = static_cast<HRESULT>(0x80004004);
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);
constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80070057);
constexpr HRESULT kNegativeSeek = static_cast<HRESULT>(0x80070083);

struct GUID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.data4[i] != b.data4[i]) return false;
  return true;
}

// The library's interface ids: {23170F69-40C1-278A-0000-00yy00xx0000}.
constexpr GUID InterfaceId(uint8_t group, uint8_t item) {
  return GUID{0x23170F69, 0x40C1, 0x278A, {0x00, 0x00, 0x00, group, 0x00, item, 0x00, 0x00}};
}

constexpr GUID kIID_IUnknown{0x00000000, 0x0000, 0x0000,
                             {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIID_IProgress = InterfaceId(0x00, 0x05);
constexpr GUID kIID_ISequentialInStream = InterfaceId(0x03, 0x01);
constexpr GUID kIID_ISequentialOutStream = InterfaceId(0x03, 0x02);
constexpr GUID kIID_IInStream = InterfaceId(0x03, 0x03);
constexpr GUID kIID_IArchiveExtractCallback = InterfaceId(0x06, 0x20);
constexpr GUID kIID_IInArchive = InterfaceId(0x06, 0x60);

// The ZIP handler's class id.
constexpr GUID kCLSID_ZipHandler{0x23170F69, 0x40C1, 0x278A,
                                 {0x10, 0x00, 0x00, 0x01, 0x10, 0x01, 0x00, 0x00}};

// A property value: 16 bytes, the type tag at offset 0 and the value at offset 8.
struct PROPVARIANT {
  uint16_t vt;
  uint16_t reserved1;
  uint16_t reserved2;
  uint16_t reserved3;
  union {
    wchar_t* bstrVal;
    uint64_t uhVal;
  };
};
static_assert(sizeof(PROPVARIANT) == 16);

constexpr uint16_t kVT_BSTR = 8;
constexpr uint16_t kVT_UI8 = 21;
constexpr uint32_t kpidPath = 3;
constexpr uint32_t kpidSize = 7;  // the uncompressed size that the archive states

// extract modes of IArchiveExtractCallback::GetStream and PrepareOperation
constexpr int32_t kExtractModeExtract = 0;

// The interfaces. The library's objects have no virtual destructor: they end themselves in
// Release, so these declare none either and are never deleted through.
struct IUnknown {
  virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
};

struct ISequentialInStream : IUnknown {
  virtual HRESULT Read(void* data, uint32_t size, uint32_t* processedSize) = 0;
};

struct IInStream : ISequentialInStream {
  virtual HRESULT Seek(int64_t offset, uint32_t seekOrigin, uint64_t* newPosition) = 0;
};

struct ISequentialOutStream : IUnknown {
  virtual HRESULT Write(const void* data, uint32_t size, uint32_t* processedSize) = 0;
};

struct IProgress : IUnknown {
  virtual HRESULT SetTotal(uint64_t total) = 0;
  virtual HRESULT SetCompleted(const uint64_t* completeValue) = 0;
};

struct IArchiveExtractCallback : IProgress {
  virtual HRESULT GetStream(uint32_t index, ISequentialOutStream** outStream,
                            int32_t askExtractMode) = 0;
  virtual HRESULT PrepareOperation(int32_t askExtractMode) = 0;
  virtual HRESULT SetOperationResult(int32_t operationResult) = 0;
};

struct IArchiveOpenCallback;

// Only the methods that the reader calls; the further slots follow Extract.
struct IInArchive : IUnknown {
  virtual HRESULT Open(IInStream* stream, const uint64_t* maxCheckStartPosition,
                       IArchiveOpenCallback* openCallback) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT GetNumberOfItems(uint32_t* numItems) = 0;
  virtual HRESULT GetProperty(uint32_t index, uint32_t propID, PROPVARIANT* value) = 0;
  virtual HRESULT Extract(const uint32_t* indices, uint32_t numItems, int32_t testMode,
                          IArchiveExtractCallback* extractCallback) = 0;
};

// The exported functions.
using CreateObjectFunc = HRESULT (*)(const GUID* clsid, const GUID* iid, void** outObject);
using SysFreeStringFunc = void (*)(wchar_t* text);

}  // namespace sevenzip
