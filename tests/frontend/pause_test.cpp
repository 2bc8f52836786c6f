/*
 * Runs the game's level with its pause and options and checks when pausing shows an advertisement,
 * what the pause buttons and Escape do, and what becomes of time, pointer and view. Every test
 * calls startLevel first, which registers the scenes, enters the level from an empty scene and
 * waits for the fade-in. After that the state is read from the engine: time scale 0 with the pause
 * menu shown means paused, 1 with the pause button shown means playing. runFor and now() count
 * real time, so they also advance while the game stands still.
 */
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/input/input_system.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "scenes/pause_options_prefab.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::CursorLock;

// Looks through all objects, hidden ones included. find() would miss an options canvas that is
// built hidden.
bool holdsObjectNamed(const engine::Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects())
        if (object->name() == name) return true;
    return false;
}

// The level with its pause and options, started from the menu and past its
// first fade-in, so that the player can act.
class PauseTest : public EngineTest {
public:
    engine::Engine& app() { return engine_; }
    bool shown(std::string_view name) { return engine_.activeScene().find(name) != nullptr; }
    // Both parts are needed: in the options, time also stands still but the pause menu is hidden,
    // so neither paused() nor playing() holds there.
    bool paused() { return engine_.timeScale() == 0.0f && shown("PauseMenu"); }
    bool playing() { return engine_.timeScale() == 1.0f && shown("Button_Pause") && !shown("PauseMenu"); }

    // A click where the player would press the button; false when the
    // button did not take it.
    bool click(std::string_view name) {
        // find() passes over hidden objects, so a hidden button gives false just as a covered one
        // does. Tests can therefore also expect a click to fail.
        const engine::GameObject* object = engine_.activeScene().find(name);
        if (object == nullptr) return false;
        const engine::ScreenRect rect = engine::placedRect(*object->getComponent<engine::Image>());
        return engine_.interface().click(rect.centre());
    }

protected:
    void startLevel() {
        scenes::registerGame(engine_);
        // Quit loads "Menu", so the scene must exist; an empty one will do where the registration
        // has not added it.
        if (!engine_.scenes().contains("Menu")) engine_.scenes().add("Menu", [](engine::Scene&) {});
        engine_.scenes().add("Level", [](engine::Scene& s) {
            scenes::buildGame(s);
            // If the level already brings its pause and options, a second set would give two
            // objects for each name and two managers.
            if (holdsObjectNamed(s, "CanvasOptions")) return;
            const GameManager* director = s.find("GameManager")->getComponent<GameManager>();
            // The group handed over here is the one that pausing hides and Continue shows again.
            prefabs::addPauseAndOptions(s, director->CanvasGroup_CanvasInGame);
        });
        engine_.scenes().add("Empty", [](engine::Scene&) {});
        // Starting on an empty scene makes the level arrive through loadScene with the state still
        // at Menu, as it does after Play.
        engine_.start("Empty");
        GlobalVariablesManager::CurrentGameState = GameState::Menu;
        engine_.loadScene("Level");
        runFor(1.5);
    }

    PauseManager& pause() { return *PauseManager::instance; }
    engine::Advertising& ads() { return engine_.advertising(); }
    float timeScale() const { return engine_.timeScale(); }
    void pressEscape() {
        engine_.input().keyDown(engine::Key::Escape);
        // The frame between down and up is the one in which the press is seen; without it the key
        // would be up again before anyone looked.
        step();
        engine_.input().keyUp(engine::Key::Escape);
    }
    // One pause entry and its Continue, with the advertisement shown at the
    // entry, if any, closed before Continue.
    void pauseAndContinue() {
        // Calls the handlers directly, so an advertisement over the screen cannot swallow a click.
        // Each round takes about two seconds of game time, which matters to tests that watch the
        // advertisement timer.
        pause().OnClick_Button_Pause();
        step();
        pause().OnClick_Button_Continue();
        runFor(2.0);
    }
};

// ------------------------------------------------------------ the advertisement rule

