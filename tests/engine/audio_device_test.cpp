// The sound device through SDL's own stand-in drivers: no sound card needed.
#include "engine/platform/audio_device.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

// Silence, made at once: the worker that starts with the device makes every
// clip the process has asked for so far.
engine::synth::Sound silence(std::string_view, float) { return {}; }

class AudioDeviceTest : public EngineTest {
protected:
    void SetUp() override {
        engine::ClipBank::shared().setRecipeBook(&silence);
        loadScene("S", [this](engine::Scene& s) {
            source_ = &s.createObject("speaker").addComponent<engine::AudioSource>();
            source_->clip = engine::makeClip("device-test", 0.5f);
        });
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    static int lines(std::string_view start) {
        int count = 0;
        for (const auto& entry : engine::Log::entries()) count += entry.text.starts_with(start) ? 1 : 0;
        return count;
    }

    engine::AudioSource* source_ = nullptr;
};

TEST_F(AudioDeviceTest, MutedOrWithNoDeviceTheGameRunsOnSilentlyWithOneLogLine) {
    EXPECT_EQ(engine::startAudioOutput(engine_, true), nullptr);
    EXPECT_EQ(lines("Sound muted"), 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(engine::startAudioOutput(engine_, false), nullptr);
    EXPECT_EQ(lines("No sound device"), 1);
    EXPECT_EQ(engine_.audio().output(), nullptr);
    source_->play();
    step(60);  // the game goes on: the clip's time runs out as the model says
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioDeviceTest, TheDummyDriverTakesTheMixUntilTheOutputCloses) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        const auto output = engine::startAudioOutput(engine_, false);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(lines("Sound on dummy"), 1);
        EXPECT_NE(engine_.audio().output(), nullptr);
        source_->play();
        step(30);
    }
    EXPECT_EQ(engine_.audio().output(), nullptr);
    source_->stop();
    step();
}

}  // namespace
