// A shared library that stands where 7z.dll should be but lacks its entry points: built once
// exporting nothing of 7-Zip's, and once (EXPORT_CREATE_OBJECT) with CreateObject alone.
#ifdef EXPORT_CREATE_OBJECT
extern "C" __attribute__((visibility("default"))) int CreateObject(const void*, const void*,
                                                                   void** out) {
  *out = nullptr;
  return 1;
}
#else
extern "C" __attribute__((visibility("default"))) int NotSevenZip() { return 0; }
#endif
