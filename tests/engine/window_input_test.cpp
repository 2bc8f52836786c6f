/*
 * Plays the registered game scenes from the outside: synthetic mouse, key, finger and close events
 * go in at the window, and the outcome is read from engine state, the player singletons or the
 * drawn pixels. A test starts a scene, lets its start-up run, then sends events. Frames are played
 * between an event and the check on it, because it is the frames that turn input into game state.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/touch_controls.h"
#include "engine/platform/synthetic_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "scenes/scenes.h"
#include "support/window_fixture.h"

namespace {

namespace synthetic = engine::synthetic;

// The game's own scenes, played through the window's events.
class WindowInputTest : public WindowTest {
protected:
    void startGame(const char* scene) {
        scenes::registerGame(engine_);
        engine_.start(scene);
        started_ = true;
    }

    // Takes the first T whose object has the name, or nullptr. The type is part of the lookup:
    // "MoveJoystick" is found both as an Image and as an OnScreenJoystick.
    template <class T>
    T* findNamed(const std::string& name) {
        for (T* found : engine_.findComponents<T>())
            if (found->gameObject().name() == name) return found;
        return nullptr;
    }

    glm::vec3 playerPosition() const { return PlayerManager::instance->transform().position(); }

    // Press and release get a frame each, so the game meets them as two separate changes.
    void click(glm::vec2 point) {
        synthetic::mouseButton(window_->window(), point, engine::MouseButton::Left, true);
        play(1);
        synthetic::mouseButton(window_->window(), point, engine::MouseButton::Left, false);
        play(1);
    }
    void tap(engine::Key key) {
        synthetic::key(window_->window(), key, true);
        play(1);
        synthetic::key(window_->window(), key, false);
        play(1);
    }
};

glm::vec2 centreOf(const engine::ScreenRect& rect) { return (rect.min + rect.max) * 0.5f; }

TEST_F(WindowInputTest, TheMenusPlayButtonIsDrawnWhereItIsHitAndAClickOnItLoadsTheLevel) {
    startGame("Menu");
    playFor(5.0);
    const engine::Image* play = findNamed<engine::Image>("Button_PLAY");
    ASSERT_NE(play, nullptr);
    const glm::vec2 centre = centreOf(play->rect);
    ASSERT_EQ(engine_.interface().hitTest(centre), play);
    const Pixels pixels = drawn();
    const float button = pixels.brightness(play->rect.min, play->rect.max).mean;
    // The reference strip has the button's height and ends 0.02 short of its left edge, which
    // keeps the button's own edge out of the mean.
    const float beside =
        pixels.brightness({play->rect.min.x - 0.1f, play->rect.min.y}, {play->rect.min.x - 0.02f, play->rect.max.y})
            .mean;
    EXPECT_GT(button, beside + 0.1f);

    click(centre);
    playFor(3.0);
    EXPECT_EQ(engine_.activeSceneName(), "Game");
}

TEST_F(WindowInputTest, EscapePausesTheLevelAndContinuesIt) {
    startGame("Game");
    playFor(4.0);
    ASSERT_EQ(engine_.timeScale(), 1.0f);
    tap(engine::Key::Escape);
    EXPECT_EQ(engine_.timeScale(), 0.0f);
    tap(engine::Key::Escape);
    EXPECT_EQ(engine_.timeScale(), 1.0f);
}

TEST_F(WindowInputTest, TheMouseLooksWhileThePointerIsLockedAndTheKeysWalk) {
    startGame("Game");
    playFor(4.0);
    ASSERT_EQ(engine_.device().cursorLock, engine::CursorLock::Locked);
    const float yaw = PlayerManager::instance->transform().eulerAngles().y;
    synthetic::mouseMove(window_->window(), {0.5f, 0.5f}, {60.0f, 0.0f});
    play(2);
    EXPECT_GT(std::abs(PlayerManager::instance->transform().eulerAngles().y - yaw), 5.0f);

    const glm::vec3 before = playerPosition();
    synthetic::key(window_->window(), engine::Key::W, true);
    playFor(1.0);
    synthetic::key(window_->window(), engine::Key::W, false);
    play(1);
    EXPECT_GT(glm::length(playerPosition() - before), 1.0f);
}

TEST_F(WindowInputTest, OnTouchOneFingerWalksWithTheJoystickWhileAnotherLooks) {
    // Set before the scene starts, so the start-up already runs as on a touch device.
    engine_.device().isMobilePlatform = true;
    startGame("Game");
    playFor(4.0);
    const engine::Image* stick = findNamed<engine::Image>("MoveJoystick");
    const engine::Image* pad = findNamed<engine::Image>("LookTouchpad");
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(pad, nullptr);
    const engine::ScreenRect placed = engine::placedRect(*stick);
    // A point 0.4 of the stick's height above its centre, still inside the rectangle, whose edge
    // is at 0.5. With a height of 0.2 that is 0.08 up.
    const glm::vec2 forward = placed.centre() + glm::vec2(0.0f, 0.4f * (placed.max.y - placed.min.y));
    const glm::vec2 look = centreOf(pad->rect);
    const glm::vec3 before = playerPosition();
    const float yaw = PlayerManager::instance->transform().eulerAngles().y;

    synthetic::finger(1, forward, synthetic::FingerPhase::Down);
    synthetic::finger(2, look, synthetic::FingerPhase::Down);
    for (int frame = 1; frame <= 30; ++frame) {
        // The offset is counted from the starting point, so 30 frames add up to 0.12. Finger 1
        // sends nothing in this loop and has to keep walking from its one Down event.
        synthetic::finger(2, look + glm::vec2(0.004f * static_cast<float>(frame), 0.0f), synthetic::FingerPhase::Move);
        play(1);
    }
    synthetic::finger(1, forward, synthetic::FingerPhase::Up);
    synthetic::finger(2, look, synthetic::FingerPhase::Up);
    play(2);

    EXPECT_GT(glm::length(playerPosition() - before), 0.5f);
    EXPECT_GT(std::abs(PlayerManager::instance->transform().eulerAngles().y - yaw), 2.0f);
    // Once the walking finger is lifted, the stick must read zero, or the player would go on
    // walking.
    EXPECT_EQ(findNamed<engine::OnScreenJoystick>("MoveJoystick")->axes(), glm::vec2(0.0f));
}

TEST_F(WindowInputTest, TheCloseButtonEndsTheRun) {
    startGame("StartScreen");
    play(1);
    synthetic::closeWindow(window_->window());
    // Calls frame directly, since its return value is what tells that the window has closed.
    EXPECT_EQ(window_->frame(engine::kFrameAt60), engine::GameWindow::Frame::Closed);
}

}  // namespace
