#include "engine/platform/pointer_router.h"

#include <gtest/gtest.h>

#include "engine/input/touch_controls.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::PointerRouter;
using engine::Scene;

// A controls canvas as the level lays it out: a stick bottom left, a look pad
// on the right half, a sprint area and an interface button at the top.
class PointerRouterTest : public EngineTest {
protected:
    PointerRouterTest() {
        // The on-screen controls exist on the phone only.
        engine_.device().isMobilePlatform = true;
        loadScene("Controls", [this](Scene& scene) {
            GameObject& canvas = scene.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            stick_ = &control(scene, canvas, {{0.0f, 0.0f}, {0.2f, 0.4f}}).addComponent<engine::OnScreenJoystick>();
            pad_ = &control(scene, canvas, {{0.5f, 0.0f}, {1.0f, 0.8f}}).addComponent<engine::OnScreenTouchpad>();
            sprint_ = &control(scene, canvas, {{0.3f, 0.0f}, {0.4f, 0.2f}}).addComponent<engine::HoldArea>();
            button_ = &control(scene, canvas, {{0.0f, 0.9f}, {0.2f, 1.0f}}).addComponent<engine::Button>();
            button_->onClick.push_back([this] { ++clicks_; });
        });
        router_.setScreenSize({1000, 500});
    }

    static GameObject& control(Scene& scene, GameObject& canvas, engine::ScreenRect rect) {
        GameObject& object = scene.createObject("Control", &canvas);
        object.addComponent<engine::Image>().rect = rect;
        return object;
    }

    PointerRouter router_{engine_.interface()};
    engine::OnScreenJoystick* stick_ = nullptr;
    engine::OnScreenTouchpad* pad_ = nullptr;
    engine::HoldArea* sprint_ = nullptr;
    engine::Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(PointerRouterTest, EachFingerKeepsTheControlItWentDownOn) {
    router_.frameStarting();
    router_.down(1, {0.1f, 0.2f});
    router_.down(2, {0.7f, 0.4f});
    // The stick's finger slides over the pad: it still steers the stick, fully up.
    router_.move(1, {0.1f, 0.9f});
    router_.move(2, {0.72f, 0.38f});
    EXPECT_NEAR(stick_->vertical(), 1.0f, 1e-5f);
    EXPECT_NEAR(pad_->horizontal(), 20.0f, 1e-3f);  // pixels of this frame
    EXPECT_NEAR(pad_->vertical(), -10.0f, 1e-3f);

    router_.frameStarting();
    EXPECT_EQ(pad_->values(), glm::vec2(0.0f));
    router_.up(1, {0.1f, 0.9f});
    EXPECT_EQ(stick_->axes(), glm::vec2(0.0f));
    router_.move(2, {0.73f, 0.38f});
    EXPECT_NEAR(pad_->horizontal(), 10.0f, 1e-3f);
}

TEST_F(PointerRouterTest, TheSprintAreaIsHeldWhileItsFingerIsDown) {
    router_.down(PointerRouter::kMouse, {0.35f, 0.1f});
    EXPECT_TRUE(sprint_->isHeld());
    router_.move(PointerRouter::kMouse, {0.9f, 0.9f});
    EXPECT_TRUE(sprint_->isHeld());
    router_.up(PointerRouter::kMouse, {0.9f, 0.9f});
    EXPECT_FALSE(sprint_->isHeld());
}

TEST_F(PointerRouterTest, OtherPressesGoToTheInterfaceOneFingerAtATime) {
    router_.down(1, {0.1f, 0.95f});
    router_.down(2, {0.15f, 0.95f});  // ignored: the interface has its pointer
    router_.up(2, {0.15f, 0.95f});
    EXPECT_EQ(clicks_, 0);
    router_.up(1, {0.1f, 0.95f});
    EXPECT_EQ(clicks_, 1);
    // Released off the button: no click.
    router_.down(1, {0.1f, 0.95f});
    router_.up(1, {0.1f, 0.5f});
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
