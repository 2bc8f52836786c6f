#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One translation file: its messages by term and the fields of its header
// (the entry with the empty msgid, "Field: value" lines).
using PoMessages = std::map<std::string, std::string, std::less<>>;

struct PoCatalog {
    PoMessages messages;
    PoMessages header;
};

// Reads the part of the gettext .po format that our files use: comments,
// msgid and msgstr with strings continued on the lines below, and the
// escapes \n \t \r \" \\. Anything else (contexts, plurals, bad strings,
// text that is not UTF-8, a term given twice) refuses the whole file with one
// error in the log naming `origin` and the line.
std::optional<PoCatalog> parsePo(std::string_view text, std::string_view origin);

}  // namespace engine
