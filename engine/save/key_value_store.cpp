#include "engine/save/key_value_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/save/atomic_file.h"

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

// Indices match KeyValueStore::Value's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};

bool isValidUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();  // the strict error handler throws on bad UTF-8
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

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

std::string KeyValueStore::describe() const {
    std::string text = kind_ + " " + file_.string();
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// --- loading

void KeyValueStore::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    readFile();
    removeStaleTemporaries(file_);
}

void KeyValueStore::readFile() {
    values_.clear();
    const FileContent content = readWholeFile(file_, kMaxFileSize);
    switch (content.status) {
        case FileContent::Status::Read:
            return parse(content.data);
        case FileContent::Status::Missing:
            return;  // first launch: nothing saved yet
        case FileContent::Status::CannotOpen:
            return Log::error(describe() + " could not be opened (" + content.error + "); it reads as empty");
        case FileContent::Status::CannotRead:
            return Log::error(describe() + " could not be read (" + content.error + "); it reads as empty");
        case FileContent::Status::TooLarge:
            return Log::error(describe() + " is too large to be a " + kind_ + "; it reads as empty");
    }
}

void KeyValueStore::parse(const std::string& text) {
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto broken = [&](const std::string& why) { Log::error(describe() + " is " + why + "; it reads as empty"); };
    const std::string notOurs = "not a " + kind_;
    if (doc.is_discarded()) return broken("not valid JSON (truncated or corrupt)");
    if (!doc.is_object()) return broken(notOurs + " (not a JSON object)");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != formatName_)
        return broken(notOurs + " (no \"format\": \"" + formatName_ + "\")");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return broken(notOurs + " (no format version)");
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
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        const auto raw = entry.is_object() ? entry.find("value") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string() || raw == entry.end()) {
            why = "is not a {\"type\", \"value\"} object";
        } else {
            const std::string& typeName = type->get_ref<const std::string&>();
            if (typeName == "bool") {
                if (raw->is_boolean()) value = raw->get<bool>();
            } else if (typeName == "int") {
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
                if (raw->is_number()) {
                    const double d = raw->get<double>();
                    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX))
                        value = static_cast<float>(d);
                }
            } else if (typeName == "string") {
                if (raw->is_string()) value = raw->get<std::string>();
            } else {
                why = "has the unknown type \"" + typeName + "\"";
            }
            if (!value && why.empty()) why = "has a value that is not a valid " + typeName;
        }
        if (value) {
            values_.emplace(key, std::move(*value));
        } else {
            if (badEntries++ == 0) firstBad = "key '" + key + "' " + why;
        }
    }
    if (badEntries > 0) {
        Log::error(describe() + " has " + std::to_string(badEntries) + " malformed value" +
                   (badEntries == 1 ? "" : "s") + " (" + firstBad + "); " + (badEntries == 1 ? "it reads" : "they read") +
                   " as absent");
    }
}

void KeyValueStore::repoint(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    loaded_ = false;
}

// --- values

const KeyValueStore::Value* KeyValueStore::find(std::string_view key, std::size_t wantedIndex) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.index() != wantedIndex) {
        Log::error(describe() + ": key '" + std::string(key) + "' holds a " + kTypeNames[it->second.index()] +
                   ", not a " + kTypeNames[wantedIndex] + "; the default is used");
        return nullptr;
    }
    return &it->second;
}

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
    if (!std::isfinite(value)) {
        Log::error(describe() + ": key '" + std::string(key) + "' was not saved: " +
                   (std::isnan(value) ? "NaN" : "an infinite value") + " cannot be stored");
        return;
    }
    store(key, value);
}

void KeyValueStore::saveString(std::string_view key, std::string_view value) {
    if (!isValidUtf8(value)) {
        Log::error(describe() + ": key '" + std::string(key) + "' was not saved: its text is not valid UTF-8");
        return;
    }
    store(key, std::string(value));
}

void KeyValueStore::store(std::string_view key, Value value) {
    if (!isValidUtf8(key)) {
        Log::error(describe() + ": a value was not saved: its key is not valid UTF-8");
        return;
    }
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    writeFile();
}

bool KeyValueStore::keyExists(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    writeFile();
}

void KeyValueStore::deleteStore() {
    values_.clear();
    loaded_ = true;
    std::error_code ec;
    const bool removed = fs::remove(file_, ec);
    if (ec) {
        Log::error(describe() + " could not be deleted (" + ec.message() + ")");
        return;
    }
    removeStaleTemporaries(file_);
    if (!removed) return;
    if (const auto failure = syncFolder(folderOf(file_)))
        Log::error(describe() + ": its deletion may not be durable (folder sync failed: " + *failure + ")");
}

// --- writing

bool KeyValueStore::writeFile() {
    const auto fail = [&](const std::string& what) {
        Log::error(describe() + " could not be written (" + what + "); the change holds only until the program ends");
        return false;
    };

    std::string text;
    try {
        json doc = {{"format", formatName_}, {"version", kFormatVersion}, {"values", json::object()}};
        json& values = doc["values"];
        for (const auto& [key, value] : values_) {
            const std::size_t index = value.index();
            json entry = {{"type", kTypeNames[index]}};
            std::visit(
                [&](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                        entry["value"] = static_cast<double>(v);
                    else
                        entry["value"] = v;
                },
                value);
            values[key] = std::move(entry);
        }
        text = doc.dump(2);
        text += '\n';
    } catch (const std::exception& e) {
        return fail(std::string("encoding: ") + e.what());
    }
    if (const auto failure = writeFileAtomically(file_, text)) return fail(*failure);
    return true;
}

// --- the default stores

fs::path KeyValueStore::standardDirectory() {
    const StandardState& state = standardState();
    return state.directory ? *state.directory : defaultDirectory();
}

void KeyValueStore::adoptAsStandard(KeyValueStore& store) { standardState().stores.push_back(&store); }

void KeyValueStore::setStandardDirectory(fs::path folder) {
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
