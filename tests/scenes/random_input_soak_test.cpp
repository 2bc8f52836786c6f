#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "player/player_manager.h"
#include "scenes/places/build.h"
#include "scenes/random_player.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

class RandomInputSoakTest : public EngineTest, public ::testing::WithParamInterface<unsigned> {};

// Minutes of a restless player at the keys: he ends inside the sea's cliffs,
// never stays below the world's floor for longer than a fall's respawn, and
// nothing has logged an error.
TEST_P(RandomInputSoakTest, ThePlayerStaysInsideTheWorldAndNothingFails) {
    scenes::registerGame(engine_);
    engine_.start("Game");
    RandomPlayer player(GetParam());
    int framesBelow = 0, longestBelow = 0;
    for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
        player.play(engine_.input());
        step();
        framesBelow = PlayerManager::instance->transform().position().y < level::kBelowWorldY ? framesBelow + 1 : 0;
        longestBelow = std::max(longestBelow, framesBelow);
    }
    EXPECT_LT(longestBelow, 5 * 60) << "frames in a row below the world";
    const auto at = [&](const char* name) { return engine_.activeScene().find(name)->transform().position(); };
    const glm::vec3 feet = PlayerManager::instance->transform().position();
    EXPECT_GT(feet.x, at("SeaCliff_West").x);
    EXPECT_LT(feet.x, at("SeaCliff_East").x);
    EXPECT_GT(feet.z, at("SeaCliff_South").z);
    EXPECT_LT(feet.z, at("SeaCliff_North").z);
    for (const auto& entry : engine::Log::entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputSoakTest, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
