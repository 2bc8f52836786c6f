/*
 * Checks SaveStore's behaviour through its public calls and through the file it leaves: round
 * trips, defaults, wrong types, broken files, deletion, caching and the standard location. Because
 * a store answers from memory after its first access, a test that is about the disk opens a second
 * store on the same path or reads the text directly. The log is checked as closely as the values:
 * ordinary use must leave it empty, and a problem must give a set number of lines. Tests therefore
 * clear it before the step they are about.
 */
#include "engine/save/save_store.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "support/save_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::SaveStore;
using namespace save_test;

// Sets an environment variable for a scope and restores it after.
class EnvGuard {
public:
    // The old value is copied at once, because a later setenv may invalidate what getenv returned.
    // The name is kept as a pointer and must outlive the guard; the callers pass literals.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) old_ = value;
    }
    // An empty value and no value at all are different states, so a variable that was not set is
    // removed again instead of being set to "".
    ~EnvGuard() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after something else had changed
    // it.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void set(const char* value) { ::setenv(name_, value, 1); }
    void unset() { ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using SaveStoreTest = save_test::SaveFolderTest;

TEST_F(SaveStoreTest, EveryTypeRoundTripsThroughAFreshStoreOnTheSameFile) {
    // Values that a careless number format would damage: negative zero, thirds, the smallest and
    // largest magnitudes, and the float next to 1. 16777217 has no float of its own and is already
    // 16777216 before it is saved.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       -2.5f,
                                       3.14159265f,
                                       FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       FLT_MAX,
                                       -FLT_MAX,
                                       std::nextafter(1.0f, 2.0f),
                                       16777217.0f,
                                       1e-30f,
                                       123456.789f};
    // The text with a NUL inside is built with its length, 10, since a plain literal would end at
    // the NUL. The one after it has UTF-8 sequences of two, three and four bytes.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "quotes \" and \\ backslash\n\ttabs",
                                              std::string("nul\0inside", 10),
                                              "\xC3\x89lan \xE2\x98\x82 \xF0\x9F\x8C\x8A",
                                              std::string(10000, 'x')};
    {
        SaveStore store(file());
        store.saveBool("yes", true);
        store.saveBool("no", false);
        store.saveInt("zero", 0);
        store.saveInt("negative", -1);
        store.saveInt("min", std::numeric_limits<std::int32_t>::min());
        store.saveInt("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < floats.size(); ++i) store.saveFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) store.saveString("string" + std::to_string(i), strings[i]);
        // The empty string is a key like others.
        store.saveString("", "empty key");
    }
    SaveStore store(file());
    EXPECT_TRUE(store.loadBool("yes", false));
    EXPECT_FALSE(store.loadBool("no", true));
    EXPECT_EQ(store.loadInt("zero", 5), 0);
    EXPECT_EQ(store.loadInt("negative", 5), -1);
    EXPECT_EQ(store.loadInt("min", 5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.loadInt("max", 5), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float loaded = store.loadFloat("float" + std::to_string(i), 99.0f);
        // Compares the bits, because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i << ": saved " << floats[i] << ", loaded " << loaded;
    }
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store.loadString("string" + std::to_string(i), "fallback"), strings[i]) << "string " << i;
    EXPECT_EQ(store.loadString("", "fallback"), "empty key");
    EXPECT_TRUE(Log::entries().empty());
    EXPECT_EQ(temporariesOf(file()), 0);
}

