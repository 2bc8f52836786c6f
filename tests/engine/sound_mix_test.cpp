// The mix heard by measurement: the game runs on the manual clock and the
// same mixer that feeds the sound device renders each frame into a buffer.
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/base/assets.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "level/audio_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::synth::kSampleRate;

// A tone at half scale (440 Hz, or 660 Hz for a one-shot, so that the two
// never cancel out), or a 30 ms burst of noise then silence.
engine::synth::Sound testSound(std::string_view name, float length) {
    engine::synth::Sound sound = engine::synth::Sound::silence(length);
    engine::synth::Noise noise(7);
    engine::synth::Oscillator tone;
    // The clip's name picks the sound by its ending: "mix-test-burst" gives noise, "mix-test-shot"
    // 660 Hz and "mix-test-tone" 440 Hz. New test clips have to keep to these endings.
    const bool burst = name.ends_with("burst");
    const float hz = name.ends_with("shot") ? 660.0f : 440.0f;
    const std::size_t burstFrames = engine::synth::framesFromSeconds(0.03);
    for (std::size_t i = 0; i < sound.frames(); ++i)
        sound.at(i) = burst ? (i < burstFrames ? 0.5f * noise.white() : 0.0f) : 0.5f * tone.sine(hz);
    return sound;
}

enum class Channel { Left, Right, Both };

// Measures sound as numbers: each stepped frame is rendered into mix_, and tests compare the level
// or pitch of one stretch with that of another. Most thresholds are relative to a level measured
// earlier in the same test, so they don't depend on the mixer's absolute gain.
class SoundMixTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before the scene is built, because the scene asks for its clip by name.
        engine::ClipBank::shared().setRecipeBook(&testSound);
        loadScene("S", [this](engine::Scene& s) {
            camera_ = &s.createObject("camera");
            camera_->addComponent<engine::VirtualCamera>();
            engine::GameObject& speaker = s.createObject("speaker");
            source_ = &speaker.addComponent<engine::AudioSource>();
            source_->clip = engine::makeClip("mix-test-tone", 2.0f);
            area_ = &speaker.addComponent<engine::AreaAudioSource>();
            // Off by default, since it writes the source's volume each frame and would undo a
            // test's setVolume().
            area_->setEnabled(false);
            zone_ = &s.createObject("zone");
            s.createObject("sound service").addComponent<AudioManager>();
        });
        engine_.audio().setOutput(mixer_.get(), true);
        // Dry, so that levels are the sources' own; a reverb rings on a steady tone.
        master().snapshot("Dry")->reverb.wet = 0.0f;
        master().snapshot("Dry")->transitionTo(0.0f);
    }
    // mixer_ belongs to this class and is destroyed before the members of the base class, so the
    // engine has to let go of it first.
    void TearDown() override { engine_.audio().setOutput(nullptr); }

    // Runs the game for `seconds` with the mix of every frame; the level (RMS) of that stretch.
    float levelOver(double seconds, Channel channel = Channel::Both) {
        const std::size_t start = mix_.size();
        // Measured in real ticks, so a stretch has its full length even when the time scale is 0.
        const engine::Ticks end = engine_.realTicks() + engine::ticksFromSeconds(seconds);
        while (engine_.realTicks() < end) {
            engine_.stepFrame();
            // The sample count follows the frame's real length, rounded to the nearest whole one
            // by the added 0.5.
            const int frames = static_cast<int>(engine::secondsFromTicks(engine_.realDelta()) * kSampleRate + 0.5);
            mix_.resize(mix_.size() + 2 * frames);
            // Left and right samples alternate, so a frame takes twice as many floats. The pointer
            // is worked out after resize(), which may have moved the buffer.
            mixer_->render(mix_.data() + mix_.size() - 2 * frames, frames);
        }
        double sum = 0.0;
        std::size_t count = 0;
        for (std::size_t i = start; i < mix_.size(); ++i) {
            // Only whole pairs are appended, so start is even and even offsets are the left
            // channel.
            const bool left = (i - start) % 2 == 0;
            if ((channel == Channel::Left && !left) || (channel == Channel::Right && left)) continue;
            sum += static_cast<double>(mix_[i]) * mix_[i];
            ++count;
        }
        return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
    }

    // Rising zero crossings per second of the left channel over the next stretch.
    float pitchOver(double seconds) {
        const std::size_t start = mix_.size();
        levelOver(seconds);
        int crossings = 0;
        for (std::size_t i = start + 2; i < mix_.size(); i += 2)
            if (mix_[i - 2] < 0.0f && mix_[i] >= 0.0f) ++crossings;
        return static_cast<float>(crossings / seconds);
    }

    engine::AudioMixer& master() { return engine_.assets().mixer("Master"); }

    std::unique_ptr<engine::Mixer> mixer_ = std::make_unique<engine::Mixer>();
    // Grows for the whole test; each measurement remembers where it began.
    std::vector<float> mix_;
    engine::GameObject* camera_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    engine::AreaAudioSource* area_ = nullptr;
    engine::GameObject* zone_ = nullptr;
};

