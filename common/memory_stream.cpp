// Saving the extraction buffer to a file.
#include "memory_stream.h"

#include "file_write.h"

void TMemoryStream::SaveToFile(const std::string& path) const { WriteWholeFile(path, bytes_); }
