/*
 * Keeps typed values in memory and mirrors them to one JSON file. Loads and saves go through
 * ensureLoaded(), which reads and parses the file unless that is already done; state_ then decides
 * what a write may do. A save checks its input, changes values_ and has writeFile() encode the
 * whole map, with lastWrite_ holding the outcome. A corrupt file is renamed aside before a write
 * replaces it, and while a file cannot be read, unsaved_ records the changes to lay over it later.
 * Default stores register in one process-wide list, through which they can be pointed at another
 * folder.
 */
#include "engine/save/key_value_store.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/save/atomic_file.h"
#include "engine/save/file_calls.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file's shape:
//   { "format": "<format name>", "version": 1,
//     "values": { "<key>": { "type": "bool" | "int" | "float" | "string", "value": ... }, ... } }
// Floats are written as JSON numbers through double, whose shortest round-trip
// text converts back to the very same float.
constexpr std::int64_t kFormatVersion = 1;
// A store is a few kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

// Kept copies of files that could not be parsed, the newest ones.
constexpr std::size_t kKeptCorruptCopies = 3;
// Used both to name a copy and to find the copies again, so a change here would leave copies under
// the old marker uncounted and never removed.
constexpr std::string_view kCorruptMarker = ".corrupt-";
constexpr const char* kReadsAsEmpty = "; it reads as empty, and the file is set aside before the next save";

// Indices match KeyValueStore::Value's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};

// Reads errno, so call it straight after the failed call, before anything else can overwrite the
// value.
std::string systemError() { return std::error_code(errno, std::generic_category()).message(); }