TEST_F(SoundMixTest, APlayingSourceIsHeardOnRealTimeAndAStoppedOneEnds) {
    EXPECT_LT(levelOver(0.2), 1e-5f);
    source_->loop = true;
    source_->play();
    const float playing = levelOver(0.5);
    // A sine with a peak of 0.5 has an RMS of about 0.354, so 0.3 leaves some room.
    EXPECT_GT(playing, 0.3f);
    engine_.setTimeScale(0.0f);  // the pause menu stops game time, not the sound
    EXPECT_NEAR(levelOver(0.5), playing, 0.05f * playing);
    source_->stop();
    // This second is left out of the comparison, so a short fade after stop() is allowed.
    levelOver(1.0);
    EXPECT_LT(levelOver(0.5), 1e-3f * playing);
}

TEST_F(SoundMixTest, AClipEndsByItselfUnlessItLoops) {
    for (const bool loop : {true, false}) {
        source_->loop = loop;
        source_->play();
        const float playing = levelOver(1.0);
        // The clip is 2 s long. Measuring resumes 3 s after play(), where only a looping source
        // can still be heard.
        levelOver(2.0);
        const float after = levelOver(0.5);
        if (loop)
            EXPECT_NEAR(after, playing, 0.05f * playing);
        else
            EXPECT_LT(after, 1e-3f * playing);
        source_->stop();
        levelOver(1.5);
    }
}

TEST_F(SoundMixTest, APlacedSourceIsHeardFromWhereItIsRelativeToTheCamera) {
    struct Case {
        float cameraYaw;
        glm::vec3 at;
        float spatialBlend;
        Channel louder;  // Both: the two alike
    };
    // Unturned, the camera looks along +z with +x on its right. Half a turn puts +x on its left,
    // and a yaw of 90 makes it face +x, which puts +z on its left. With a spatial blend of 0 the
    // position must make no difference.
    const Case cases[] = {
        {0.0f, {-5.0f, 0.0f, 0.0f}, 1.0f, Channel::Left},  {0.0f, {5.0f, 0.0f, 0.0f}, 1.0f, Channel::Right},
        {180.0f, {5.0f, 0.0f, 0.0f}, 1.0f, Channel::Left}, {90.0f, {0.0f, 0.0f, 5.0f}, 1.0f, Channel::Left},
        {0.0f, {-5.0f, 0.0f, 0.0f}, 0.0f, Channel::Both},
    };
    source_->loop = true;
    source_->play();
    for (const Case& c : cases) {
        camera_->transform().setEulerAngles({0.0f, c.cameraYaw, 0.0f});
        source_->transform().setPosition(c.at);
        source_->spatialBlend = c.spatialBlend;
        // Lets the change of pose settle before measuring. The two sides are then taken from
        // successive stretches, which can be compared because the tone is steady.
        levelOver(0.1);
        const float left = levelOver(0.3, Channel::Left);
        const float right = levelOver(0.3, Channel::Right);
        SCOPED_TRACE(testing::Message() << "yaw " << c.cameraYaw << ", x " << c.at.x << ", z " << c.at.z);
        if (c.louder == Channel::Left) {
            EXPECT_GT(left, 3.0f * right);
        } else if (c.louder == Channel::Right) {
            EXPECT_GT(right, 3.0f * left);
        } else {
            EXPECT_NEAR(left, right, 0.05f * left);  // the reverb's two sides differ a little
        }
    }
    // Ten times as far, about a tenth as loud.
    camera_->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    source_->spatialBlend = 1.0f;
    source_->transform().setPosition({0.0f, 0.0f, 4.0f});
    levelOver(0.1);
    const float near = levelOver(0.3);
    source_->transform().setPosition({0.0f, 0.0f, 40.0f});
    levelOver(0.1);
    EXPECT_NEAR(levelOver(0.3) / near, 0.1f, 0.03f);
    // A pose that is not a number silences that source, not the whole mix.
    source_->transform().setPosition({std::nanf(""), 0.0f, 0.0f});
    levelOver(0.1);
    // Exact on purpose: a NaN that leaked into the mix would make the level NaN, which equals
    // nothing and fails here.
    EXPECT_EQ(levelOver(0.3), 0.0f);
}

