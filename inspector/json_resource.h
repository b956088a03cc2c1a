// Reading an embedded JSON resource (the configuration document, the permission catalogue) the
// way every reader of them reads it.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace inspector {

// Reads the resource `name` afresh (nothing is cached) and parses it:
// - the bytes are decoded by their byte-order mark (EF BB BF UTF-8, FF FE UTF-16LE, FE FF
//   UTF-16BE; the mark is dropped); without a mark they are taken as they are;
// - the lines, split at CR LF, lone CR and lone LF, are joined again each followed by CR LF;
// - the parse is lenient as the programs' JSON parser is: a backslash before a character that is
//   not a JSON escape letter stands for that character ("\“" is "“"), and text after the first
//   complete value is ignored.
// Throws EAppError when there is no such resource or the text is no JSON.
nlohmann::json ReadJsonResource(std::string_view name);

// The text steps of ReadJsonResource on stored bytes, apart from the resource lookup: the
// decoded, rejoined text, and the lenient parse of a text.
std::string DecodeResourceText(std::string_view bytes);
nlohmann::json ParseLenientJson(std::string_view text);

}  // namespace inspector
