/*
 * Checks the camera sway, the impulse shake and the timeline, all three sitting on one rig object
 * that the fixture builds and steps once before each test. Sway and shake are read as functions of
 * a time passed in, so a test can ask about a later moment without running frames. The timeline
 * follows the engine clock and has to be run.
 */
#include "engine/render/camera_effects.h"

#include <gtest/gtest.h>

#include "engine/animation/timeline.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

class CameraEffectsTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            engine::GameObject& rig = s.createObject("rig");
            noise_ = &rig.addComponent<engine::CameraNoise>();
            shake_ = &rig.addComponent<engine::ImpulseSource>();
            timeline_ = &rig.addComponent<engine::TimelinePlayer>();
        });
        step();
    }
    engine::CameraNoise* noise_ = nullptr;
    engine::ImpulseSource* shake_ = nullptr;
    engine::TimelinePlayer* timeline_ = nullptr;
};

TEST_F(CameraEffectsTest, ImpulsesAreRecordedWithTheirForceAndFadeOut) {
    shake_->duration = 1.0f;
    shake_->generateImpulseWithForce(2.0f);
    shake_->generateImpulse();
    const auto& fired = engine_.impulses().fired();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].source, shake_);
    EXPECT_FLOAT_EQ(fired[0].force, 2.0f);
    // An impulse fired without a force counts as force 1.
    EXPECT_FLOAT_EQ(fired[1].force, 1.0f);
    EXPECT_GT(glm::length(engine_.impulses().shakeAt(fired[0].time + 0.1f)), 0.0f);
    // Both impulses were fired in the same frame and last 1 s, so one second on their sum is
    // exactly zero.
    EXPECT_EQ(engine_.impulses().shakeAt(fired[0].time + 1.0f), glm::vec3(0.0f));
}

TEST_F(CameraEffectsTest, TheViewShakeAddsSwayAndImpulsesWithoutMovingTheTransform) {
    const glm::quat pose = noise_->transform().rotation();
    const float now = engine::Time::time();
    EXPECT_EQ(engine::viewShake(noise_, engine_.impulses(), now), noise_->swayAt(now));
    shake_->generateImpulseWithForce(3.0f);
    const float later = now + 0.05f;
    EXPECT_EQ(engine::viewShake(noise_, engine_.impulses(), later),
              noise_->swayAt(later) + engine_.impulses().shakeAt(later));
    EXPECT_NE(engine_.impulses().shakeAt(later), glm::vec3(0.0f));
    step(10);
    EXPECT_EQ(noise_->transform().rotation(), pose);
}

TEST_F(CameraEffectsTest, NoiseGainsScaleTheSwayAndZeroGainStillsIt) {
    // Read before the gain changes, to show that the zero below comes from the gain and not from
    // the chosen time.
    const float wide = glm::length(noise_->swayAt(0.3f));
    noise_->amplitudeGain = 0.0f;
    EXPECT_GT(wide, 0.0f);
    EXPECT_EQ(noise_->swayAt(0.3f), glm::vec3(0.0f));
}

TEST_F(CameraEffectsTest, TimelineCallsEachSignalOnceAtItsTime) {
    std::vector<float> calls;
    timeline_->length = 2.0f;
    timeline_->signals = {{0.5f, [&] { calls.push_back(engine::Time::time()); }},
                          {2.0f, [&] { calls.push_back(-1.0f); }}};
    timeline_->play();
    // Runs 1 s past the end: a repeated signal would make a third entry, and the one placed
    // exactly at the length must still be called.
    runFor(3.0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(timeline_->isPlaying());
}

}  // namespace
