/*
 * Checks camera shake, lens overrides and a cinematic's signals in a scene wired by hand, with no
 * real level. SetUp gives the camera and its noise known starting values, connects both managers
 * to impulse sources on the same object and runs one frame. The tests then call the managers
 * through their static instances and read the results from the engine's record of fired impulses,
 * the components and the log.
 */
#include <gtest/gtest.h>

#include "core/cam_fx_manager.h"
#include "core/timeline_cinematic_manager.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

class CameraFxTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            engine::GameObject& camera = s.createObject("PlayerVirtualCam");
            camera.addComponent<engine::VirtualCamera>().farClipPlane = 800.0f;
            // The noise sits on a child of the camera, and the manager is handed the camera alone.
            noise_ = &s.createObject("Noise", &camera).addComponent<engine::CameraNoise>();
            noise_->amplitudeGain = 0.6f;
            noise_->frequencyGain = 0.8f;
            engine::GameObject& fx = s.createObject("CamFX");
            shortShake_ = &fx.addComponent<engine::ImpulseSource>();
            longShake_ = &fx.addComponent<engine::ImpulseSource>();
            auto& manager = fx.addComponent<CamFXManager>();
            manager.PlayerVirtualCam = &camera;
            manager.ImpulseSource_ShortShake = shortShake_;
            manager.ImpulseSource_LongShake = longShake_;
            auto& cinematic = fx.addComponent<TimelineCinematicManager>();
            timeline_ = &fx.addComponent<engine::TimelinePlayer>();
            cinematic.Timeline_MonsterAppear = timeline_;
            cinematic.ImpulseSource = shortShake_;
            timeline_->length = 3.0f;
            // The captured reference is to the component itself, so it stays valid after the
            // builder has returned. The second signal lies exactly at the timeline's length and
            // must still fire.
            timeline_->signals = {{1.0f, [&cinematic] { cinematic.PlayCameraShake(); }},
                                  {3.0f, [&cinematic] { cinematic.OnSignal_MonsterAppearEnd(); }}};
            camera_ = &camera;
        });
        step();
    }
    CamFXManager& fx() { return *CamFXManager::instance; }
    engine::VirtualCamera& lens() { return *camera_->getComponent<engine::VirtualCamera>(); }

    engine::GameObject* camera_ = nullptr;
    engine::CameraNoise* noise_ = nullptr;
    engine::ImpulseSource* shortShake_ = nullptr;
    engine::ImpulseSource* longShake_ = nullptr;
    engine::TimelinePlayer* timeline_ = nullptr;
};

// Both sources are on one object, so they are told apart by their pointers: true picks the long
// shake, false the short one.
TEST_F(CameraFxTest, ShakeFiresOnlyTheChosenSourceWithItsForce) {
    fx().ShakeCamera(2.0f, true);
    fx().ShakeCamera(0.5f, false);
    const auto& fired = engine_.impulses().fired();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].source, longShake_);
    EXPECT_FLOAT_EQ(fired[0].force, 2.0f);
    EXPECT_EQ(fired[1].source, shortShake_);
    EXPECT_FLOAT_EQ(fired[1].force, 0.5f);
}

TEST_F(CameraFxTest, OverridesLastUntilResetToTheValuesReadAtTheStart) {
    fx().OverridePlayerCameraShake(3.0f, 4.0f);
    fx().SetFarClipPlane(60.0f);
    // Thirty frames pass to show that an override doesn't wear off by itself.
    step(30);
    EXPECT_FLOAT_EQ(noise_->amplitudeGain, 3.0f);
    EXPECT_FLOAT_EQ(lens().farClipPlane, 60.0f);
    fx().ResetCameraShakeToNormal();
    fx().ResetFarClipPlane();
    EXPECT_FLOAT_EQ(noise_->amplitudeGain, 0.6f);
    EXPECT_FLOAT_EQ(noise_->frequencyGain, 0.8f);
    EXPECT_FLOAT_EQ(lens().farClipPlane, 800.0f);
}

TEST_F(CameraFxTest, CinematicSignalsShakeAndLogItsEnd) {
    TimelineCinematicManager::instance->PlayCinematic_MonsterAppear();
    // After 1.1 s the signal at 1 s has fired and the one at 3 s hasn't; another 2 s brings the
    // total to 3.1 s, just past the end.
    runFor(1.1);
    EXPECT_EQ(engine_.impulses().fired().size(), 1u);
    EXPECT_FALSE(engine::Log::contains("OnSignal_MonsterAppearEnd()"));
    runFor(2.0);
    EXPECT_TRUE(engine::Log::contains("OnSignal_MonsterAppearEnd()"));
}

}  // namespace
