#pragma once

#include <ctime>
#include <functional>

#include <sys/types.h>

namespace engine {

// The system calls that the file layer (reading whole files, the atomic write,
// the sweep of left-over temporaries) makes, gathered in one table so that a
// test can put a failure in the place of one (a full disk, a failing flush, an
// interrupted write) and see what the stores make of it. Each entry behaves
// like the POSIX function of its name: -1 with errno set on failure.
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd)> fsync;  // of files and of folders
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    // The wall clock that stamps the names of set-aside files.
    std::function<std::time_t()> now;

    // The real calls.
    static FileCalls system();
};

// The table in use; tests replace entries and put system() back after.
FileCalls& fileCalls();

}  // namespace engine
