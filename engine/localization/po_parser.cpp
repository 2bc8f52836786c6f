/*
 * Reads a .po text line by line into a catalog of messages and header fields. parsePo() cuts the
 * lines and passes them to Parser::line(), which gathers one entry in id_ and str_; commit()
 * stores it at a blank line, at the next msgid or at the end. field_ records which part of the
 * entry is open and so which line may follow. An error is thrown as ParseError and caught in
 * parsePo(), which then refuses the whole text, not just the entry.
 */
#include "engine/localization/po_parser.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/base/utf8.h"

namespace engine {

namespace {

// Carries the reason only; parsePo() adds the origin and the line number.
struct ParseError {
    std::string reason;
};

std::string_view trimmed(std::string_view line) {
    // The '\r' takes care of files with CRLF line ends, as lines are cut at '\n'.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The contents of one quoted string that makes up the whole of `token`.
std::string unquoted(std::string_view token) {
    if (token.size() < 2 || token.front() != '"') throw ParseError{"expected a quoted string"};
    std::string out;
    for (std::size_t i = 1; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '"') {
            // The closing quote must end the token: "a" "b" on one line is refused. An escaped
            // quote does not get here, since the escape branch steps over it.
            if (i + 1 != token.size()) throw ParseError{"text after the closing quote"};
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop and ends in the "unterminated string"
        // error.
        if (++i == token.size()) break;
        switch (token[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: throw ParseError{std::string("unknown escape \\") + token[i]};
        }
    }
    throw ParseError{"unterminated string"};
}

class Parser {
public:
    PoCatalog finish() {
        // The last entry may have no blank line after it.
        commit();
        return std::move(catalog_);
    }

    void line(std::string_view raw) {
        const std::string_view line = trimmed(raw);
        if (line.empty()) return commit();
        // Leaves field_ alone, so a comment inside an entry does not end it.
        if (line.front() == '#') return;
        if (line.front() == '"') return continuation(line);
        const auto space = line.find_first_of(" \t");
        // Without a space this is the whole line and rest is empty, so a bare "msgid" fails in
        // unquoted().
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : trimmed(line.substr(space));
        if (keyword == "msgid") return msgid(unquoted(rest));
        if (keyword == "msgstr") return msgstr(unquoted(rest));
        // This also refuses the gettext keywords msgctxt, msgid_plural and msgstr[0]: a file with
        // contexts or plurals does not load.
        throw ParseError{"unsupported keyword '" + std::string(keyword) + "'"};
    }

private:
    enum class Field { None, Id, Str };

    void msgid(std::string id) {
        // Entries may follow each other without a blank line. A second msgid while the first still
        // lacks its msgstr is an error.
        if (field_ == Field::Str) commit();
        if (field_ == Field::Id) throw ParseError{"msgid without msgstr"};
        id_ = std::move(id);
        field_ = Field::Id;
    }

    void msgstr(std::string str) {
        // Also catches a second msgstr in the same entry, as field_ is Str by then.
        if (field_ != Field::Id) throw ParseError{"msgstr without msgid"};
        str_ = std::move(str);
        field_ = Field::Str;
    }

    void continuation(std::string_view line) {
        // Lines add to the open part without a separator: msgid "" followed by "Hello " and
        // "world" gives "Hello world". After a blank line there is no open part.
        if (field_ == Field::None) throw ParseError{"string outside an entry"};
        (field_ == Field::Id ? id_ : str_) += unquoted(line);
    }

    void commit() {
        if (field_ == Field::Id) throw ParseError{"msgid without msgstr"};
        if (field_ == Field::None) return;
        field_ = Field::None;
        // The entry with the empty msgid is the header, so it does not become a message.
        if (id_.empty()) return readHeader();
        // emplace does not overwrite, so a repeated term shows as a failed insert.
        if (!catalog_.messages.emplace(std::move(id_), std::move(str_)).second) throw ParseError{"term given twice"};
    }

    void readHeader() {
        std::string_view rest = str_;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view entry = rest.substr(0, end);
            // The check for npos is needed: npos + 1 wraps to 0, and the same text would be read
            // for ever.
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            const auto colon = entry.find(':');
            if (colon == std::string_view::npos) continue;
            // Split at the first colon, so a value may hold more of them: "Time: 10:30" gives
            // "10:30". A field given again replaces the earlier value.
            catalog_.header[std::string(trimmed(entry.substr(0, colon)))] =
                std::string(trimmed(entry.substr(colon + 1)));
        }
    }

    PoCatalog catalog_;
    Field field_ = Field::None;
    std::string id_;
    std::string str_;
};

}  // namespace

std::optional<PoCatalog> parsePo(std::string_view text, std::string_view origin) {
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first line's
    // keyword.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Parser parser;
    // Stays 0 until a line is read, so an encoding error is logged without a line number. An error
    // from finish() names the last line.
    int lineNumber = 0;
    try {
        if (!isValidUtf8(text)) throw ParseError{"the text is not UTF-8"};
        while (!text.empty()) {
            ++lineNumber;
            const auto end = text.find('\n');
            parser.line(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        }
        return parser.finish();
    } catch (const ParseError& e) {
        const std::string where = lineNumber > 0 ? ", line " + std::to_string(lineNumber) : std::string();
        Log::error("Translations in " + std::string(origin) + where + " refused: " + e.reason);
        return std::nullopt;
    }
}

}  // namespace engine
