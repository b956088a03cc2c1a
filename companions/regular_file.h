// Reading a whole small file that the tool would read too, without disturbing anything that is
// not a regular file: a named pipe or a device must still be there, untouched, for the tool.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// The whole content of `path` when it names a regular file of at most `limit` bytes; nothing
// for anything else. The file's type is looked at before it is opened, and the open does not
// block, so that a named pipe or a device is neither waited on nor consumed.
std::optional<std::string> ReadRegularFile(const std::string& path, off_t limit);
