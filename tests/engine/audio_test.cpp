/*
 * Checks the model of sound playback by its state, not by listening: whether a source is playing,
 * how often it was started, and what volume it has. One object carries both a plain source and an
 * area source, and the area source writes the plain one's volume on each step while enabled. A
 * separate object serves as a zone that can be switched on and off. The mixer test needs none of
 * these and builds its own mixer.
 */
#include <gtest/gtest.h>

#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            engine::GameObject& o = s.createObject("speaker");
            source_ = &o.addComponent<engine::AudioSource>();
            source_->clip = engine::makeClip("gong", 1.0f);
            area_ = &o.addComponent<engine::AreaAudioSource>();
            zone_ = &s.createObject("zone");
        });
        step();
    }
    engine::AudioSource* source_ = nullptr;
    engine::AreaAudioSource* area_ = nullptr;
    engine::GameObject* zone_ = nullptr;
};

TEST_F(AudioTest, ANonLoopingClipPlaysOnRealTimeUntilItsEnd) {
    source_->play();
    EXPECT_TRUE(source_->isPlaying());
    // With game time stopped, only real time can bring the clip to its end.
    engine_.setTimeScale(0.0f);
    runFor(0.9);
    EXPECT_TRUE(source_->isPlaying());
    source_->play();  // restarts from the start
    // 1.8 s have passed since the first play, more than the one-second clip, so still playing
    // proves the restart. At 1.1 s after the second play it must have ended.
    runFor(0.9);
    EXPECT_TRUE(source_->isPlaying());
    runFor(0.2);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->playCount(), 2);
}

TEST_F(AudioTest, ALoopingClipGoesOnAndOneShotsPlayBesideIt) {
    source_->loop = true;
    source_->play();
    source_->playOneShot(engine::makeClip("step", 0.2f), 0.5f);
    runFor(3.0);
    EXPECT_TRUE(source_->isPlaying());
    // The 0.2 s one-shot is long over after three seconds but is still listed, so the list serves
    // as a record of what was played.
    ASSERT_EQ(source_->oneShots().size(), 1u);
    EXPECT_FLOAT_EQ(source_->oneShots()[0].volumeScale, 0.5f);
}

TEST_F(AudioTest, AreaSourceWritesBaseVolumeTimesItsZones) {
    area_->baseVolume = 0.4f;
    step();
    EXPECT_FLOAT_EQ(source_->volume(), 0.4f);
    area_->zones.push_back(zone_);
    zone_->setActive(false);
    step();
    EXPECT_FLOAT_EQ(source_->volume(), 0.0f);
    zone_->setActive(true);
    // With its zone active again the volume is 0.4 * 0.5 = 0.2; the inactive zone before had
    // brought it to 0.
    area_->distanceFactor = 0.5f;
    step();
    EXPECT_FLOAT_EQ(source_->volume(), 0.2f);
    area_->setEnabled(false);
    // Would give 0.5 if it were still written. A disabled area source leaves the last volume in
    // place.
    area_->baseVolume = 1.0f;
    step();
    EXPECT_FLOAT_EQ(source_->volume(), 0.2f);
}

TEST_F(AudioTest, MixerRefusesValuesThatAreNotFiniteAndRecordsSnapshotTransitions) {
    engine::AudioMixer mixer("Master");
    EXPECT_TRUE(mixer.setFloat("MasterVolume", -12.0f));
    EXPECT_FALSE(mixer.setFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN()));
    float value = 0.0f;
    // The refused NaN must not have replaced the earlier value.
    ASSERT_TRUE(mixer.getFloat("MasterVolume", value));
    EXPECT_FLOAT_EQ(value, -12.0f);
    mixer.snapshot("HighReverb")->transitionTo(1.0f);
    EXPECT_EQ(mixer.targetSnapshot()->name, "HighReverb");
    EXPECT_FLOAT_EQ(mixer.transitionSeconds(), 1.0f);
}

}  // namespace