// "20270101T145713Z": UTC, so that the names sort by time.
std::string timeStamp(std::time_t when) {
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A set-aside copy's place in time: its stamp, then the number that tells
// apart those of the same second (none counts as 1).
using CopyOrder = std::pair<std::string, int>;

// The stamp holds no dash, so the first dash after the prefix starts the number:
// "save.json.corrupt-20270101T145713Z-2" gives {"20270101T145713Z", 2}, and without the "-2" the
// number is 1. Comparing the number as an int puts 10 after 2, which comparing names as text would
// not.
CopyOrder orderOf(const std::string& copyName, std::size_t prefixSize) {
    const auto dash = copyName.find('-', prefixSize);
    const int number = dash == std::string::npos ? 1 : std::atoi(copyName.c_str() + dash + 1);
    return {copyName.substr(prefixSize, dash == std::string::npos ? dash : dash - prefixSize), number};
}

// The set-aside copies of `target`, oldest first.
std::vector<std::pair<CopyOrder, fs::path>> corruptCopiesOf(const fs::path& target) {
    const std::string prefix = target.filename().string() + std::string(kCorruptMarker);
    std::vector<std::pair<CopyOrder, fs::path>> copies;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
    // ends, and the copies found so far are returned.
    for (fs::directory_iterator it(folderOf(target), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix)) copies.emplace_back(orderOf(name, prefix.size()), it->path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// A name for the next copy, after every copy there.
fs::path nextCorruptCopy(const fs::path& target, const std::string& stamp) {
    const auto copies = corruptCopiesOf(target);
    const fs::path stem = target.string() + std::string(kCorruptMarker) + stamp;
    if (copies.empty() || copies.back().first.first < stamp) return stem;
    return stem.string() + "-" + std::to_string(copies.back().first.second + 1);
}

void removeOldCorruptCopies(const fs::path& target) {
    const auto copies = corruptCopiesOf(target);
    // The list is oldest first, so the front goes: with 5 copies, i = 0 and 1 are removed and the
    // last 3 stay. The sum on the left avoids the unsigned wrap that size() - 3 would have with
    // fewer than 3 copies.
    for (std::size_t i = 0; i + kKeptCorruptCopies < copies.size(); ++i) fileCalls().unlink(copies[i].second.c_str());
}

// The directory stays empty until setStandardDirectory() is called, and defaultDirectory() is used
// until then. The store pointers are never taken off the list, so a registered store must live as
// long as the process.
struct StandardState {
    std::optional<fs::path> directory;
    std::vector<KeyValueStore*> stores;
};

StandardState& standardState() {
    // Never destroyed, like the default stores it lists.
    static StandardState* state = new StandardState;
    return *state;
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file, std::string_view formatName, std::string_view kind)
    : file_(std::move(file)), formatName_(formatName), kind_(kind) {}

// Gives "Save store <path>" for the kind "save store", to begin a log line. The cast to unsigned
// char matters because toupper() is undefined for negative char values.
std::string KeyValueStore::describe() const {
    std::string text = kind_ + " " + file_.string();
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// --- loading

void KeyValueStore::ensureLoaded() {
    // Unread and Unreadable both pass this test, which is how a failed read is tried again at the
    // next access. A Corrupt file counts as loaded and is not parsed again.
    if (isLoaded()) return;
    readFile();
    if (!isLoaded()) return;
    removeStaleTemporaries(file_);
    if (unsaved_.empty()) return;
    // Changes made while the file could not be read go over what it holds.
    for (auto& [key, value] : unsaved_) {
        if (value)
            values_.insert_or_assign(key, std::move(*value));
        else
            values_.erase(key);
    }
    // The changes are part of values_ by now, so they outlast a failure of the write below, and
    // the next save writes them again.
    unsaved_.clear();
    writeFile();
}

void KeyValueStore::readFile() {
    const FileContent content = readWholeFile(file_, kMaxFileSize);
    Values fromFile;
    switch (content.status) {
        // A false result does not mean that nothing was read: parse() may have filled fromFile
        // with the entries that were sound, and they are kept.
        case FileContent::Status::Read: state_ = parse(content.data, fromFile) ? State::Loaded : State::Corrupt; break;
        case FileContent::Status::Missing:
            state_ = State::Loaded;  // first launch: nothing saved yet
            break;
        case FileContent::Status::TooLarge:
            Log::error(describe() + " is too large to be a " + kind_ + kReadsAsEmpty);
            state_ = State::Corrupt;
            break;
        // The three failures return before values_ is replaced, so the changes made in memory
        // since the first failed read stay visible to loads.
        case FileContent::Status::CannotOpen: return cannotRead("could not be opened (" + content.error + ")");
        case FileContent::Status::CannotRead: return cannotRead("could not be read (" + content.error + ")");
        case FileContent::Status::NotRegular: return cannotRead("is " + content.error);
    }
    // Replaces everything in values_, including changes made while the file was unreadable.
    // ensureLoaded() puts those back from unsaved_, which is why they are recorded twice.
    values_ = std::move(fromFile);
    if (reportedUnreadable_) Log::info(describe() + " can be read again");
    reportedUnreadable_ = false;
}

void KeyValueStore::cannotRead(const std::string& why) {
    state_ = State::Unreadable;
    if (reportedUnreadable_) return;  // one line for a run of failed tries
    reportedUnreadable_ = true;
    Log::error(describe() + " " + why +
               "; nothing is written over it until it can be read, and changes are kept in memory meanwhile");
}

bool KeyValueStore::parse(const std::string& text, Values& into) {
    // With exceptions off, bad JSON comes back as a discarded value, which is tested for below.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto broken = [&](const std::string& why) {
        Log::error(describe() + " is " + why + kReadsAsEmpty);
        return false;
    };
    const std::string notOurs = "not a " + kind_;
    if (doc.is_discarded()) return broken("not valid JSON (truncated or corrupt)");
    if (!doc.is_object()) return broken(notOurs + " (not a JSON object)");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != formatName_)
        return broken(notOurs + " (no \"format\": \"" + formatName_ + "\")");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return broken(notOurs + " (no format version)");
    // The parser holds 1 as unsigned and -1 as signed, so each is compared in its own type and a
    // huge unsigned number is never squeezed into int64. A version written as 1.0 is a float and
    // was turned away above.
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() != static_cast<std::uint64_t>(kFormatVersion)
                                      : version->get<std::int64_t>() != kFormatVersion)
        return broken("of format version " + version->dump() + ", which this build does not read (it reads version " +
                      std::to_string(kFormatVersion) + ")");
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return broken(notOurs + " (no \"values\" object)");

    // A malformed entry is dropped and the others kept; all such entries make
    // up a single log line.
    int badEntries = 0;
    std::string firstBad;
    for (const auto& [key, entry] : values->items()) {
        std::optional<Value> value;
        std::string why;
        // The iterators are equal to end() when the entry is no object or lacks the field; the
        // test below must come before either is dereferenced.
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        const auto raw = entry.is_object() ? entry.find("value") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string() || raw == entry.end()) {
            why = "is not a {\"type\", \"value\"} object";
        } else {
            const std::string& typeName = type->get_ref<const std::string&>();
            if (typeName == "bool") {
                if (raw->is_boolean()) value = raw->get<bool>();
            } else if (typeName == "int") {
                // The range is checked in 64 bits before narrowing: 2147483647 is accepted, while
                // 2147483648 leaves the value unset and counts as malformed instead of turning
                // into another number.
                if (raw->is_number_unsigned()) {
                    const auto u = raw->get<std::uint64_t>();
                    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                        value = static_cast<std::int32_t>(u);
                } else if (raw->is_number_integer()) {
                    const auto i = raw->get<std::int64_t>();
                    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                        value = static_cast<std::int32_t>(i);
                }
            } else if (typeName == "float") {
                // Any JSON number will do, so a plain 3 reads as 3.0f. The limit comes before the
                // cast because converting a double beyond float's range, such as 1e39, is
                // undefined.
                if (raw->is_number()) {
                    const double d = raw->get<double>();
                    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX)) value = static_cast<float>(d);
                }
            } else if (typeName == "string") {
                if (raw->is_string()) value = raw->get<std::string>();
            } else {
                why = "has the unknown type \"" + typeName + "\"";
            }
            // Reached with an empty reason only when the type was known but the value did not fit
            // it; an unknown type keeps its own message.
            if (!value && why.empty()) why = "has a value that is not a valid " + typeName;
        }
        if (value) {
            into.emplace(key, std::move(*value));
        } else {
            if (badEntries++ == 0) firstBad = "key '" + key + "' " + why;
        }
    }
    if (badEntries > 0) {
        Log::error(describe() + " has " + std::to_string(badEntries) + " malformed value" +
                   (badEntries == 1 ? "" : "s") + " (" + firstBad + "); " +
                   (badEntries == 1 ? "it reads" : "they read") +
                   " as absent, and the file is set aside before the next save");
    }
    // One bad entry among three still loads the other two, yet returns false. The store is then
    // Corrupt, so the original file, bad entry included, is moved aside before a save writes only
    // what was understood.
    return badEntries == 0;
}

