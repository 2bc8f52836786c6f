#include "scenes/clip_bank.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using Named = std::pair<std::string, float>;

// Every clip that some scene of the game asks for, by name and length.
std::set<Named> clipsTheScenesName(engine::Engine& engine) {
    std::set<Named> named;
    engine::ClipBank::shared().setWatcher([&](const engine::AudioClipRef& clip) {
        named.insert({clip->name, clip->length});
    });
    scenes::registerGame(engine);
    engine.start("StartScreen");
    for (const char* scene : {"Menu", "Game", "GameDev", "GameTestRun"}) {
        engine.loadScene(scene);
        engine.stepFrame();
    }
    engine::ClipBank::shared().setWatcher({});
    return named;
}

// The largest jump between neighbouring samples of a channel, and the one
// from its last sample round to its first, where a loop joins.
std::pair<float, float> steps(const engine::synth::Sound& sound, int channel) {
    float largest = 0.0f;
    const std::size_t frames = sound.frames();
    for (std::size_t i = 1; i < frames; ++i)
        largest = std::max(largest, std::abs(sound.samples[i * sound.channels + channel] -
                                             sound.samples[(i - 1) * sound.channels + channel]));
    const float seam = std::abs(sound.samples[channel] - sound.samples[(frames - 1) * sound.channels + channel]);
    return {largest, seam};
}

class ClipBankTest : public EngineTest {};

TEST_F(ClipBankTest, EveryClipTheScenesNameSoundsFitsItsLengthAndLoopsWithoutASeam) {
    const std::set<Named> named = clipsTheScenesName(engine_);
    ASSERT_GE(named.size(), 40u);
    std::vector<std::future<engine::synth::Sound>> made;
    for (const auto& [name, length] : named)
        made.push_back(std::async(std::launch::async, [&name, &length] { return scenes::clipSound(name, length); }));
    auto future = made.begin();
    for (const auto& [name, length] : named) {
        SCOPED_TRACE(name);
        const engine::synth::Sound sound = (future++)->get();
        ASSERT_FALSE(sound.samples.empty()) << "no recipe";
        EXPECT_GT(sound.peak(), 0.2f);
        EXPECT_LT(sound.peak(), 0.95f);  // headroom: never clipped
        EXPECT_GT(sound.rms(), 0.02f);
        // A loop may hold one period of the clip, repeated a whole number of times.
        const std::size_t clipFrames = engine::synth::framesFromSeconds(length);
        ASSERT_LE(sound.frames(), clipFrames);
        EXPECT_EQ(clipFrames % sound.frames(), 0u);
        for (int c = 0; c < sound.channels; ++c) {
            const auto [largest, seam] = steps(sound, c);
            EXPECT_LE(seam, largest) << "channel " << c;
        }
    }
}

TEST_F(ClipBankTest, AClipIsMadeOnceAndSharedAndANameWithNoRecipeIsSilent) {
    scenes::registerGame(engine_);
    // A length of its own, so that no other test has made this clip.
    const auto first = engine::makeClip("Click_Select", 0.25f);
    EXPECT_EQ(engine::makeClip("Click_Select", 0.25f), first);
    EXPECT_NE(engine::makeClip("Click_Select", 0.5f), first);
    EXPECT_EQ(first->samples(), nullptr);  // made when first needed, not when named
    engine::ClipBank::shared().makeNow(*first);
    ASSERT_NE(first->samples(), nullptr);
    EXPECT_EQ(first->samples()->frames(), engine::synth::framesFromSeconds(0.25));
    // A family name still sounds; a name that says nothing does not.
    EXPECT_FALSE(scenes::clipSound("Footstep_Sand_1", 0.35f).samples.empty());
    EXPECT_TRUE(scenes::clipSound("Mystery", 1.0f).samples.empty());
}

}  // namespace
