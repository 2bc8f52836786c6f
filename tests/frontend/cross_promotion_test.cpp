/*
 * Tests the cross-promotion window from the menu scene: buttons are clicked through the interface,
 * frames are stepped through the window's tween or the download delay, and the result is read from
 * the CrossPromotionManager singleton, the audio play counts and the addresses handed to the link
 * service. The timing tests check the frame before an action is due as well as the frame itself.
 * The manager exists only after a scene has started, so its accessors must not be used before
 * that.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "frontend/button_cross_promotion_download.h"
#include "frontend/cross_promotion_manager.h"
#include "level/audio_manager.h"
#include "level/global_variables_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

// Both counts are at 60 frames a second: 0.2 * 60 = 12 and 0.3 * 60 = 18. The tests halve them
// with integer division, so they need to stay even.
constexpr int kWindowFrames = 12;    // 0.2 s
constexpr int kDownloadFrames = 18;  // 0.3 s

class CrossPromotionTest : public EngineTest {
protected:
    void SetUp() override {
        scenes::registerGame(engine_);
        // Added after registerGame under the level's own scene name, so that pressing Play needs
        // only a scene with a single object.
        engine_.scenes().add("Game", [](engine::Scene& s) { s.createObject("StandInLevel"); });
    }

    // The menu as the first scene, once it offers its buttons.
    void openMenu() {
        started_ = true;
        engine_.start("Menu");
        // Just past the two seconds the menu waits before it shows its promotion button.
        runFor(2.1);
    }

    CrossPromotionManager& promotion() { return *CrossPromotionManager::instance; }
    engine::GameObject& window() { return *promotion().CrossPromotionWindow; }
    engine::GameObject& menuButton() { return *promotion().Button_MoreMorravineGamesMenu; }
    engine::GameObject& endButton() { return *promotion().Button_MoreMorravineGamesEndGame; }
    float windowScale() { return window().transform().localScale().x; }
    std::vector<std::string> opened() { return engine_.services().links.openedAddresses(); }

    // Clicks the centre of the object's placed rectangle by way of the interface, so anything
    // lying on top can take the click. The object must have an Image, as the pointer is
    // dereferenced unchecked.
    bool click(const engine::GameObject& object) {
        const engine::ScreenRect rect = engine::placedRect(*object.getComponent<engine::Image>());
        return engine_.interface().click(rect.centre());
    }
    engine::GameObject& download(std::size_t index) {
        const auto buttons = engine_.findComponents<Button_CrossPromotion_Download>();
        // at() throws when the scene has too few download buttons, instead of reading past the
        // end.
        return buttons.at(index)->gameObject();
    }
    // Returns with the opening tween finished. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void openWindowFrom(const engine::GameObject& button) {
        ASSERT_TRUE(click(button));
        step(kWindowFrames);
    }
};

TEST_F(CrossPromotionTest, OpensAtTheListsStartByScalingUpAndHidesBothButtons) {
    openMenu();
    ASSERT_TRUE(promotion().Canvas_CrossPromotion->enabled());
    ASSERT_TRUE(menuButton().activeSelf());
    // Scrolled away from the start first, as the reset to zero could not be told from an untouched
    // list otherwise.
    promotion().Rect_ContentScroll->setContentPosition({0.0f, 0.2f});
    const int selects = AudioManager::instance->Click_Select->playCount();

    ASSERT_TRUE(click(menuButton()));
    EXPECT_EQ(AudioManager::instance->Click_Select->playCount(), selects + 1);
    EXPECT_EQ(promotion().Rect_ContentScroll->contentPosition(), glm::vec2(0.0f));
    EXPECT_FALSE(menuButton().activeSelf());
    EXPECT_FALSE(endButton().activeSelf());
    EXPECT_TRUE(window().activeSelf());
    EXPECT_EQ(windowScale(), 0.0f);
    // Out-quadratic easing gives 1 - (1 - 0.5)^2 = 0.75 after 6 of the 12 frames, while a linear
    // tween would only be at 0.5 and fail the next check.
    step(kWindowFrames / 2);
    EXPECT_GT(windowScale(), 0.5f) << "out-quadratic: past half way at half time";
    EXPECT_LT(windowScale(), 1.0f);
    step(kWindowFrames / 2);
    EXPECT_EQ(windowScale(), 1.0f);
}

// The state and the opening button are separate fields so that a case can make them disagree.
struct CloseCase {
    const char* name;
    GameState state;
    bool fromMenu;  // which screen's button opened the window
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// in place of the raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CrossPromotionCloseTest : public CrossPromotionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CrossPromotionCloseTest, ScalesDownThenBringsBackTheButtonOfTheScreenOfTheGameState) {
    const CloseCase& c = GetParam();
    openMenu();
    // The menu has put its own button up, so the end-screen cases swap the two before the click on
    // the end button.
    if (!c.fromMenu) {
        promotion().SetButtonMoreGames_InMenu_IsShowing(false);
        promotion().SetButtonMoreGames_EndGame_IsShowing(true);
    }
    GlobalVariablesManager::CurrentGameState = c.state;
    openWindowFrom(c.fromMenu ? menuButton() : endButton());
    // The close button is looked up in the persistent scene, not in the active one.
    const engine::GameObject& close = *engine_.persistentScene().find("Button_Close");

    ASSERT_TRUE(click(close));
    // Frame 11 of 12: the window is still shrinking and neither button is back. The single step
    // below completes the tween, and the hiding and the button's return must both fall in that
    // frame.
    step(kWindowFrames - 1);
    EXPECT_TRUE(window().activeSelf()) << "hidden before the closing tween ended";
    EXPECT_GT(windowScale(), 0.0f);
    EXPECT_FALSE(menuButton().activeSelf() || endButton().activeSelf());
    step();
    EXPECT_FALSE(window().activeSelf());
    // Exactly one of the two buttons may come back.
    const bool toMenu = c.state == GameState::Menu;
    EXPECT_EQ(menuButton().activeSelf(), toMenu);
    EXPECT_EQ(endButton().activeSelf(), !toMenu);
    EXPECT_TRUE(promotion().Canvas_CrossPromotion->enabled());
}

INSTANTIATE_TEST_SUITE_P(Screens, CrossPromotionCloseTest,
                         ::testing::Values(CloseCase{"InTheMenu", GameState::Menu, true},
                                           CloseCase{"OnTheEndScreen", GameState::InGame, false},
                                           // The state decides, not the button that opened the window.
                                           CloseCase{"EndButtonInTheMenuState", GameState::Menu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromotionTest, ADownloadOpensItsLinkAfterThreeTenthsOfASecondOncePerPress) {
    openMenu();
    openWindowFrom(menuButton());
    const engine::GameObject& button = download(1);
    const std::string url = button.getComponent<Button_CrossPromotion_Download>()->Game_URL;
    // rfind with position 0 can match only at the start, so it yields 0 for a string with this
    // prefix and npos for others.
    ASSERT_EQ(url.rfind("https://", 0), 0u) << "the scene's store links are https";
    const int confirms = AudioManager::instance->Click_Confirm->playCount();

    // Counting frames from this press: the second press comes at 9, nothing has opened at 17, the
    // first link opens at 18 and the second at 27. The second press therefore neither cancels nor
    // restarts the first delay.
    ASSERT_TRUE(click(button));
    step(kDownloadFrames / 2);
    ASSERT_TRUE(click(button));
    EXPECT_EQ(AudioManager::instance->Click_Confirm->playCount(), confirms + 2);
    step(kDownloadFrames / 2 - 1);
    EXPECT_TRUE(opened().empty()) << "opened before 0.3 s";
    step();
    EXPECT_EQ(opened(), std::vector<std::string>{url});
    step(kDownloadFrames / 2);
    EXPECT_EQ(opened(), (std::vector<std::string>{url, url}));
}

// An empty opens means that the press must hand no address to the link service.
struct LinkCase {
    const char* name;
    const char* url;
    std::optional<std::string> opens;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class CrossPromotionLinkTest : public CrossPromotionTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(CrossPromotionLinkTest, OnlyHttpsStorePagesReachThePlatform) {
    const LinkCase& c = GetParam();
    openMenu();
    openWindowFrom(menuButton());
    engine::GameObject& button = download(0);
    // Replaces the scene's link before the press, so the delayed opening works with the case's
    // address.
    button.getComponent<Button_CrossPromotion_Download>()->Game_URL = c.url;

    ASSERT_TRUE(click(button));
    step(kDownloadFrames);
    const std::vector<std::string> expected = c.opens ? std::vector{*c.opens} : std::vector<std::string>{};
    EXPECT_EQ(opened(), expected);
}

// An https address goes through unchanged and a market link becomes the https store page with the
// same id. Plain http and file links are dropped.
INSTANTIATE_TEST_SUITE_P(SceneLinks, CrossPromotionLinkTest,
                         ::testing::Values(LinkCase{"Https", "https://example.com/games/x",
                                                    "https://example.com/games/x"},
                                           LinkCase{"StoreScheme", "market://details?id=com.example.x",
                                                    "https://play.google.com/store/apps/details?id=com.example.x"},
                                           LinkCase{"PlainHttp", "http://example.com/games/x", std::nullopt},
                                           LinkCase{"LocalFile", "file:///etc/passwd", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromotionTest, TheMenuShowsItsButtonAfterTwoSecondsAndPlayHidesItWithTheCanvas) {
    started_ = true;
    engine_.start("Menu");
    // 1.9 s and then 0.2 s more, which brackets the two-second mark.
    runFor(1.9);
    EXPECT_FALSE(promotion().Canvas_CrossPromotion->enabled());
    EXPECT_FALSE(menuButton().activeSelf());
    runFor(0.2);
    EXPECT_TRUE(promotion().Canvas_CrossPromotion->enabled());
    EXPECT_TRUE(menuButton().activeSelf());

    ASSERT_TRUE(engine_.interface().click({0.5f, 0.48f}));  // Play
    EXPECT_FALSE(promotion().Canvas_CrossPromotion->enabled());
    EXPECT_FALSE(menuButton().activeSelf());
}

TEST_F(CrossPromotionTest, AMenuVisitedAgainServesTheFirstManagersInterface) {
    openMenu();
    const CrossPromotionManager* kept = &promotion();
    // Hidden before the reload, so the button seen afterwards was brought up by the second visit.
    promotion().SetButtonMoreGames_InMenu_IsShowing(false);
    engine_.loadScene("Menu");
    runFor(2.1);
    EXPECT_EQ(&promotion(), kept);
    // The second menu must not leave another manager behind, and opening the window below shows
    // that the kept one still works with its buttons.
    EXPECT_EQ(engine_.findComponents<CrossPromotionManager>().size(), 1u);
    EXPECT_TRUE(menuButton().activeSelf());
    openWindowFrom(menuButton());
    EXPECT_EQ(windowScale(), 1.0f);
}

}  // namespace
