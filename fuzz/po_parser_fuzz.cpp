// Parses any bytes as a translation file; a catalog that parses is written
// back as a file that parses to the same messages and header.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/localization/po_parser.h"
#include "fuzz_support.h"

namespace {

// Writes the text as one PO string on a single line. A line break becomes a backslash and an n,
// and quotes and backslashes gain a backslash, so none of them can end the string early. Other
// bytes pass through unchanged.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string written(const engine::PoCatalog& catalog) {
    std::string text;
    // In a PO file the header is the entry with an empty msgid. A catalog without one gets no such
    // entry.
    if (!catalog.header.empty()) {
        std::string header;
        // Each field ends in a line break, which quoted() then escapes, so the whole header fits
        // in one msgstr.
        for (const auto& [field, value] : catalog.header) header += field + ": " + value + "\n";
        text += "msgid \"\"\nmsgstr " + quoted(header) + "\n\n";
    }
    for (const auto& [id, str] : catalog.messages) text += "msgid " + quoted(id) + "\nmsgstr " + quoted(str) + "\n\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The log outlives a single input, so it is emptied for the check below to count only this
    // parse.
    engine::Log::clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto catalog = engine::parsePo(text, "fuzz.po");
    require(catalog.has_value() == engine::Log::entries().empty(), "a refusal, and only a refusal, is logged");
    // A refusal is a valid result for arbitrary bytes and ends the run normally.
    if (!catalog) return 0;
    for (const auto& [id, str] : catalog->messages)
        require(engine::isValidUtf8(id) && engine::isValidUtf8(str), "every accepted message is UTF-8");
    // The two catalogs are compared, not the texts, since comments and layout of the input are not
    // written back.
    const auto again = engine::parsePo(written(*catalog), "rewritten.po");
    require(again.has_value(), "a written catalog parses");
    require(again->messages == catalog->messages, "the messages survive a round trip");
    require(again->header == catalog->header, "the header survives a round trip");
    return 0;
}
