/*
 * Checks how ZoomManager narrows and restores the camera's field of view, and what it does to the
 * eye icon, the look sensitivity and the sounds. buildZoom wires these parts together and runs one
 * frame, in which the manager takes the lens value as its normal view. The tests then toggle
 * through OnClick_Zoom or the input action: the zoomed flag changes at once, while the lens
 * follows over half a second of game time.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/input/input_action.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "player/mouse_look.h"
#include "player/zoom_manager.h"
#include "support/engine_fixture.h"

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The player camera's lens, the eye button's icon, the look and the zoom manager.
class ZoomTest : public EngineTest {
protected:
    void buildZoom(bool useZoom = true) {
        loadScene("Zoom", [this, useZoom](engine::Scene& s) {
            engine::GameObject& player = s.createObject("Player");
            look_ = &player.addComponent<MouseLook>();
            camera_ = &s.createObject("PlayerCamera", &player).addComponent<engine::VirtualCamera>();
            eye_ = &s.createObject("EyeIcon").addComponent<engine::Image>();
            // Neither white nor grey, so the white found after the first frame must have been set
            // by the manager.
            eye_->setColor({0.2f, 0.2f, 0.2f, 1.0f});
            engine::GameObject& object = s.createObject("ZoomManager");
            audio_ = &object.addComponent<engine::AudioSource>();
            zoom_ = &object.addComponent<ZoomManager>();
            zoom_->UseZoom = useZoom;
            zoom_->PlayerCam_VirtualCamComponent = camera_;
            zoom_->EyeIcon = eye_;
            zoom_->Audio_ZoomIn = engine::makeClip("ZoomIn", 0.3f);
            zoom_->Audio_ZoomOut = engine::makeClip("ZoomOut", 0.3f);
            zoom_->Zoom_Action = zoomAction();
        });
        step();
    }

    static engine::InputAction* zoomAction() {
        return engine::InputActionAsset::standard()->findActionMap("InGame")->findAction("Zoom");
    }
    // Raises the event directly, with no key press simulated, so the manager's own conditions
    // decide whether it counts.
    void pressZoomAction() { zoomAction()->started.raise({zoomAction(), {1.0f, 0.0f}}); }

    // Names in the order played, repeats included, so a comparison also shows that a refused zoom
    // made no sound.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& shot : audio_->oneShots()) names.push_back(shot.clip->name);
        return names;
    }

    MouseLook* look_ = nullptr;
    engine::VirtualCamera* camera_ = nullptr;
    engine::Image* eye_ = nullptr;
    engine::AudioSource* audio_ = nullptr;
    ZoomManager* zoom_ = nullptr;
};

TEST_F(ZoomTest, TheEyeButtonZoomsTo26DegreesInHalfASecondAndBack) {
    buildZoom();
    EXPECT_EQ(eye_->color(), kWhite);
    EXPECT_FLOAT_EQ(zoom_->GetNormalFOV(), 65.0f);

    zoom_->OnClick_Zoom();
    EXPECT_TRUE(zoom_->GetIsZoomedIn());
    EXPECT_EQ(eye_->color(), kGrey);
    EXPECT_FLOAT_EQ(look_->SensitivityZoomMultiplier, 0.5f);
    runFor(0.25);
    EXPECT_NEAR(camera_->fieldOfView, (65.0f + 26.0f) / 2.0f, 1e-3f);  // in-out: halfway at half time
    runFor(0.25);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 26.0f);

    zoom_->OnClick_Zoom();
    EXPECT_FALSE(zoom_->GetIsZoomedIn());
    EXPECT_EQ(eye_->color(), kWhite);
    EXPECT_FLOAT_EQ(look_->SensitivityZoomMultiplier, 1.0f);
    runFor(0.5);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 65.0f);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ZoomIn", "ZoomOut"}));

    zoom_->OnClick_Zoom();  // replays
    runFor(0.5);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 26.0f);
}

TEST_F(ZoomTest, TheNormalFieldOfViewIsTheLensValueAtTheFirstFrame) {
    loadScene("Zoom", [this](engine::Scene& s) {
        camera_ = &s.createObject("PlayerCamera").addComponent<engine::VirtualCamera>();
        camera_->fieldOfView = 50.0f;
        zoom_ = &s.createObject("ZoomManager").addComponent<ZoomManager>();
        zoom_->UseZoom = true;
        zoom_->PlayerCam_VirtualCamComponent = camera_;
    });
    step();
    EXPECT_FLOAT_EQ(zoom_->GetNormalFOV(), 50.0f);
    zoom_->OnClick_Zoom();
    runFor(0.5);
    // 0.4 of the normal view: 50 * 0.4 = 20, as 65 * 0.4 = 26 with the default lens. This scene
    // has no icon, look or audio, so the zoom must also work without them.
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 20.0f);
}

TEST_F(ZoomTest, ZoomingWhileNotAllowedDoesNothing) {
    struct Case {
        const char* name;
        bool useZoom;
        bool enable;  // EnableDisableZoom before the press
    };
    for (const Case c : {Case{"UseZoom off", false, true}, Case{"zoom disabled", true, false}}) {
        SCOPED_TRACE(c.name);
        buildZoom(c.useZoom);
        // The action zooms only in the editor; elsewhere its press would do nothing anyway, and
        // the case would prove nothing about it.
        engine_.device().isEditor = true;
        zoom_->EnableDisableZoom(c.enable);
        zoom_->OnClick_Zoom();
        pressZoomAction();
        runFor(0.6);
        EXPECT_FALSE(zoom_->GetIsZoomedIn());
        EXPECT_FLOAT_EQ(camera_->fieldOfView, 65.0f);
        EXPECT_TRUE(sounds().empty());
        EXPECT_FLOAT_EQ(look_->SensitivityZoomMultiplier, 1.0f);
    }
}

TEST_F(ZoomTest, TheZoomActionZoomsOnlyInTheEditor) {
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "editor" : "device");
        buildZoom();
        engine_.device().isEditor = editor;
        pressZoomAction();
        EXPECT_EQ(zoom_->GetIsZoomedIn(), editor);
    }
}

TEST_F(ZoomTest, DisablingWhileZoomedZoomsOutAndBlocksUntilEnabledAgain) {
    buildZoom();
    zoom_->OnClick_Zoom();
    runFor(0.5);
    // Disabling zooms out by itself, with its sound and tween, so the next click starts from the
    // unzoomed state and meets the block.
    zoom_->EnableDisableZoom(false);
    EXPECT_FALSE(zoom_->GetIsZoomedIn());
    runFor(0.5);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 65.0f);
    zoom_->OnClick_Zoom();
    EXPECT_FALSE(zoom_->GetIsZoomedIn());
    zoom_->EnableDisableZoom(true);
    zoom_->OnClick_Zoom();
    EXPECT_TRUE(zoom_->GetIsZoomedIn());
    // The click made while disabled adds no entry.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ZoomIn", "ZoomOut", "ZoomIn"}));
}

TEST_F(ZoomTest, AQuickToggleEndsOnTheLaterTweensValue) {
    buildZoom();
    zoom_->OnClick_Zoom();
    runFor(0.25);
    zoom_->OnClick_Zoom();
    // At 0.55 s the zoom-in, due at 0.5 s, has ended, and the zoom-out, begun at 0.25 s, runs
    // until 0.75 s. The next 0.25 s reach 0.8 s, after both.
    runFor(0.3);  // the zoom-in tween is done; the zoom-out one still runs
    EXPECT_LT(camera_->fieldOfView, 65.0f);
    runFor(0.25);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 65.0f);
}

TEST_F(ZoomTest, TheZoomStandsStillWhileTheGameIsPaused) {
    buildZoom();
    zoom_->OnClick_Zoom();
    runFor(0.1);
    const float paused = camera_->fieldOfView;
    engine_.setTimeScale(0.0f);
    runFor(1.0);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, paused);
    EXPECT_TRUE(zoom_->GetIsZoomedIn());
    engine_.setTimeScale(1.0f);
    // Only 0.1 s of the tween had passed before the pause, so 0.4 s remain and 0.5 s finish it;
    // the paused second does not count.
    runFor(0.5);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 26.0f);
}

}  // namespace
