#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Writes 8-bit RGBA pixels, rows from the top, as a PNG file. Returns false
// (with a log line) when the file cannot be written.
bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
