// The file names of the desktop entries that stand for the verbs of the .apk association: the
// desktop entries write them, and the registry store knows by them a default application of
// the desktop that is the association's own and no other application's file type.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The entry's file name for a verb key: "pravina-verb-", the key's letters and digits kept and
// any other byte as "_xx", then ".desktop".
std::string VerbEntryFileName(std::string_view verbKey);

// True for the file name of an entry that VerbEntryFileName gives.
bool IsVerbEntry(std::string_view entry);

}  // namespace plat
