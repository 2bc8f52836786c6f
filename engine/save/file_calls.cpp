/*
 * Wraps the operating system's file calls and clock in a table of captureless lambdas and hands
 * out one mutable, process-wide copy of it. Code that goes through fileCalls() for each call sees
 * a replaced entry at once.
 */
#include "engine/save/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace engine {

FileCalls FileCalls::system() {
    return {
        .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        .read = [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); },
        .write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        .fsync = [](int fd) { return ::fsync(fd); },
        .close = [](int fd) { return ::close(fd); },
        .rename = [](const char* from, const char* to) { return ::rename(from, to); },
        .unlink = [](const char* path) { return ::unlink(path); },
        .now = [] { return std::time(nullptr); },
    };
}

FileCalls& fileCalls() {
    // Never destroyed: stores may still write while the program's statics are torn down.
    static FileCalls* const calls = new FileCalls(FileCalls::system());
    // A reference, not a copy, so assigning to an entry changes it for the whole process.
    return *calls;
}

}  // namespace engine
