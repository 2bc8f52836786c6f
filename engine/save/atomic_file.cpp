#include "engine/save/atomic_file.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/save/file_calls.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Temporary files are `<file name><kTempMarker><16 hex digits>` beside the file.
constexpr std::string_view kTempMarker = ".tmp-";
// Where the file system cannot lock, a temporary this old is taken as abandoned.
constexpr std::chrono::hours kUnlockableStaleAge{1};
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameTries = 100;

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Completes "<path> is ..." for what is not a regular file.
std::string kindOf(mode_t mode) {
    const char* what = S_ISDIR(mode)                    ? "a folder, "
                       : S_ISFIFO(mode)                 ? "a FIFO, "
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device, "
                       : S_ISSOCK(mode)                 ? "a socket, "
                                                        : "";
    return std::string(what) + "not a regular file";
}

// Writes all of `data`, going on after interruptions and short writes. A
// write that takes nothing (and sets no error) would be retried for ever, so
// it fails.
std::optional<std::string> writeAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = fileCalls().write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errnoText(errno);
        if (n == 0) return "the system wrote nothing";
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// Reads until the end or until more than `maxSize` bytes are held; returns the errno of a failed read, or 0.
int readAll(int fd, std::size_t maxSize, std::string& data, bool& tooLarge) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = fileCalls().read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > maxSize) {
            tooLarge = true;
            return 0;
        }
    }
}

std::string freshSuffix() {
    // The process id is mixed into every name, so that a forked copy of the
    // generator does not draw the same names as its parent.
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t value = generator() ^ (static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

struct Temporary {
    int fd = -1;
    fs::path path;
};

// Creates and locks a temporary of a name nobody has used beside `target`.
// A sweep by another process may remove it between its creation and the
// lock; it then has no link left, and another name is tried.
std::optional<Temporary> createTemporary(const fs::path& target, std::string& failure) {
    const std::string stem = target.filename().string() + std::string(kTempMarker);
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        Temporary temp{-1, folderOf(target) / (stem + freshSuffix())};
        temp.fd = fileCalls().open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (temp.fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            failure = "creating " + temp.path.string() + ": " + errnoText(errno);
            return std::nullopt;
        }
        while (::flock(temp.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat info {};
        if (::fstat(temp.fd, &info) == 0 && info.st_nlink > 0) return temp;
        fileCalls().close(temp.fd);
    }
    failure = "no free temporary name beside " + target.string();
    return std::nullopt;
}

// Creates the missing folders down to `folder`, each made durable in its parent.
WriteResult makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (missing.empty()) return {};
    fs::create_directories(folder, ec);
    if (ec) return {WriteResult::Status::Failed, "creating the folder " + folder.string() + ": " + ec.message()};
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (const auto failure = syncFolder(folderOf(*it)))
            return {WriteResult::Status::NotDurable, "syncing the folder " + folderOf(*it).string() + ": " + *failure};
    return {};
}

WriteResult failed(std::string error) { return {WriteResult::Status::Failed, std::move(error)}; }

}  // namespace

fs::path folderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::optional<fs::path> resolveLinks(const fs::path& file) {
    fs::path path = file;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) return path;
        path = link.is_absolute() ? link : folderOf(path) / link;
    }
    return std::nullopt;
}

std::optional<std::string> syncFolder(const fs::path& folder) {
    const int fd = fileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errnoText(errno);
    std::optional<std::string> failure;
    // EINVAL: the file system cannot sync folders, and there is nothing more to do.
    if (fileCalls().fsync(fd) != 0 && errno != EINVAL) failure = errnoText(errno);
    fileCalls().close(fd);
    return failure;
}

FileContent readWholeFile(const fs::path& file, std::size_t maxSize) {
    FileContent content;
    // Non-blocking, so that a FIFO there cannot hold the program up before fstat tells what it is.
    const int fd = fileCalls().open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        // ENOTDIR: a file in the place of one of the folders, so there is no such file either.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        content.status = missing ? FileContent::Status::Missing : FileContent::Status::CannotOpen;
        content.error = errnoText(errno);
        return content;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        content.status = FileContent::Status::NotRegular;
        content.error = kindOf(info.st_mode);
        fileCalls().close(fd);
        return content;
    }
    // The length is only a hint (the file may change meanwhile): the read itself stops past the cap.
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
        fileCalls().close(fd);
        content.status = FileContent::Status::TooLarge;
        return content;
    }
    content.data.reserve(static_cast<std::size_t>(info.st_size));
    bool tooLarge = false;
    const int readError = readAll(fd, maxSize, content.data, tooLarge);
    fileCalls().close(fd);
    if (readError != 0) {
        content.status = FileContent::Status::CannotRead;
        content.error = errnoText(readError);
    } else if (tooLarge) {
        content.status = FileContent::Status::TooLarge;
    }
    if (content.status != FileContent::Status::Read) content.data = std::string();
    return content;
}

WriteResult writeFileAtomically(const fs::path& file, std::string_view data) {
    const auto resolved = resolveLinks(file);
    if (!resolved) return failed(file.string() + " is a loop of symbolic links");
    const fs::path& target = *resolved;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return failed(target.string() + " is " + kindOf(existing.st_mode));

    const fs::path folder = folderOf(target);
    WriteResult result = makeFolders(folder);
    if (!result.replaced()) return result;

    std::string failure;
    const auto temp = createTemporary(target, failure);
    if (!temp) return failed(failure);
    const auto abandon = [&](const std::string& step, const std::string& why) {
        fileCalls().unlink(temp->path.c_str());
        return failed(step + ": " + why);
    };
    if (const auto why = writeAll(temp->fd, data)) {
        fileCalls().close(temp->fd);
        return abandon("writing", *why);
    }
    if (fileCalls().fsync(temp->fd) != 0) {
        const int error = errno;
        fileCalls().close(temp->fd);
        return abandon("syncing", errnoText(error));
    }
    // Renamed while still open, so that the lock holds off sweeps until the name is gone.
    if (fileCalls().rename(temp->path.c_str(), target.c_str()) != 0) {
        const int error = errno;
        fileCalls().close(temp->fd);
        return abandon("renaming over the old file", errnoText(error));
    }
    // The data is flushed already; a failing close cannot lose it now.
    fileCalls().close(temp->fd);
    if (const auto why = syncFolder(folder))
        result = {WriteResult::Status::NotDurable, "syncing the folder " + folder.string() + ": " + *why};
    return result;
}

void removeStaleTemporaries(const fs::path& file) {
    const auto target = resolveLinks(file);
    if (!target) return;
    const std::string prefix = target->filename().string() + std::string(kTempMarker);
    std::error_code ec;
    fs::directory_iterator it(folderOf(*target), ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const fs::path path = it->path();
        if (!path.filename().string().starts_with(prefix)) continue;
        const int fd = fileCalls().open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
        if (fd < 0) continue;
        struct stat info {};
        bool abandoned = false;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                abandoned = true;
            } else if (errno != EWOULDBLOCK) {
                const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
                abandoned = std::chrono::system_clock::now() - modified > kUnlockableStaleAge;
            }
        }
        // Removed while the lock is held, so that no writer can be taking it up meanwhile.
        if (abandoned) fileCalls().unlink(path.c_str());
        fileCalls().close(fd);
    }
}

}  // namespace engine
