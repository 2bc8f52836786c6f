#pragma once

#include <string>

namespace scenes {

// Builds the scene and writes a top-down map of it as a PNG: every drawn
// piece's footprint in its colour, higher pieces over lower ones, and the
// landings' disembark zones outlined. Returns the program's exit status.
int writeMap(const std::string& sceneName, const std::string& path);

}  // namespace scenes
