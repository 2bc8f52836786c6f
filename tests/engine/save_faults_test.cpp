/*
 * Makes the system calls beneath SaveStore fail and checks three things: what the file holds, what
 * the store still answers from memory, and which WriteState it reports. Faults are installed by
 * replacing entries of the shared fileCalls() table, while a copy of FileCalls::system() serves to
 * forward calls and to put the real ones back. Failed and Refused must leave the old file as it
 * was; Durable and NotDurable mean the new one is in place. Other tests cover paths that are no
 * regular file, symlinks, corrupt files being set aside, and the flushing of new folders.
 */
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/save/atomic_file.h"
#include "engine/save/file_calls.h"
#include "engine/save/save_store.h"
#include "support/save_folder.h"

namespace {

using engine::fileCalls;
using engine::Log;
using engine::SaveStore;
using WriteState = engine::SaveStore::WriteState;
using namespace save_test;

using SaveFaultTest = SaveFolderTest;

// Files and folders are flushed through the same fsync entry, so a fault meant for one of them has
// to tell them apart. A descriptor that cannot be examined counts as no folder.
bool isFolder(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes every call of one kind fail with `error`.
std::function<ssize_t(int, const void*, size_t)> failingWrite(int error) {
    // The error number is captured by value, as the returned function is called long after this
    // one has returned.
    return [error](int, const void*, size_t) -> ssize_t {
        errno = error;
        return -1;
    };
}

// One row of the table below: install() puts the fault into fileCalls(), and outcome is the state
// the next save must report.
struct WriteFault {
    const char* name;
    std::function<void()> install;
    WriteState outcome;
};

TEST_F(SaveFaultTest, EachWriteFaultKeepsTheOldFileOrWritesTheNewOneWhole) {
    // The lambdas keep their own copy of this table. Forwarding through fileCalls() instead would
    // call the replacement again, without end.
    const auto real = engine::FileCalls::system();
    const std::vector<WriteFault> faults = {
        {"a full disk", [] { fileCalls().write = failingWrite(ENOSPC); }, WriteState::Failed},
        {"an I/O error flushing the file",
         [real] {
             fileCalls().fsync = [real](int fd) {
                 // Folder flushes pass, so the error hits the new file's own contents, and the old
                 // file has to stay.
                 if (isFolder(fd)) return real.fsync(fd);
                 errno = EIO;
                 return -1;
             };
         },
         WriteState::Failed},
        {"writes that take nothing", [] { fileCalls().write = [](int, const void*, size_t) -> ssize_t { return 0; }; },
         WriteState::Failed},
        {"a rename across file systems",
         [] {
             // By now the new contents are written, but they cannot take the place of the old
             // file.
             fileCalls().rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
         },
         WriteState::Failed},
        {"interrupted writes",
         [real] {
             // Calls 0, 2, 4 and so on are interrupted and those between go through, so each write
             // succeeds on its second try. The counter lives in the lambda, hence mutable.
             fileCalls().write = [real, n = 0](int fd, const void* data, size_t size) mutable -> ssize_t {
                 if (n++ % 2 == 0) {
                     errno = EINTR;
                     return -1;
                 }
                 return real.write(fd, data, size);
             };
         },
         WriteState::Durable},
        {"short writes",
         [real] {
             fileCalls().write = [real](int fd, const void* data, size_t size) {
                 // At most 7 bytes are taken per call, so the 5000 characters saved below need
                 // over 700 calls, each going on where the last one stopped.
                 return real.write(fd, data, std::min<size_t>(size, 7));
             };
         },
         WriteState::Durable},
        {"a failing close after the flush",
         [real] {
             fileCalls().close = [real](int fd) {
                 // The descriptor is really closed before the error is reported, so none leaks.
                 // The contents were flushed earlier, which is why the save still counts as
                 // durable.
                 real.close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         WriteState::Durable},
        {"an I/O error flushing the folder",
         [real] {
             fileCalls().fsync = [real](int fd) {
                 // Here the file's flush passes and the folder's fails. The new file is in place,
                 // but its name may not outlast a power cut: NotDurable, not Failed.
                 if (!isFolder(fd)) return real.fsync(fd);
                 errno = EIO;
                 return -1;
             };
         },
         WriteState::NotDurable},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Undoes the fault of the round before, since the "old" file must be written with working
        // calls.
        fileCalls() = real;
        SaveStore(file()).saveString("progress", "old");
        const std::string before = readText(file());
        Log::clear();

        SaveStore store(file());
        // Loads the file before the fault is installed, so that the save alone runs into it.
        ASSERT_EQ(store.loadString("progress", ""), "old");
        fault.install();
        store.saveString("progress", std::string(5000, 'n'));
        // The checks below read the file too, so the real calls have to be back first.
        fileCalls() = real;

        EXPECT_EQ(store.lastWrite(), fault.outcome);
        EXPECT_EQ(store.loadString("progress", ""), std::string(5000, 'n'));  // held in memory either way
        EXPECT_EQ(temporariesOf(file()), 0);
        const bool replaced = fault.outcome != WriteState::Failed;
        // NotDurable counts as replaced, and it logs no error.
        EXPECT_EQ(errorCount(), replaced ? 0 : 1);
        if (replaced)
            EXPECT_EQ(SaveStore(file()).loadString("progress", ""), std::string(5000, 'n'));
        else
            EXPECT_EQ(readText(file()), before);
    }
}

TEST_F(SaveFaultTest, AFailedReadAtFirstAccessWritesNothingOverTheFileAndIsRetried) {
    const auto real = engine::FileCalls::system();
    const std::vector<std::pair<const char*, std::function<void()>>> faults = {
        {"no descriptors left",
         [] {
             fileCalls().open = [](const char*, int, mode_t) {
                 errno = EMFILE;
                 return -1;
             };
         }},
        {"an I/O error reading",
         [] {
             fileCalls().read = [](int, void*, size_t) -> ssize_t {
                 errno = EIO;
                 return -1;
             };
         }},
    };
    for (const auto& [name, install] : faults) {
        SCOPED_TRACE(name);
        fileCalls() = real;
        {
            SaveStore writer(file());
            writer.saveInt("level", 3);
            writer.saveBool("finished", true);
        }
        const std::string before = readText(file());
        Log::clear();

        SaveStore store(file());
        // Installed after construction but before the first access, which is when the store reads
        // its file.
        install();
        EXPECT_EQ(store.loadInt("level", 0), 0);
        EXPECT_FALSE(store.isLoaded());
        // Three changes to one key while the file is unreadable: the last one, 8, has to win, both
        // in memory and later on disk.
        store.saveInt("volume", 7);
        store.deleteKey("volume");
        store.saveInt("volume", 8);
        EXPECT_EQ(store.lastWrite(), WriteState::Refused);
        EXPECT_EQ(store.loadInt("volume", 0), 8);
        EXPECT_EQ(readText(file()), before);
        EXPECT_EQ(errorCount(), 1);  // one line for the whole run of failed tries

        // Once the file reads again, the changes go over what it holds.
        fileCalls() = real;
        // This load tries the read again, now with success, and the waiting change to "volume"
        // reaches the file without losing "level" or "finished".
        EXPECT_EQ(store.loadInt("level", 0), 3);
        EXPECT_TRUE(store.isLoaded());
        SaveStore fresh(file());
        EXPECT_EQ(fresh.loadInt("level", 0), 3);
        EXPECT_TRUE(fresh.loadBool("finished", false));
        EXPECT_EQ(fresh.loadInt("volume", 0), 8);
        EXPECT_EQ(errorCount(), 1);
    }
}

TEST_F(SaveFaultTest, WhatIsNoFileIsRefusedAtOnceAndLeftAsItIs) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0644), 0);
    fs::create_directory(dir_ / "folder.json");
    // Reading /dev/zero never reaches an end, so the store has to refuse it by its kind and not by
    // what it contains.
    fs::create_symlink("/dev/zero", dir_ / "device.json");
    for (const char* name : {"fifo.json", "folder.json", "device.json"}) {
        SCOPED_TRACE(name);
        Log::clear();
        SaveStore store(dir_ / name);
        EXPECT_FALSE(store.keyExists("k"));  // a FIFO would block here if it were opened for reading
        EXPECT_FALSE(store.isLoaded());
        store.saveInt("k", 1);
        EXPECT_EQ(store.lastWrite(), WriteState::Refused);
        EXPECT_EQ(errorCount(), 1);
        // is_regular_file() follows links, so it would turn true if a save had put a plain file in
        // place of the link.
        EXPECT_FALSE(fs::is_regular_file(dir_ / name));
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.json"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "device.json"));
    // Written directly, not only through the store.
    EXPECT_FALSE(engine::writeFileAtomically(dir_ / "fifo.json", "x").replaced());
    EXPECT_EQ(engine::readWholeFile(dir_ / "folder.json", 100).status, engine::FileContent::Status::NotRegular);
}

TEST_F(SaveFaultTest, ASymlinkedSaveIsWrittenThroughToItsTargetAndKept) {
    fs::create_directory(dir_ / "elsewhere");
    const fs::path target = dir_ / "elsewhere" / "real.json";
    // A relative link is resolved from the folder it lies in, not from the working directory.
    fs::create_symlink("elsewhere/real.json", file());  // dangling until the first save
    SaveStore(file()).saveInt("level", 2);
    SaveStore(file()).saveInt("level", 3);
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(SaveStore(target).loadInt("level", 0), 3);
    EXPECT_EQ(temporariesOf(target), 0);

    // Deleting goes through the link as well: the target is removed and the link stays for the
    // next save.
    SaveStore(file()).deleteStore();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(Log::entries().empty());

    // A link to itself, which can never be resolved to a file.
    fs::create_symlink("loop.json", dir_ / "loop.json");
    SaveStore loop(dir_ / "loop.json");
    loop.saveInt("k", 1);
    EXPECT_EQ(loop.lastWrite(), WriteState::Refused);  // it cannot be read either
    EXPECT_FALSE(engine::writeFileAtomically(dir_ / "loop.json", "x").replaced());
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop.json"));
}

TEST_F(SaveFaultTest, CorruptFilesAreSetAsideUnderTheirTimeAndOnlyTheNewestFewKept) {
    std::time_t clock = 1798761600;  // 2027-01-01 00:00:00 UTC
    // The names of files set aside carry this time, so the test moves it by hand instead of
    // waiting.
    fileCalls().now = [&clock] { return clock; };
    for (int i = 0; i < 5; ++i) {
        writeText(file(), "{broken " + std::to_string(i));
        // The save is what moves the broken file away, named after the current minute: 00:00 for
        // "{broken 0" up to 00:04 for "{broken 4". The three newest remain, from 00:02 on.
        SaveStore(file()).saveInt("k", i);
        clock += 60;
    }
    EXPECT_EQ(filesMarked(file(), ".corrupt-"), 3);
    EXPECT_FALSE(fs::exists(dir_ / "save.json.corrupt-20270101T000100Z"));
    EXPECT_EQ(readText(dir_ / "save.json.corrupt-20270101T000200Z"), "{broken 2");
    EXPECT_EQ(readText(dir_ / "save.json.corrupt-20270101T000400Z"), "{broken 4");
    EXPECT_EQ(SaveStore(file()).loadInt("k", -1), 4);

    // Two in the same second keep both.
    clock -= 60;
    // The loop left the clock at 00:05, so one minute back is 00:04, a name that is already taken.
    // The newcomer gets "-2" and the earlier file keeps its contents.
    writeText(file(), "{broken again");
    SaveStore(file()).saveInt("k", 5);
    EXPECT_EQ(readText(dir_ / "save.json.corrupt-20270101T000400Z-2"), "{broken again");
}

TEST_F(SaveFaultTest, ACorruptFileThatCannotBeSetAsideIsNotWrittenOver) {
    writeText(file(), "[\"not a store\"]");
    fileCalls().rename = [](const char*, const char*) {
        errno = EACCES;
        return -1;
    };
    SaveStore store(file());
    store.saveInt("k", 1);
    // Refused, because replacing the file now would destroy the one copy of its old contents.
    EXPECT_EQ(store.lastWrite(), WriteState::Refused);
    EXPECT_EQ(readText(file()), "[\"not a store\"]");
    EXPECT_EQ(store.loadInt("k", 0), 1);
    EXPECT_EQ(errorCount(), 2);  // the corrupt file, then the failed move
}

TEST_F(SaveFaultTest, NewFoldersAreFlushedIntoTheirParents) {
    std::vector<fs::path> flushed;
    const auto real = engine::FileCalls::system();
    std::vector<std::pair<int, fs::path>> open;
    fileCalls().open = [&](const char* path, int flags, mode_t mode) {
        const int fd = real.open(path, flags, mode);
        // Remembers which path each folder descriptor stands for, as fsync is given just the
        // number.
        if (fd >= 0 && (flags & O_DIRECTORY)) open.emplace_back(fd, path);
        return fd;
    };
    fileCalls().fsync = [&](int fd) {
        // The latest folder opened under that number: numbers are reused after a close.
        for (auto it = open.rbegin(); it != open.rend() && isFolder(fd); ++it)
            if (it->first == fd) {
                flushed.push_back(it->second);
                break;
            }
        return real.fsync(fd);
    };
    SaveStore(dir_ / "a" / "b" / "save.json").saveInt("k", 1);
    // Making "a" changes dir_ and making "b" changes "a", so each parent is flushed, outermost
    // first. The last entry is the folder that receives save.json itself.
    EXPECT_EQ(flushed, (std::vector<fs::path>{dir_, dir_ / "a", dir_ / "a" / "b"}));
}

}  // namespace
