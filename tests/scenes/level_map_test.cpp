/*
 * Writes a scene's map to a temporary file, checks it by result code, signature and size, then
 * checks that an unknown scene name returns 2 and writes nothing.
 */
#include "scenes/level_map.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(LevelMap, TheLevelsMapIsWrittenAndAnUnknownSceneIsRefused) {
    const auto path = std::filesystem::temp_directory_path() / ("stormysea-map-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(scenes::writeMap("Game", path.string()), 0);
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << "more than a blank picture";
    // Removed before the second call, which reuses the path, so that a file found afterwards could
    // come from that call alone.
    std::filesystem::remove(path);
    EXPECT_EQ(scenes::writeMap("NoSuchScene", path.string()), 2);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
