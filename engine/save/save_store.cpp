#include "engine/save/save_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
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

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file's shape:
//   { "format": "stormysea-save", "version": 1,
//     "values": { "<key>": { "type": "bool" | "int" | "float" | "string", "value": ... }, ... } }
// Floats are written as JSON numbers through double, whose shortest round-trip
// text converts back to the very same float.
constexpr const char* kFormatName = "stormysea-save";
constexpr std::int64_t kFormatVersion = 1;
// A save store is a few kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;
// Temporary files are `<file name><kTempMarker><pid>-<n>` beside the file.
constexpr std::string_view kTempMarker = ".tmp-";

// Indices match SaveStore::Value's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};

std::string describe(const fs::path& file) { return "Save store " + file.string(); }

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

fs::path folderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool isValidUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();  // the strict error handler throws on bad UTF-8
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// Writes all of `data`, retrying after interruptions and short writes.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the folder's entries (a rename, a removal) durable.
bool syncFolder(const fs::path& folder, int& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: the file system cannot sync folders
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}

struct StandardState {
    std::optional<fs::path> directory;
    std::unique_ptr<SaveStore> store;
};

StandardState& standardState() {
    // Never destroyed, so that the default store can still be used while the
    // program's other statics are torn down.
    static StandardState* state = new StandardState;
    return *state;
}

}  // namespace

SaveStore::SaveStore(fs::path file) : file_(std::move(file)) {}

// --- loading

void SaveStore::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    readFile();
    removeStaleTemporaries();
}

void SaveStore::readFile() {
    values_.clear();
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;  // first launch: nothing saved yet
        Log::error(describe(file_) + " could not be opened (" + errnoText(errno) + "); it reads as empty");
        return;
    }
    std::string text;
    char buffer[16384];
    int readError = 0;
    bool tooLarge = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            readError = errno;
            break;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileSize) {
            tooLarge = true;
            break;
        }
    }
    ::close(fd);
    if (readError != 0) {
        Log::error(describe(file_) + " could not be read (" + errnoText(readError) + "); it reads as empty");
        return;
    }
    if (tooLarge) {
        Log::error(describe(file_) + " is too large to be a save store; it reads as empty");
        return;
    }

    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto broken = [&](const std::string& why) {
        Log::error(describe(file_) + " is " + why + "; it reads as empty");
    };
    if (doc.is_discarded()) return broken("not valid JSON (truncated or corrupt)");
    if (!doc.is_object()) return broken("not a save store (not a JSON object)");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormatName)
        return broken("not a save store (no \"format\": \"" + std::string(kFormatName) + "\")");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return broken("not a save store (no format version)");
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() != static_cast<std::uint64_t>(kFormatVersion)
                                      : version->get<std::int64_t>() != kFormatVersion)
        return broken("of format version " + version->dump() + ", which this build does not read (it reads version " +
                      std::to_string(kFormatVersion) + ")");
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return broken("not a save store (no \"values\" object)");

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
        Log::error(describe(file_) + " has " + std::to_string(badEntries) + " malformed value" +
                   (badEntries == 1 ? "" : "s") + " (" + firstBad + "); " + (badEntries == 1 ? "it reads" : "they read") +
                   " as absent");
    }
}

// Removes temporary files left by a process that died while saving. Those of a
// live process (perhaps mid-save) are left alone. The load never reads them.
void SaveStore::removeStaleTemporaries() {
    const std::string prefix = file_.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    fs::directory_iterator it(folderOf(file_), ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(first, last, pid);
        if (error != std::errc() || end == last || *end != '-' || pid <= 0) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // that process still exists
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// --- values

const SaveStore::Value* SaveStore::find(std::string_view key, std::size_t wantedIndex) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.index() != wantedIndex) {
        Log::error(describe(file_) + ": key '" + std::string(key) + "' holds a " + kTypeNames[it->second.index()] +
                   ", not a " + kTypeNames[wantedIndex] + "; the default is used");
        return nullptr;
    }
    return &it->second;
}

bool SaveStore::loadBool(std::string_view key, bool fallback) {
    const Value* v = find(key, 0);
    return v != nullptr ? std::get<bool>(*v) : fallback;
}