// Pending changes in unsaved_ belong to the old file and are dropped rather than merged into the
// new one. Nothing is read here; Unread leaves that to the next access.
void KeyValueStore::repoint(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    unsaved_.clear();
    state_ = State::Unread;
    reportedUnreadable_ = false;
}

// --- values

const KeyValueStore::Value* KeyValueStore::find(std::string_view key, std::size_t wantedIndex) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    // Types must match exactly, with no conversion: a key saved with saveInt() and asked for with
    // loadFloat() gives the fallback.
    if (it->second.index() != wantedIndex) {
        Log::error(describe() + ": key '" + std::string(key) + "' holds a " + kTypeNames[it->second.index()] +
                   ", not a " + kTypeNames[wantedIndex] + "; the default is used");
        return nullptr;
    }
    return &it->second;
}

// The index given to find() here and in the three loads below must be the position of that type in
// Value. If the two disagreed, std::get would throw.
bool KeyValueStore::loadBool(std::string_view key, bool fallback) {
    const Value* v = find(key, 0);
    return v != nullptr ? std::get<bool>(*v) : fallback;
}

std::int32_t KeyValueStore::loadInt(std::string_view key, std::int32_t fallback) {
    const Value* v = find(key, 1);
    return v != nullptr ? std::get<std::int32_t>(*v) : fallback;
}

float KeyValueStore::loadFloat(std::string_view key, float fallback) {
    const Value* v = find(key, 2);
    return v != nullptr ? std::get<float>(*v) : fallback;
}

