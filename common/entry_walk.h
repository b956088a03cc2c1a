// A pass over a package's entries, as every routine that reads entries makes it: the reader
// opened on the package, each entry's index and path handed to a visit in archive order until
// the visit asks to stop, and the reader closed at the end of the pass.
#pragma once

#include "archive_reader.h"

#include <cstdint>
#include <functional>
#include <string>

// What a visit tells the walk: go on with the next entry, or end the pass here.
enum class TWalk { Next, Stop };
using TEntryVisit = std::function<TWalk(uint32_t index, const std::string& path)>;

// Opens `reader` on `packagePath`, reads the item count once and visits the entries from index
// 0 on, then closes the reader. An error, the library's or the visit's, leaves the pass
// unclosed; the reader is released by its owner as usual.
void WalkEntries(TArchiveReader& reader, const std::string& packagePath, const TEntryVisit& visit);
