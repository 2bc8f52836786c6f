#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole content of a file, read at once.
struct FileContent {
    enum class Status { Read, Missing, CannotOpen, CannotRead, NotRegular, TooLarge };
    Status status = Status::Read;
    std::string data;
    std::string error;  // for CannotOpen, CannotRead and NotRegular: what went wrong, in words
};

// Reads `file` (through symbolic links), refusing one longer than `maxSize`
// bytes before it allocates for it. Only a regular file is read: a folder, a
// FIFO or a device is refused at once, without blocking.
FileContent readWholeFile(const std::filesystem::path& file, std::size_t maxSize);

struct WriteResult {
    enum class Status {
        Durable,     // the new content is on disk
        NotDurable,  // the new content replaced the old, but a folder flush failed: a power cut may undo it
        Failed,      // the old file is untouched
    };
    Status status = Status::Durable;
    std::string error;  // what failed, for NotDurable and Failed

    bool replaced() const { return status != Status::Failed; }
};

// Replaces `file` with `data` so that a crash leaves either the old or the new
// file, never a broken one: a temporary of a fresh name created beside it
// (exclusively, never through a link, and locked while it is written), flush,
// rename over the file, flush of the folder. Creates missing folders, each
// flushed into its parent. A symbolic link at `file` is written through: its
// target is replaced and the link kept. A folder, FIFO or device there is
// refused.
WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view data);

// Makes the folder's entries (a rename, a removal) durable. Returns the
// system's words when that failed.
std::optional<std::string> syncFolder(const std::filesystem::path& folder);

// The folder that holds `file` ("." for a bare file name).
std::filesystem::path folderOf(const std::filesystem::path& file);

// The file that `file` names once its symbolic links are followed (it need
// not exist); nothing for a loop of links.
std::optional<std::filesystem::path> resolveLinks(const std::filesystem::path& file);

// Removes the temporaries of `file` that nobody is writing (their writer
// holds a lock on each until it is renamed; a killed writer's lock is gone),
// whatever process made them.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