std::int32_t SaveStore::loadInt(std::string_view key, std::int32_t fallback) {
    const Value* v = find(key, 1);
    return v != nullptr ? std::get<std::int32_t>(*v) : fallback;
}

float SaveStore::loadFloat(std::string_view key, float fallback) {
    const Value* v = find(key, 2);
    return v != nullptr ? std::get<float>(*v) : fallback;
}

std::string SaveStore::loadString(std::string_view key, std::string_view fallback) {
    const Value* v = find(key, 3);
    return v != nullptr ? std::get<std::string>(*v) : std::string(fallback);
}

void SaveStore::saveBool(std::string_view key, bool value) { store(key, value); }

void SaveStore::saveInt(std::string_view key, std::int32_t value) { store(key, value); }

void SaveStore::saveFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::error(describe(file_) + ": key '" + std::string(key) + "' was not saved: " +
                   (std::isnan(value) ? "NaN" : "an infinite value") + " cannot be stored");
        return;
    }
    store(key, value);
}

void SaveStore::saveString(std::string_view key, std::string_view value) {
    if (!isValidUtf8(value)) {
        Log::error(describe(file_) + ": key '" + std::string(key) + "' was not saved: its text is not valid UTF-8");
        return;
    }
    store(key, std::string(value));
}

void SaveStore::store(std::string_view key, Value value) {
    if (!isValidUtf8(key)) {
        Log::error(describe(file_) + ": a value was not saved: its key is not valid UTF-8");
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

bool SaveStore::keyExists(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

void SaveStore::deleteKey(std::string_view key) {
    ensureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    writeFile();
}

void SaveStore::deleteStore() {
    values_.clear();
    loaded_ = true;
    std::error_code ec;
    const bool removed = fs::remove(file_, ec);
    if (ec) {
        Log::error(describe(file_) + " could not be deleted (" + ec.message() + ")");
        return;
    }
    removeStaleTemporaries();
    int error = 0;
    if (removed && !syncFolder(folderOf(file_), error))
        Log::error(describe(file_) + ": its deletion may not be durable (folder sync failed: " + errnoText(error) + ")");
}

// --- writing

bool SaveStore::writeFile() {
    const auto fail = [&](const std::string& what) {
        Log::error(describe(file_) + " could not be written (" + what + "); the change holds only until the program ends");
        return false;
    };

    std::string text;
    try {
        json doc = {{"format", kFormatName}, {"version", kFormatVersion}, {"values", json::object()}};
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

    const fs::path folder = folderOf(file_);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail("creating the folder " + folder.string() + ": " + ec.message());

    static std::atomic<unsigned long> counter{0};
    const fs::path temp = folder / (file_.filename().string() + std::string(kTempMarker) + std::to_string(::getpid()) +
                                    "-" + std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating " + temp.string() + ": " + errnoText(errno));
    const auto abandon = [&](const std::string& step, int error) {
        ::unlink(temp.c_str());
        return fail(step + ": " + errnoText(error));
    };
    if (!writeAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        return abandon("writing", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("syncing", error);
    }
    if (::close(fd) != 0) return abandon("closing", errno);
    if (::rename(temp.c_str(), file_.c_str()) != 0) return abandon("renaming over the old file", errno);
    int error = 0;
    if (!syncFolder(folder, error)) return fail("syncing the folder " + folder.string() + ": " + errnoText(error));
    return true;
}

// --- the default store

SaveStore& SaveStore::standard() {
    StandardState& state = standardState();
    if (!state.store) {
        const fs::path folder = state.directory ? *state.directory : defaultDirectory();
        state.store = std::make_unique<SaveStore>(folder / "save.json");
    }
    return *state.store;
}

void SaveStore::setStandardDirectory(fs::path folder) {
    StandardState& state = standardState();
    if (state.store) {
        // Re-pointed rather than replaced, so that references to it stay valid.
        state.store->file_ = folder / "save.json";
        state.store->values_.clear();
        state.store->loaded_ = false;
    }
    state.directory = std::move(folder);
}

fs::path SaveStore::defaultDirectory() {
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
