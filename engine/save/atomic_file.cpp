#include "engine/save/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Temporary files are `<file name><kTempMarker><pid>-<n>` beside the file.
constexpr std::string_view kTempMarker = ".tmp-";

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes all of `data`, retrying after interruptions and short writes.
bool writeAll(int fd, std::string_view data) {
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

// Reads until the end or until more than `maxSize` bytes are held; returns the errno of a failed read, or 0.
int readAll(int fd, std::size_t maxSize, std::string& data, bool& tooLarge) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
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

fs::path temporaryFor(const fs::path& file) {
    static std::atomic<unsigned long> counter{0};
    return folderOf(file) / (file.filename().string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++));
}

}  // namespace

fs::path folderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::optional<std::string> syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoText(errno);
    std::optional<std::string> failure;
    if (::fsync(fd) != 0 && errno != EINVAL) failure = errnoText(errno);  // EINVAL: the file system cannot sync folders
    ::close(fd);
    return failure;
}

FileContent readWholeFile(const fs::path& file, std::size_t maxSize) {
    FileContent content;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        content.status = errno == ENOENT ? FileContent::Status::Missing : FileContent::Status::CannotOpen;
        content.error = errnoText(errno);
        return content;
    }
    // The length is only a hint (the file may change meanwhile): the read itself stops past the cap.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
            ::close(fd);
            content.status = FileContent::Status::TooLarge;
            return content;
        }
        content.data.reserve(static_cast<std::size_t>(info.st_size));
    }
    bool tooLarge = false;
    const int readError = readAll(fd, maxSize, content.data, tooLarge);
    ::close(fd);
    if (readError != 0) {
        content.status = FileContent::Status::CannotRead;
        content.error = errnoText(readError);
    } else if (tooLarge) {
        content.status = FileContent::Status::TooLarge;
    }
    if (content.status != FileContent::Status::Read) content.data = std::string();
    return content;
}

std::optional<std::string> writeFileAtomically(const fs::path& file, std::string_view data) {
    const fs::path folder = folderOf(file);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "creating the folder " + folder.string() + ": " + ec.message();

    const fs::path temp = temporaryFor(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "creating " + temp.string() + ": " + errnoText(errno);
    const auto abandon = [&](const std::string& step, int error) {
        ::unlink(temp.c_str());
        return step + ": " + errnoText(error);
    };
    if (!writeAll(fd, data)) {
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
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("renaming over the old file", errno);
    if (const auto failure = syncFolder(folder)) return "syncing the folder " + folder.string() + ": " + *failure;
    return std::nullopt;
}

void removeStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    fs::directory_iterator it(folderOf(file), ec);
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

}  // namespace engine
