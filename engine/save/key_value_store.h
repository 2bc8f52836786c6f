#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A small typed key-value store kept in one JSON file; the save store and the
// preference store are two of them, each with a file and a format name of its
// own. The file is read once, lazily, on the first access; after that the
// values live in memory. Every save or delete writes the whole store to disk at
// once and atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash leaves either the old or the new file, never a broken one.
//
// Problems never throw and never crash: a missing file reads as empty; an
// unreadable, corrupt or wrongly shaped file (another store's file included)
// reads as empty with one error in the log (the next save replaces it); a load
// of the wrong type returns the fallback with one error; a failed write is
// logged as an error and the value still holds in memory for the run.
//
// Not synchronised: use it from one thread (like the engine log).
class KeyValueStore {
public:
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The value under `key`, or `fallback` if the key is absent (silently) or
    // holds another type (with one error in the log).
    bool loadBool(std::string_view key, bool fallback);
    std::int32_t loadInt(std::string_view key, std::int32_t fallback);
    float loadFloat(std::string_view key, float fallback);
    std::string loadString(std::string_view key, std::string_view fallback);

    // Sets the value (replacing one of any type) and writes the store to disk.
    // A NaN or infinite float, or a key or string that is not valid UTF-8, is
    // refused with an error in the log and changes nothing.
    void saveBool(std::string_view key, bool value);
    void saveInt(std::string_view key, std::int32_t value);
    void saveFloat(std::string_view key, float value);
    void saveString(std::string_view key, std::string_view value);

    bool keyExists(std::string_view key);
    // Removes the key (if present) and writes the store to disk.
    void deleteKey(std::string_view key);
    // Removes every key and the file itself.
    void deleteStore();

    const std::filesystem::path& file() const { return file_; }

    // Points the process-wide default stores (SaveStore::standard() and the
    // others) at files of those names in `folder`, and drops what they had
    // cached, so that their next access reads the new files.
    static void setStandardDirectory(std::filesystem::path folder);
    // `$XDG_DATA_HOME/stormysea` if XDG_DATA_HOME is set and non-empty, else
    // `$HOME/.local/share/stormysea`.
    static std::filesystem::path defaultDirectory();

protected:
    // `formatName` is written in the file and checked on reading; `kind` names
    // the store in the log ("save store").
    KeyValueStore(std::filesystem::path file, std::string_view formatName, std::string_view kind);
    ~KeyValueStore() = default;

    // The default store of a class: `fileName` in the standard folder, made on
    // the first call and never destroyed, so that it can still be used while
    // the program's other statics are torn down and a reference to it never dangles.
    template <class Store>
    static Store& standardStore(std::string_view fileName) {
        static Store* const store = [&] {
            auto* made = new Store(standardDirectory() / fileName);
            adoptAsStandard(*made);
            return made;
        }();
        return *store;
    }

private:
    using Value = std::variant<bool, std::int32_t, float, std::string>;

    static std::filesystem::path standardDirectory();
    static void adoptAsStandard(KeyValueStore& store);

    std::string describe() const;
    void ensureLoaded();
    void readFile();
    void parse(const std::string& text);
    void repoint(std::filesystem::path file);
    const Value* find(std::string_view key, std::size_t wantedIndex);
    void store(std::string_view key, Value value);
    bool writeFile();

    std::filesystem::path file_;
    std::string formatName_;
    std::string kind_;
    bool loaded_ = false;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