TEST_F(SaveStoreTest, TheFileRecordsEachValueWithItsTypeAndAFormatVersion) {
    SaveStore store(file());
    store.saveInt("lives", 3);
    store.saveBool("sound", true);
    // Pins the whole text, including the two-space indent, the alphabetical order of the names and
    // the final newline, so a change to the layout shows up here.
    EXPECT_EQ(readText(file()), R"({
  "format": "stormysea-save",
  "values": {
    "lives": {
      "type": "int",
      "value": 3
    },
    "sound": {
      "type": "bool",
      "value": true
    }
  },
  "version": 1
}
)");
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheDefaultSilently) {
    SaveStore store(file());
    EXPECT_TRUE(store.loadBool("missing", true));
    EXPECT_EQ(store.loadInt("missing", 17), 17);
    EXPECT_EQ(store.loadFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.loadString("missing", "hello"), "hello");
    EXPECT_FALSE(store.keyExists("missing"));
    EXPECT_TRUE(Log::entries().empty());  // a missing file is a first launch, not a problem
    EXPECT_FALSE(fs::exists(file()));     // loading writes nothing

    store.saveInt("present", 1);
    EXPECT_EQ(store.loadString("other", "still default"), "still default");
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SaveStoreTest, AWrongTypeGivesTheFallbackWithOneLogLine) {
    {
        SaveStore writer(file());
        writer.saveBool("flag", true);
        writer.saveString("name", "Ada");
    }
    SaveStore store(file());
    // A stored true is not turned into 1: the types have to match, or the caller's fallback is
    // returned.
    EXPECT_EQ(store.loadInt("flag", 7), 7);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(Log::entries().size(), 1u);
    Log::clear();
    EXPECT_EQ(store.loadFloat("flag", 1.5f), 1.5f);
    EXPECT_EQ(errorCount(), 1);
    Log::clear();
    EXPECT_EQ(store.loadString("flag", "fallback"), "fallback");
    EXPECT_EQ(errorCount(), 1);
    Log::clear();
    EXPECT_FALSE(store.loadBool("name", false));
    EXPECT_EQ(errorCount(), 1);
    Log::clear();
    // The stored values are untouched.
    EXPECT_TRUE(store.loadBool("flag", false));
    EXPECT_EQ(store.loadString("name", ""), "Ada");
    EXPECT_TRUE(store.keyExists("flag"));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SaveStoreTest, ASaveReplacesAValueOfAnotherType) {
    SaveStore store(file());
    store.saveInt("k", 1);
    store.saveString("k", "now text");
    // The key has one entry whatever its type, so the new text leaves no trace of the int.
    SaveStore fresh(file());
    EXPECT_EQ(fresh.loadString("k", ""), "now text");
    EXPECT_TRUE(Log::entries().empty());
}

// Wraps entries, given as JSON text without outer braces, in a version 1 file. The result is only
// as valid as the entries: in the truncated case below, the closing braces fall inside a string
// that never ends.
std::string wellFormed(const std::string& values) {
    return R"({"format": "stormysea-save", "version": 1, "values": {)" + values + "}}";
}

// One damaged file and how much of it must survive.
struct BrokenFile {
    const char* name;
    std::string content;
    bool keepsTheGoodKey;  // a file with one bad entry still yields its good ones
};