std::string KeyValueStore::loadString(std::string_view key, std::string_view fallback) {
    const Value* v = find(key, 3);
    return v != nullptr ? std::get<std::string>(*v) : std::string(fallback);
}

void KeyValueStore::saveBool(std::string_view key, bool value) { store(key, value); }

void KeyValueStore::saveInt(std::string_view key, std::int32_t value) { store(key, value); }

void KeyValueStore::saveFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, and the library writes them as null. The next read would find a
    // malformed float and treat the file as corrupt.
    if (!std::isfinite(value)) {
        Log::error(describe() + ": key '" + std::string(key) +
                   "' was not saved: " + (std::isnan(value) ? "NaN" : "an infinite value") + " cannot be stored");
        return;
    }
    store(key, value);
}

void KeyValueStore::saveString(std::string_view key, std::string_view value) {
    // dump() throws on invalid UTF-8, so a single bad string kept in values_ would make every
    // later write of the whole store fail.
    if (!isValidUtf8(value)) {
        Log::error(describe() + ": key '" + std::string(key) + "' was not saved: its text is not valid UTF-8");
        return;
    }
    // Value has no string_view alternative, and the caller's text may not outlive the call, so the
    // store takes a copy of its own.
    store(key, std::string(value));
}

void KeyValueStore::store(std::string_view key, Value value) {
    if (!isValidUtf8(key)) {
        Log::error(describe() + ": a value was not saved: its key is not valid UTF-8");
        return;
    }
    // Loading must come before the change: a first read replaces values_ and would wipe out a
    // value put there earlier, and change() needs to know whether the file is readable.
    ensureLoaded();
    change(key, std::move(value));
    writeFile();
}

void KeyValueStore::change(std::string_view key, std::optional<Value> value) {
    // Recorded before the value is moved from below. The latest change to a key wins: a save
    // followed by a removal leaves an empty optional, which later erases the key from what the
    // file holds.
    if (state_ == State::Unreadable) unsaved_.insert_or_assign(std::string(key), value);
    if (value) {
        const auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), std::move(*value));
        else
            it->second = std::move(*value);
    } else if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

// A key of any type counts, while a malformed entry counts as absent. While the file cannot be
// read, only keys saved in the meantime are found.
bool KeyValueStore::keyExists(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    ensureLoaded();
    if (values_.find(key) == values_.end()) return;
    change(key, std::nullopt);
    writeFile();
}

void KeyValueStore::deleteStore() {
    // A file that could not be parsed is kept aside even now: it may hold what the player wants back.
    if (state_ == State::Corrupt) setCorruptFileAside();
    values_.clear();
    unsaved_.clear();
    // Loaded rather than Unread, so that the store stays empty for this run even if the unlink
    // below fails; Unread would bring the old values back at the next access.
    state_ = State::Loaded;
    reportedUnreadable_ = false;
    const auto target = resolveLinks(file_);
    if (!target) return failWrite("its path is a loop of symbolic links");
    if (fileCalls().unlink(target->c_str()) != 0) {
        if (errno != ENOENT) return failWrite("deleting: " + systemError());
        lastWrite_ = WriteState::Durable;  // nothing was there
        return;
    }
    removeStaleTemporaries(file_);
    // Removing a name changes the folder, so it is the folder that must be flushed, and the one
    // holding the link's target rather than the link.
    const auto failure = syncFolder(folderOf(*target));
    lastWrite_ = failure ? WriteState::NotDurable : WriteState::Durable;
    if (failure)
        Log::info(describe() + " was deleted, but flushing its folder failed (" + *failure +
                  "); a power cut now could bring it back");
}

// --- writing

void KeyValueStore::failWrite(const std::string& what) {
    lastWrite_ = WriteState::Failed;
    Log::error(describe() + " could not be written (" + what + "); the change holds only until the program ends");
}