TEST_F(SoundMixTest, VolumePitchOneShotsAndAreaVolumesApplyAtOnce) {
    source_->loop = true;
    source_->play();
    const float full = levelOver(0.3);
    source_->setVolume(0.25f);
    // No settling time before this measurement: a volume that crept towards its new value would
    // miss the 2 % tolerance.
    EXPECT_NEAR(levelOver(0.3), 0.25f * full, 0.02f * full);
    source_->setVolume(1.0f);
    const float pitch = pitchOver(0.3);
    EXPECT_NEAR(pitch, 440.0f, 10.0f);
    source_->setPitch(2.0f);
    EXPECT_NEAR(pitchOver(0.3), 2.0f * pitch, 20.0f);
    source_->setPitch(1.0f);

    // An area source writes its volume every frame; the mix follows.
    area_->setEnabled(true);
    area_->baseVolume = 0.5f;
    EXPECT_NEAR(levelOver(0.3), 0.5f * full, 0.02f * full);
    area_->zones.push_back(zone_);
    // The source's only zone is now inactive, and with no active zone it has to fall silent.
    zone_->setActive(false);
    levelOver(0.2);
    EXPECT_LT(levelOver(0.3), 1e-3f * full);
    // Has to come before setVolume(1.0f) below, or the area source would write its own volume over
    // it in the next frame.
    area_->setEnabled(false);
    source_->stop();
    source_->setVolume(1.0f);
    levelOver(1.5);

    // One-shots play beside the main clip, at the source's volume times their scale.
    const auto shot = engine::makeClip("mix-test-shot", 0.5f);
    source_->playOneShot(shot, 1.0f);
    const float whole = levelOver(0.3);
    // The shot lasts 0.5 s and is measured for 0.3 s; this lets the rest run out so that the next
    // one is measured alone.
    levelOver(1.5);
    source_->playOneShot(shot, 0.5f);
    EXPECT_NEAR(levelOver(0.3), 0.5f * whole, 0.03f * whole);
    levelOver(1.5);
    source_->play();
    const float alone = levelOver(0.3);
    source_->playOneShot(shot, 1.0f);
    // Two tones of different pitch add by power: at equal level the sum is about 1.41 times one of
    // them, so 1.2 proves that both are heard.
    EXPECT_GT(levelOver(0.3), 1.2f * alone);
}

TEST_F(SoundMixTest, TheSoundServicesFadeOutLowersTheLevelOverItsTime) {
    source_->loop = true;
    source_->play();
    const float full = levelOver(0.3);
    AudioManager::instance->FadeOutAudio(*source_, 1.0f);
    float previous = full;
    // The four quarters span the whole 1 s fade. Each has to be quieter than the one before, and
    // the last must still be audible on average, which rules out an early cut.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float level = levelOver(0.25);
        EXPECT_LT(level, previous);
        previous = level;
    }
    EXPECT_GT(previous, 0.0f);
    EXPECT_FALSE(source_->isPlaying());
    levelOver(1.0);
    EXPECT_LT(levelOver(0.3), 1e-3f * full);
}

TEST_F(SoundMixTest, MasterVolumeInDecibelsScalesEverythingAndIsSilentAtMinus80) {
    source_->loop = true;
    source_->play();
    const float full = levelOver(0.3);
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB/20), so -6 dB gives 0.501 and -20 dB gives 0.1. At -80 dB the formula
    // would still give 0.0001, but from there down the volume counts as silence.
    for (const Case c : {Case{-6.0f, 0.501f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f}, Case{-120.0f, 0.0f}}) {
        master().setFloat("MasterVolume", c.decibels);
        levelOver(0.1);
        EXPECT_NEAR(levelOver(0.3), c.gain * full, 0.01f * full) << c.decibels << " dB";
    }
    master().setFloat("MasterVolume", -80.0f);
    levelOver(0.1);
    const std::size_t start = mix_.size();
    levelOver(0.3);
    // The tolerance above would let a gain of 0.0001 pass, so each sample is compared with zero
    // itself. The assertion stops at the first one that differs.
    for (std::size_t i = start; i < mix_.size(); ++i) ASSERT_EQ(mix_[i], 0.0f);
}

TEST_F(SoundMixTest, TheHighReverbSnapshotLengthensTheDecayOverItsTransition) {
    master().snapshot("HighReverb")->reverb = {0.85f, 0.35f, 0.3f};
    source_->clip = engine::makeClip("mix-test-burst", 1.0f);
    master().snapshot("LowReverb")->transitionTo(0.0f);
    // The level of what rings on after a short burst.
    auto tail = [this] {
        // The burst lasts 0.03 s, so the first 0.1 s contains all of it, and the next 0.5 s holds
        // only what rings on. The 6 s after that let the reverb die away, so that one call does
        // not add to the next.
        source_->play();
        levelOver(0.1);
        const float ringing = levelOver(0.5);
        levelOver(6.0);
        return ringing;
    };
    const float low = tail();
    master().snapshot("HighReverb")->transitionTo(1.0f);
    levelOver(0.4);
    // Its measured stretch runs from about 0.5 s to 1.0 s of the 1 s move. The 6 s at the end of
    // this call carry the move to its end, so the next tail is heard with the full snapshot.
    const float midway = tail();  // burst at 0.4 s into the move
    const float high = tail();
    EXPECT_GT(low, 0.0f);
    EXPECT_GT(midway, 2.0f * low);
    EXPECT_GT(high, 2.0f * midway);
    master().snapshot("LowReverb")->transitionTo(1.0f);
    // Waits out the whole move back; a burst played earlier would still ring with part of the
    // longer reverb.
    levelOver(1.0);
    EXPECT_NEAR(tail(), low, 0.1f * low);
}

}  // namespace