TEST_F(PauseTest, OddCountedEntriesShowAnAvailableInterstitial) {
    startLevel();
    ads().interstitialAvailable = true;
    std::vector<int> shownAfterEachEntry;
    for (int entry = 0; entry < 6; ++entry) {
        pauseAndContinue();
        shownAfterEachEntry.push_back(ads().interstitialsShown);
    }
    // The running total after each entry: it rises at the 1st, 3rd and 5th and stays the same at
    // the 2nd, 4th and 6th.
    EXPECT_EQ(shownAfterEachEntry, (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

TEST_F(PauseTest, AnEntryWithoutAnAvailableInterstitialIsNotMadeUpByTheNext) {
    startLevel();
    // The 1st entry has its turn but nothing is available, the 2nd has no turn, and the 3rd shows
    // one. The missed turn still counts, otherwise the 2nd entry would show it.
    ads().interstitialScript = {false, true, true};
    for (int entry = 0; entry < 2; ++entry) pauseAndContinue();
    EXPECT_EQ(ads().interstitialsShown, 0);
    pauseAndContinue();
    EXPECT_EQ(ads().interstitialsShown, 1);
}

TEST_F(PauseTest, EntriesWhileThePermissionIsWithheldAreNotCounted) {
    startLevel();
    ads().interstitialAvailable = true;
    pauseAndContinue();  // counted 1st: shown
    ASSERT_EQ(ads().interstitialsShown, 1);

    // The timer's own advertisement withholds the permission for 20 s of game time.
    runFor(121.0);
    // The second advertisement comes from the timer, not from a pause entry.
    ASSERT_EQ(ads().interstitialsShown, 2);
    ASSERT_FALSE(GameManager::instance->Get_Ads_CanShowInterstitial_Pause());
    // The three rounds take about 6 s, so they fit into the 20 s. Had they been counted, the next
    // entry would be the 5th and would show one.
    for (int entry = 0; entry < 3; ++entry) pauseAndContinue();
    EXPECT_EQ(ads().interstitialsShown, 2);

    runFor(20.0);
    ASSERT_TRUE(GameManager::instance->Get_Ads_CanShowInterstitial_Pause());
    pauseAndContinue();  // counted 2nd: none
    EXPECT_EQ(ads().interstitialsShown, 2);
    pauseAndContinue();  // counted 3rd: shown
    EXPECT_EQ(ads().interstitialsShown, 3);
}

TEST_F(PauseTest, ThePauseButtonShowsTheInterstitialAndLeavesThePermission) {
    startLevel();
    ads().interstitialAvailable = true;
    ASSERT_TRUE(click("Button_Pause"));
    EXPECT_TRUE(ads().isInterstitialShowing());
    EXPECT_TRUE(paused());
    // Unlike the timer's advertisement, one shown by pausing does not withhold the permission for
    // later entries.
    EXPECT_TRUE(GameManager::instance->Get_Ads_CanShowInterstitial_Pause());
}

// ------------------------------------------------------------ the buttons

TEST_F(PauseTest, PauseHidesTheInGameInterfaceAndContinueBringsItBack) {
    startLevel();
    const engine::CanvasGroup& inGame = *GameManager::instance->CanvasGroup_CanvasInGame;
    ASSERT_TRUE(click("Button_Pause"));
    EXPECT_TRUE(paused());
    EXPECT_FALSE(shown("Button_Pause"));
    EXPECT_FLOAT_EQ(inGame.alpha, 0.0f);
    EXPECT_FALSE(inGame.interactable);
    // The on-screen controls go with it.
    bool eyeInGame = false;
    // Climbs from the eye button to the root and looks for the very group checked above, so its
    // alpha and interactable cover the on-screen controls too. The button is still found while
    // paused because the group fades it without deactivating it.
    for (const engine::Transform* t = &engine_.activeScene().find("Button_Eye")->transform(); t; t = t->parent())
        eyeInGame = eyeInGame || t->gameObject().getComponent<engine::CanvasGroup>() == &inGame;
    EXPECT_TRUE(eyeInGame);

    runFor(1.0);
    EXPECT_TRUE(paused());
    ASSERT_TRUE(click("Button_Continue"));
    EXPECT_TRUE(playing());
    EXPECT_FLOAT_EQ(inGame.alpha, 1.0f);
    EXPECT_TRUE(inGame.interactable);
    // Pressed for real, since an alpha of 1 alone would not show that the controls take clicks
    // again.
    EXPECT_TRUE(click("Button_Eye"));
}

TEST_F(PauseTest, OptionsKeepTheGamePausedAndTheirCloseReturnsToThePauseMenu) {
    startLevel();
    ASSERT_TRUE(click("Button_Pause"));
    ASSERT_TRUE(click("Button_Options"));
    EXPECT_TRUE(shown("CanvasOptions"));
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_FALSE(shown("Button_Pause"));
    // Checked apart from paused(), which would be false here because the options have taken the
    // place of the pause menu.
    EXPECT_EQ(timeScale(), 0.0f);

    // Nothing was changed in the options, so Close goes straight back without asking.
    ASSERT_TRUE(click("Button_Menu_Close"));
    EXPECT_FALSE(shown("CanvasOptions"));
    EXPECT_TRUE(paused());
    ASSERT_TRUE(click("Button_Continue"));
    EXPECT_TRUE(playing());
}

TEST_F(PauseTest, QuitDarkensOnRealTimeAndLoadsTheMenuASecondAndAFrameLater) {
    startLevel();
    ASSERT_TRUE(click("Button_Pause"));
    runFor(0.5);
    const float pressed = now();
    ASSERT_TRUE(click("Button_Quit"));
    EXPECT_FALSE(shown("PauseMenu"));

    // Thirty frames are half a second, half of the fade's length. Time is still stopped, so a fade
    // on game time would not have moved.
    step(30);
    EXPECT_EQ(timeScale(), 0.0f);
    const engine::Image& overlay = *FadeManager::instance->FadeNoir->getComponent<engine::Image>();
    // At half time the curve gives 1 - (1 - 0.5)^2 = 0.75, where a linear fade would be at 0.5.
    EXPECT_NEAR(overlay.color().a, 0.75f, 0.1f);  // out-quadratic, half-way in time

    while (engine_.activeSceneName() != "Menu" && now() - pressed < 3.0f) step();
    ASSERT_EQ(engine_.activeSceneName(), "Menu");
    const float frame = 1.0f / 60.0f;
    // Half a frame of tolerance admits only the one frame expected: loading a frame earlier or
    // later fails.
    EXPECT_NEAR(now() - pressed, 1.0f + frame, frame * 0.5f);
    // The time scale belongs to the engine and not to the scene, so the menu would stand still if
    // Quit left it at 0.
    EXPECT_EQ(timeScale(), 1.0f);
}

// ------------------------------------------------------------ Escape and the pointer

TEST_F(PauseTest, EscapeWorksPauseAndContinueAndThePointerIsFreeOnlyInTheMenu) {
    startLevel();
    const engine::Device& device = engine_.device();
    ASSERT_EQ(device.cursorLock, CursorLock::Locked);
    ASSERT_TRUE(MouseLook::instance->canLook);

    pressEscape();
    EXPECT_TRUE(paused());
    // Confined, not free: in the pause menu the pointer can move and is visible but stays within
    // the window.
    EXPECT_EQ(device.cursorLock, CursorLock::Confined);
    EXPECT_TRUE(device.cursorVisible);
    EXPECT_FALSE(MouseLook::instance->canLook);

    pressEscape();
    EXPECT_TRUE(playing());
    EXPECT_EQ(device.cursorLock, CursorLock::Locked);
    EXPECT_FALSE(device.cursorVisible);
    EXPECT_TRUE(MouseLook::instance->canLook);
}

// The menu's banner stays over the level: the pause button must lie clear of
// it on every screen, for a click and for Escape, which presses the button.
class PauseBannerTest : public PauseTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(PauseBannerTest, ThePauseButtonLiesClearOfTheBanner) {
    // Set before the level is built, so that the whole layout is made for this screen.
    engine_.device().screenWidth = GetParam().x;
    engine_.device().screenHeight = GetParam().y;
    startLevel();
    ads().initialize();
    // Gives the service time to become ready, since the banner is asked for directly here and not
    // by the menu.
    runFor(0.5);
    ads().showBanner();
    step();
    const engine::ScreenRect banner = ads().bannerRect();
    const engine::ScreenRect button =
        engine::placedRect(*engine_.activeScene().find("Button_Pause")->getComponent<engine::Image>());
    // Clear means wholly below the banner, or wholly to its right or left. There is no test for
    // above, as the banner lies at the top edge, where y is greatest.
    EXPECT_TRUE(button.max.y < banner.min.y || button.min.x > banner.max.x || button.max.x < banner.min.x);

    ASSERT_TRUE(click("Button_Pause"));
    EXPECT_TRUE(paused());
    pressEscape();
    EXPECT_TRUE(playing());
    pressEscape();
    EXPECT_TRUE(paused());
}

// Two sizes of the same wide shape, a squarer one and an upright one, since the room beside the
// banner changes with shape and size.
INSTANTIATE_TEST_SUITE_P(Screens, PauseBannerTest,
                         ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720), glm::ivec2(3840, 2160),
                                           glm::ivec2(720, 1280)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(PauseTest, ThePointerTurnsTheViewInPlayButNotWhilePaused) {
    startLevel();
    // Feeds five frames of motion to the right and reports whether the rotation differs at all.
    // The frames run while paused too, so a false result means that the view ignored them.
    const auto turnsWithThePointer = [this] {
        const glm::quat before = MouseLook::instance->transform().rotation();
        for (int frame = 0; frame < 5; ++frame) {
            engine_.input().mouseMotion({40.0f, 0.0f});
            step();
        }
        return MouseLook::instance->transform().rotation() != before;
    };
    EXPECT_TRUE(turnsWithThePointer());
    pressEscape();
    EXPECT_FALSE(turnsWithThePointer());
}

TEST_F(PauseTest, ContinueRestoresWhatHeldBeforeThePause) {
    startLevel();
    // A sequence had taken the view and freed the pointer.
    MouseLook::instance->SetPlayerHeadMovement(false);
    // None is neither the Locked of play nor the Confined of the pause menu, so finding it again
    // after Continue shows that the earlier state was kept and not replaced by a fixed one.
    engine_.device().cursorLock = CursorLock::None;
    ASSERT_TRUE(click("Button_Pause"));
    ASSERT_TRUE(click("Button_Continue"));
    EXPECT_FALSE(MouseLook::instance->canLook);
    EXPECT_EQ(engine_.device().cursorLock, CursorLock::None);
}

struct IdleEscapeCase {
    const char* name;
    // Brings about the moment in which Escape must be ignored; unchanged then tells whether the
    // game is still as it was.
    std::function<void(PauseTest&)> arrange;
    std::function<bool(PauseTest&)> unchanged;
};
void PrintTo(const IdleEscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeIgnoredTest : public PauseTest, public ::testing::WithParamInterface<IdleEscapeCase> {};

TEST_P(EscapeIgnoredTest, EscapeDoesNothing) {
    startLevel();
    GetParam().arrange(*this);
    pressEscape();
    EXPECT_TRUE(GetParam().unchanged(*this));
}

// The second case checks only the time scale, because playing() asks for the very button that the
// case hides. The fade of length 0 darkens the screen at once, so Escape arrives while it is dark.
INSTANTIATE_TEST_SUITE_P(
    Moments, EscapeIgnoredTest,
    ::testing::Values(
        IdleEscapeCase{"InTheOptions",
                       [](PauseTest& t) {
                           // The results of these clicks are not checked here; if one missed, the
                           // options would not be open and unchanged would fail.
                           t.click("Button_Pause");
                           t.click("Button_Options");
                       },
                       [](PauseTest& t) { return t.shown("CanvasOptions") && t.app().timeScale() == 0.0f; }},
        IdleEscapeCase{"PauseButtonHidden", [](PauseTest&) { PauseManager::instance->SetButtonPauseIsShowing(false); },
                       [](PauseTest& t) { return t.app().timeScale() == 1.0f; }},
        IdleEscapeCase{"ScreenDarkened", [](PauseTest&) { FadeManager::instance->FadeToBlack(0.0f); },
                       [](PauseTest& t) { return t.playing(); }},
        IdleEscapeCase{"OnAMobile", [](PauseTest& t) { t.app().device().isMobilePlatform = true; },
                       [](PauseTest& t) { return t.playing(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