TEST_F(SaveStoreTest, ABrokenFileReadsAsEmptyWithOneLogLineAndTheNextSaveRepairsIt) {
    const std::string goodKey = R"("good": {"type": "int", "value": 5})";
    // Damage to the document as a whole, such as bad JSON, a wrong shape or an unknown version,
    // loses all keys. A bad entry loses just itself: 3000000000 is above the int32 limit of
    // 2147483647, and 1e300 is far above FLT_MAX, about 3.4e38. The garbage bytes include a NUL,
    // hence the explicit length.
    const std::vector<BrokenFile> cases = {
        {"empty file", "", false},
        {"truncated JSON", wellFormed(goodKey + R"(, "k": {"type": "int", "val)"), false},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe garbage", 19), false},
        {"invalid UTF-8 inside a string", wellFormed(goodKey + ", \"k\": {\"type\": \"string\", \"value\": \"\xff\"}"),
         false},
        {"a JSON array", "[1, 2, 3]", false},
        {"a JSON string", "\"save\"", false},
        {"an object of another shape", R"({"good": 5, "k": true})", false},
        {"no format version", R"({"format": "stormysea-save", "values": {"good": {"type": "int", "value": 5}}})",
         false},
        {"an unknown format version", R"({"format": "stormysea-save", "version": 99, "values": {}})", false},
        {"values not an object", R"({"format": "stormysea-save", "version": 1, "values": [1]})", false},
        {"a value with an unknown type", wellFormed(goodKey + R"(, "k": {"type": "vector3", "value": [1, 2, 3]})"),
         true},
        {"a value that does not match its type", wellFormed(goodKey + R"(, "k": {"type": "int", "value": "seven"})"),
         true},
        {"an int out of range", wellFormed(goodKey + R"(, "k": {"type": "int", "value": 3000000000})"), true},
        {"a float out of range", wellFormed(goodKey + R"(, "k": {"type": "float", "value": 1e300})"), true},
        {"an entry that is not an object", wellFormed(goodKey + R"(, "k": 12)"), true},
        {"two bad entries", wellFormed(goodKey + R"(, "k": 12, "z": {"type": "quat", "value": 0})"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(file(), c.content);
        Log::clear();
        {
            SaveStore store(file());
            EXPECT_EQ(store.loadInt("k", 42), 42);
            // "z" is bad in the last case and absent in the others; both must give the default.
            EXPECT_EQ(store.loadString("z", "z default"), "z default");
            EXPECT_EQ(store.loadInt("good", 0), c.keepsTheGoodKey ? 5 : 0);
            EXPECT_FALSE(store.keyExists("k"));
            EXPECT_EQ(errorCount(), 1);
            // One line for the file, even when two of its entries are bad and several loads come
            // across them.
            EXPECT_EQ(Log::entries().size(), 1u);

            store.saveInt("after", 1);
            EXPECT_EQ(store.lastWrite(), SaveStore::WriteState::Durable);
            // The save first moves the broken file aside, byte for byte, and says where.
            EXPECT_EQ(errorCount(), 1);
            // An assertion, since the second entry is read on the next line.
            ASSERT_EQ(Log::entries().size(), 2u);
            const std::string& moved = Log::entries()[1].text;
            // " moved to " is 10 characters long, so this takes the path, which runs to the end of
            // the message.
            const std::string aside = moved.substr(moved.find(" moved to ") + 10);
            EXPECT_TRUE(aside.starts_with(file().string() + ".corrupt-")) << moved;
            EXPECT_EQ(readText(aside), c.content);
        }
        Log::clear();
        SaveStore fresh(file());
        EXPECT_EQ(fresh.loadInt("after", 0), 1);
        // Good entries rescued from a damaged file are written out again by the save, not merely
        // kept in memory.
        EXPECT_EQ(fresh.loadInt("good", 0), c.keepsTheGoodKey ? 5 : 0);
        EXPECT_TRUE(Log::entries().empty());
        fs::remove(file());
    }
}

TEST_F(SaveStoreTest, EveryTruncationOfAGoodFileReadsAsEmptyWithOneLogLine) {
    {
        SaveStore store(file());
        store.saveBool("b", true);
        store.saveInt("i", -12345);
        store.saveFloat("f", 0.75f);
        store.saveString("s", "text");
    }
    const std::string good = readText(file());
    // The file ends in a brace and a newline. Without the newline alone it would still be complete
    // JSON, so the loop below stops one character earlier.
    ASSERT_EQ(good.back(), '\n');
    // Every strict prefix that still lacks the closing brace.
    for (std::size_t length = 0; length + 1 < good.size(); ++length) {
        // Runs from the empty file up to everything but the last two characters.
        SCOPED_TRACE("length " + std::to_string(length));
        writeText(file(), good.substr(0, length));
        Log::clear();
        SaveStore store(file());
        EXPECT_FALSE(store.keyExists("b"));
        EXPECT_EQ(store.loadInt("i", 9), 9);
        EXPECT_EQ(errorCount(), 1);
    }
}

TEST_F(SaveStoreTest, DeleteStoreRemovesEveryKeyAndTheFile) {
    SaveStore store(file());
    store.saveInt("a", 1);
    store.saveString("b", "two");
    ASSERT_TRUE(fs::exists(file()));
    store.deleteStore();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(store.keyExists("a"));
    EXPECT_EQ(store.loadString("b", "gone"), "gone");
    // A new store shows that the key is gone from the disk and not just from this store's memory.
    EXPECT_FALSE(SaveStore(file()).keyExists("a"));
    EXPECT_TRUE(Log::entries().empty());

    store.deleteStore();  // deleting what is not there is fine
    EXPECT_TRUE(Log::entries().empty());

    // The store stays usable after a delete, and the new file must not bring back the old keys.
    store.saveInt("c", 3);
    EXPECT_EQ(SaveStore(file()).loadInt("c", 0), 3);
    EXPECT_FALSE(SaveStore(file()).keyExists("a"));
}

TEST_F(SaveStoreTest, DeleteKeyRemovesOnlyThatKeyOnDisk) {
    SaveStore store(file());
    store.saveInt("a", 1);
    store.saveInt("b", 2);
    store.deleteKey("a");
    // Deleting a key that does not exist is no error and leaves the others alone.
    store.deleteKey("never there");
    EXPECT_FALSE(store.keyExists("a"));
    SaveStore fresh(file());
    EXPECT_FALSE(fresh.keyExists("a"));
    EXPECT_EQ(fresh.loadInt("b", 0), 2);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SaveStoreTest, TheFileIsReadOnceOnFirstAccessAndCached) {
    // Constructed before the file exists, to show when the reading takes place.
    SaveStore store(dir_ / "later.json");
    // Nothing is read at construction: a file written afterwards is seen.
    SaveStore(dir_ / "later.json").saveInt("n", 1);
    EXPECT_EQ(store.loadInt("n", 0), 1);
    // After the first access the store answers from memory.
    SaveStore(dir_ / "later.json").saveInt("n", 2);
    // The file now holds 2, yet this store keeps answering 1: two stores open on one file do not
    // see each other's later saves.
    EXPECT_EQ(store.loadInt("n", 0), 1);
    EXPECT_EQ(store.file(), dir_ / "later.json");
}

TEST_F(SaveStoreTest, TheFolderIsCreatedWhenNeeded) {
    // Three levels are missing, so creating just the last folder would not do.
    const fs::path nested = dir_ / "a" / "b" / "c" / "save.json";
    SaveStore store(nested);
    store.saveBool("made", true);
    EXPECT_TRUE(SaveStore(nested).loadBool("made", false));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedAndTheValueHoldsInMemory) {
    // A regular file where the folder should be makes every write fail, even as root.
    writeText(dir_ / "blocker", "not a folder");
    SaveStore store(dir_ / "blocker" / "save.json");
    // A path that leads through a plain file counts as a missing save, so loading stays silent and
    // the first write is what reports the problem.
    EXPECT_FALSE(store.keyExists("score"));  // no file can be there: nothing saved yet
    EXPECT_TRUE(Log::entries().empty());
    store.saveInt("score", 10);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(store.lastWrite(), SaveStore::WriteState::Failed);
    EXPECT_EQ(store.loadInt("score", 0), 10);
    Log::clear();
    // Removing a key writes the file as well, so it fails and logs in the same way, while the key
    // still goes from memory.
    store.deleteKey("score");
    EXPECT_EQ(errorCount(), 1);
    EXPECT_FALSE(store.keyExists("score"));
}

TEST_F(SaveStoreTest, NonFiniteFloatsAndInvalidTextAreRefusedWithALogLine) {
    SaveStore store(file());
    store.saveFloat("f", 1.25f);
    Log::clear();
    // JSON has no way to write NaN or infinity. A refused save changes nothing, so "f" keeps its
    // 1.25.
    store.saveFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(errorCount(), 1);
    store.saveFloat("f", std::numeric_limits<float>::infinity());
    store.saveFloat("g", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(errorCount(), 3);
    EXPECT_EQ(store.loadFloat("f", 0.0f), 1.25f);
    EXPECT_FALSE(store.keyExists("g"));

    Log::clear();
    // 0xff and 0xfe never occur in UTF-8, and 0xc3 must be followed by another byte. Keys are held
    // to the same rule as values.
    store.saveString("s", "bad \xff\xfe byte");
    store.saveInt("bad key \xc3", 1);
    EXPECT_EQ(errorCount(), 2);
    EXPECT_FALSE(store.keyExists("s"));

    Log::clear();
    // Shows that none of the refused saves reached the file.
    SaveStore fresh(file());
    EXPECT_EQ(fresh.loadFloat("f", 0.0f), 1.25f);
    EXPECT_FALSE(fresh.keyExists("g"));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SaveStoreTest, TheStandardStoreFollowsSetStandardDirectory) {
    // file() does not read, so this touches nothing of the user's own save.
    const fs::path previous = SaveStore::standard().file().parent_path();
    // A destructor restores the folder even if a failed assertion or an exception ends the test
    // early, so later tests find the standard store where it was.
    struct Restore {
        fs::path folder;
        ~Restore() { SaveStore::setStandardDirectory(folder); }
    } restore{previous};

    SaveStore::setStandardDirectory(dir_ / "first");
    SaveStore& standard = SaveStore::standard();
    EXPECT_EQ(standard.file(), dir_ / "first" / "save.json");
    standard.saveInt("level", 3);
    EXPECT_EQ(SaveStore(dir_ / "first" / "save.json").loadInt("level", 0), 3);

    SaveStore::setStandardDirectory(dir_ / "second");
    EXPECT_EQ(SaveStore::standard().file(), dir_ / "second" / "save.json");
    // The first folder's "level" must not linger in the cache when the store moves on.
    EXPECT_FALSE(SaveStore::standard().keyExists("level"));
    EXPECT_EQ(&SaveStore::standard(), &standard);  // the same object, so references never dangle

    // Coming back re-reads the file, with what was written there meanwhile.
    SaveStore(dir_ / "first" / "save.json").saveInt("level", 4);
    SaveStore::setStandardDirectory(dir_ / "first");
    EXPECT_EQ(SaveStore::standard().loadInt("level", 0), 4);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SaveStoreTest, TheDefaultDirectoryComesFromXdgDataHomeThenHome) {
    // The guards put both variables back when the test ends, so other tests see the real
    // environment.
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    // A fixed value, so the expected paths do not depend on who runs the test. Just the path is
    // worked out; nothing is created there.
    home.set("/home/sailor");

    xdg.set("/data/xdg");
    EXPECT_EQ(SaveStore::defaultDirectory(), fs::path("/data/xdg/stormysea"));

    xdg.set("");  // empty counts as unset
    EXPECT_EQ(SaveStore::defaultDirectory(), fs::path("/home/sailor/.local/share/stormysea"));

    xdg.unset();
    EXPECT_EQ(SaveStore::defaultDirectory(), fs::path("/home/sailor/.local/share/stormysea"));

    // The default store uses it, once pointed there.
    const fs::path previous = SaveStore::standard().file().parent_path();
    // Uses the test's own folder here, because the standard store is now really pointed at the
    // result.
    xdg.set(dir_.c_str());
    SaveStore::setStandardDirectory(SaveStore::defaultDirectory());
    EXPECT_EQ(SaveStore::standard().file(), dir_ / "stormysea" / "save.json");
    // The standard store would otherwise go on pointing into the test's folder.
    SaveStore::setStandardDirectory(previous);
}

TEST_F(SaveStoreTest, TemporariesNobodyHoldsAreRemovedWhateverMadeThem) {
    SaveStore(file()).saveString("state", "committed");
    // Left by killed writers, of any process id (ids are reused in containers).
    writeText(dir_ / "save.json.tmp-0123456789abcdef", "{\"format\": \"stormysea-save\", \"vers");
    // A complete, valid store under this process's own id: taken for the real save it would load
    // as "partial", and a sweep that spared its own id would leave it behind.
    writeText(dir_ / ("save.json.tmp-" + std::to_string(::getpid()) + "-0"),
              wellFormed(R"("state": {"type": "string", "value": "partial"})"));
    // One whose writer holds its lock (perhaps mid-save) is left alone.
    const fs::path busy = dir_ / "save.json.tmp-fedcba9876543210";
    writeText(busy, "in progress");
    // A flock lock belongs to the opened file and not to the process, so the store meets it as a
    // foreign lock although both run in this one process.
    const int fd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    SaveStore store(file());
    // The first access does the sweeping as well as the reading; the locked file is the one
    // temporary left.
    EXPECT_EQ(store.loadString("state", ""), "committed");
    EXPECT_TRUE(Log::entries().empty());
    EXPECT_EQ(temporariesOf(file()), 1);
    EXPECT_TRUE(fs::exists(busy));

    ::close(fd);
    // Closing the descriptor released the lock, so the first access of a new store now removes
    // that file too.
    SaveStore(file()).keyExists("state");
    EXPECT_EQ(temporariesOf(file()), 0);
}

}  // namespace
