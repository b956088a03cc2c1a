// WalkEntries on the archive reader.
#include "entry_walk.h"

void WalkEntries(TArchiveReader& reader, const std::string& packagePath, const TEntryVisit& visit) {
  reader.Open(packagePath);
  // The count is read once, before any visit; a Stop ends the loop early but still reaches Close.
  const uint32_t count = reader.ItemCount();
  for (uint32_t i = 0; i < count; ++i)
    if (visit(i, reader.ItemPath(i)) == TWalk::Stop) break;
  reader.Close();
}
