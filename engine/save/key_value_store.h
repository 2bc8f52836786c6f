#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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
// Problems never throw and never crash, and never cost what is on disk:
// - a missing file reads as empty;
// - a file that cannot be read (no descriptors left, an I/O error, a FIFO or
//   folder in its place) leaves the store unloaded, with one error in the log:
//   changes are kept in memory and nothing is written over the file; the read
//   is tried again at each access, and once it works the changes go over what
//   it holds and are written;
// - a corrupt or wrongly shaped file (another store's file included) reads as
//   empty with one error in the log, and is moved aside to
//   `<file>.corrupt-<UTC time>` (the newest few kept) before the next save
//   writes a fresh one;
// - a load of the wrong type returns the fallback with one error;
// - a failed write is logged as an error and the value still holds in memory
//   for the run.
// A symbolic link at the file's path is followed: its target is read and
// replaced, and the link kept.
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

    // What became of the latest write (a save, a delete), for callers that must know.
    enum class WriteState {
        None,        // nothing written yet
        Durable,     // on disk
        NotDurable,  // on disk, but its folder could not be flushed
        Failed,      // the file is as it was; the change holds in memory
        Refused,     // the file could not be read or set aside, so it was not written over
    };
    WriteState lastWrite() const { return lastWrite_; }
    // Whether the file has been read (or found missing): false before the first
    // access and while it cannot be read.
    bool isLoaded() const { return state_ == State::Loaded || state_ == State::Corrupt; }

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
    using Values = std::map<std::string, Value, std::less<>>;
    enum class State {
        Unread,
        Loaded,
        Corrupt,     // read as empty or in part; the file is to be set aside before the next write
        Unreadable,  // the last read failed; values_ holds only the changes made since
    };

    static std::filesystem::path standardDirectory();
    static void adoptAsStandard(KeyValueStore& store);

    std::string describe() const;
    void ensureLoaded();
    void readFile();
    void cannotRead(const std::string& why);
    // False (with one error in the log) when anything in the file was wrong.
    bool parse(const std::string& text, Values& into);
    void repoint(std::filesystem::path file);
    const Value* find(std::string_view key, std::size_t wantedIndex);
    void store(std::string_view key, Value value);
    // Sets the value, or removes the key for nothing.
    void change(std::string_view key, std::optional<Value> value);
    void writeFile();
    std::string encode() const;
    void failWrite(const std::string& what);
    bool setCorruptFileAside();

    std::filesystem::path file_;
    std::string formatName_;
    std::string kind_;
    State state_ = State::Unread;
    bool reportedUnreadable_ = false;
    Values values_;
    // Changes made while the file could not be read (nothing for a removal).
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    WriteState lastWrite_ = WriteState::None;
};

}  // namespace engine
