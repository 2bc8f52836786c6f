/*
 * Runs PreferenceStore against real files in a temporary folder, writing through one store and
 * reading through another on the same path, so that the values must have come from disk. The
 * fixture empties the folder and the log around each test. The two standard stores are shared by
 * the whole process and both follow SaveStore::setStandardDirectory, so the fixture also puts the
 * former folder back.
 */
#include "engine/save/preference_store.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/save/save_store.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;
using engine::SaveStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() {
        // A killed run with the same process id may have left files here. previous_ is already
        // set, because members are initialised before this body runs.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::clear();
    }
    ~PreferenceStoreTest() override {
        // Restored before the folder goes, so the standard stores are not left pointing into a
        // deleted one.
        SaveStore::setStandardDirectory(previous_);
        fs::remove_all(dir_);
        Log::clear();
    }

    // file() reads nothing, so this touches none of the user's own files.
    const fs::path previous_ = SaveStore::standard().file().parent_path();
    // The process id keeps test programs that run at the same time apart.
    const fs::path dir_ = fs::temp_directory_path() / ("stormysea-prefs-test-" + std::to_string(::getpid()));
};

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsThroughAFreshStoreOnTheSameFile) {
    const fs::path file = dir_ / "prefs.json";
    {
        PreferenceStore store(file);
        store.saveBool("fullscreen", true);
        store.saveInt("width", 1920);
        store.saveFloat("gamma", 2.2f);
        store.saveString("device", "Headset \xE2\x98\x82");
    }
    PreferenceStore store(file);
    EXPECT_TRUE(store.loadBool("fullscreen", false));
    EXPECT_EQ(store.loadInt("width", 0), 1920);
    // Compared exactly: the text in the file has to give back the same float.
    EXPECT_EQ(store.loadFloat("gamma", 0.0f), 2.2f);
    EXPECT_EQ(store.loadString("device", ""), "Headset \xE2\x98\x82");
    EXPECT_TRUE(store.keyExists("width"));
    EXPECT_FALSE(store.keyExists("height"));
    EXPECT_EQ(store.loadInt("height", 1080), 1080);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(PreferenceStoreTest, DeleteStoreRemovesEveryKeyAndTheFile) {
    PreferenceStore store(dir_ / "prefs.json");
    store.saveInt("width", 1920);
    store.saveString("device", "Headset");
    store.deleteStore();
    EXPECT_FALSE(store.keyExists("width"));
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));
    // Looks at the disk through a new store, since an emptied cache alone would satisfy the first
    // check.
    EXPECT_FALSE(PreferenceStore(dir_ / "prefs.json").keyExists("device"));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(PreferenceStoreTest, TheDefaultStoreSitsBesideTheSaveStoreAndNeitherTouchesTheOther) {
    SaveStore::setStandardDirectory(dir_);
    SaveStore& save = SaveStore::standard();
    PreferenceStore& prefs = PreferenceStore::standard();
    EXPECT_EQ(prefs.file(), dir_ / "prefs.json");

    // The same key with different values: if the two shared a file or a cache, one number would
    // replace the other.
    save.saveInt("level", 3);
    prefs.saveInt("level", 7);
    EXPECT_EQ(save.loadInt("level", 0), 3);
    EXPECT_EQ(SaveStore(dir_ / "save.json").loadInt("level", 0), 3);
    EXPECT_EQ(PreferenceStore(dir_ / "prefs.json").loadInt("level", 0), 7);

    save.deleteStore();
    EXPECT_EQ(prefs.loadInt("level", 0), 7);
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));
    save.saveInt("level", 4);
    prefs.deleteStore();
    EXPECT_EQ(SaveStore(dir_ / "save.json").loadInt("level", 0), 4);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(PreferenceStoreTest, TheDefaultStoreRereadsItsFileWheneverTheFolderIsSetAgain) {
    SaveStore::setStandardDirectory(dir_ / "first");
    PreferenceStore& prefs = PreferenceStore::standard();
    prefs.saveBool("muted", true);
    SaveStore::setStandardDirectory(dir_ / "second");
    EXPECT_EQ(&PreferenceStore::standard(), &prefs);  // the same object, so references never dangle
    EXPECT_EQ(prefs.file(), dir_ / "second" / "prefs.json");
    EXPECT_FALSE(prefs.keyExists("muted"));

    // The same folder again, as each test sets it: what it had cached goes.
    SaveStore::setStandardDirectory(dir_ / "first");
    EXPECT_TRUE(prefs.loadBool("muted", false));
    // Removed behind the store's back, so a "muted" that still loaded could only come from its
    // cache.
    fs::remove(dir_ / "first" / "prefs.json");
    SaveStore::setStandardDirectory(dir_ / "first");
    EXPECT_FALSE(prefs.keyExists("muted"));
}

TEST_F(PreferenceStoreTest, ASaveFileIsNoPreferenceFile) {
    SaveStore(dir_ / "save.json").saveInt("level", 3);
    fs::copy_file(dir_ / "save.json", dir_ / "prefs.json");
    // The copy is a well-formed file with a valid "level" in it, so it is the format name that
    // gets it turned down.
    EXPECT_FALSE(PreferenceStore(dir_ / "prefs.json").keyExists("level"));
    ASSERT_EQ(Log::entries().size(), 1u);
    EXPECT_EQ(
        Log::entries()[0].text,
        "Preference store " + (dir_ / "prefs.json").string() +
            " is not a preference store (no \"format\": \"stormysea-prefs\"); it reads as empty, and the file is set"
            " aside before the next save");
}

}  // namespace
