#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole content of a file, read at once.
struct FileContent {
    enum class Status { Read, Missing, CannotOpen, CannotRead, TooLarge };
    Status status = Status::Read;
    std::string data;
    std::string error;  // the system's words, for CannotOpen and CannotRead
};

// Reads `file`, refusing one longer than `maxSize` bytes before it allocates for it.
FileContent readWholeFile(const std::filesystem::path& file, std::size_t maxSize);

// Replaces `file` with `data` so that a crash leaves either the old or the new
// file, never a broken one: a temporary beside it, fsync, rename over it, fsync
// of the folder. Creates the folder when needed. Returns what failed, or
// nothing once the new content is durable.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file, std::string_view data);

// Makes the folder's entries (a rename, a removal) durable. Returns the
// system's words when that failed.
std::optional<std::string> syncFolder(const std::filesystem::path& folder);

// The folder that holds `file` ("." for a bare file name).
std::filesystem::path folderOf(const std::filesystem::path& file);

// Removes the temporaries of `file` left by processes that died while writing
// it; those of a live process (perhaps mid-write) are left alone.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