bool KeyValueStore::setCorruptFileAside() {
    const auto target = resolveLinks(file_);
    if (!target) return false;
    // The copy's name extends the target's own path, so the rename stays within one folder and
    // moves the file without copying its contents.
    const fs::path aside = nextCorruptCopy(*target, timeStamp(fileCalls().now()));
    if (fileCalls().rename(target->c_str(), aside.c_str()) != 0 && errno != ENOENT) {
        Log::error(describe() + " could not be set aside (" + systemError() +
                   "); it is kept as it is, and the change holds only until the program ends");
        return false;
    }
    // From here on writes go straight to the file, with no second move. If the program stops
    // before the fresh file is written, the path is simply missing and reads as empty at the next
    // start.
    state_ = State::Loaded;
    Log::info(describe() + ": the corrupt file was moved to " + aside.string());
    removeOldCorruptCopies(*target);
    return true;
}

void KeyValueStore::writeFile() {
    if (state_ == State::Unreadable) {
        lastWrite_ = WriteState::Refused;  // already said, once, when the read failed
        return;
    }
    // When the move fails the state stays Corrupt, so the next save tries it again, and the file
    // is not written over meanwhile.
    if (state_ == State::Corrupt && !setCorruptFileAside()) {
        lastWrite_ = WriteState::Refused;
        return;
    }
    std::string text;
    // Encoding finishes before the file is touched, so an exception here costs only this write. It
    // is caught because problems must not throw out of a save.
    try {
        text = encode();
    } catch (const std::exception& e) {
        return failWrite(std::string("encoding: ") + e.what());
    }
    const WriteResult result = writeFileAtomically(file_, text);
    switch (result.status) {
        case WriteResult::Status::Durable: lastWrite_ = WriteState::Durable; return;
        case WriteResult::Status::NotDurable:
            lastWrite_ = WriteState::NotDurable;
            return Log::info(describe() + " was saved, but flushing its folder failed (" + result.error +
                             "); a power cut now could bring back the previous save");
        case WriteResult::Status::Failed: return failWrite(result.error);
    }
}

std::string KeyValueStore::encode() const {
    // The nested braces become a JSON object because each inner pair starts with a string.
    json doc = {{"format", formatName_}, {"version", kFormatVersion}, {"values", json::object()}};
    json& values = doc["values"];
    // Both this map and the JSON object are sorted by key, so equal contents give the same text
    // whatever the order of the saves.
    for (const auto& [key, value] : values_) {
        const std::size_t index = value.index();
        json entry = {{"type", kTypeNames[index]}};
        std::visit(
            [&](const auto& v) {
                // The widening is exact: 0.1f becomes 0.10000000149011612, and casting that back
                // in parse() gives the same float.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    entry["value"] = static_cast<double>(v);
                else
                    entry["value"] = v;
            },
            value);
        values[key] = std::move(entry);
    }
    return doc.dump(2) + '\n';
}

// --- the default stores

fs::path KeyValueStore::standardDirectory() {
    const StandardState& state = standardState();
    return state.directory ? *state.directory : defaultDirectory();
}

// Called once for each default store, when standardStore() first makes it. A store built directly
// is not listed and is not moved by setStandardDirectory().
void KeyValueStore::adoptAsStandard(KeyValueStore& store) { standardState().stores.push_back(&store); }

void KeyValueStore::setStandardDirectory(fs::path folder) {
    // Listed stores are moved now, and those made later pick up the folder through
    // standardDirectory(). The move from `folder` comes last because the loop still needs it.
    StandardState& state = standardState();
    // Re-pointed rather than replaced, so that references to them stay valid.
    for (KeyValueStore* store : state.stores) store->repoint(folder / store->file_.filename());
    state.directory = std::move(folder);
}

fs::path KeyValueStore::defaultDirectory() {
    fs::path dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        dataDir = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dataDir = fs::path(home) / ".local" / "share";
    } else {
        // No HOME: the account's home from the user database, else the working folder.
        std::vector<char> buffer(16384);
        // getpwuid_r() puts the strings in `buffer`, and pw_dir points into it, so the path is
        // built while the buffer is alive. A return of 0 with `found` still null means that the
        // user has no entry.
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && *found->pw_dir != '\0')
            dataDir = fs::path(found->pw_dir) / ".local" / "share";
        else
            dataDir = fs::path(".local") / "share";
    }
    return dataDir / "stormysea";
}

}  // namespace engine
