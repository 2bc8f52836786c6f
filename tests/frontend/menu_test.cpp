#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "frontend/menu_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

constexpr glm::vec2 kPlayPoint{0.5f, 0.48f};

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        scenes::registerGame(engine_);
        engine_.scenes().add("Game", [](engine::Scene& s) { s.createObject("StandInLevel"); });
    }

    // The menu as the first scene: its own fader and sound service serve it.
    void openMenu() {
        started_ = true;
        engine_.start("Menu");
        mainMenu_ = engine_.activeScene().find("MainMenu");
    }

    engine::GameObject& mainMenu() { return *mainMenu_; }
    engine::AudioSource& menuSource() {
        return *engine_.activeScene().find("MenuManager")->getComponent<engine::AudioSource>();
    }
    bool pressPlay() { return engine_.interface().click(kPlayPoint); }
    engine::Advertising& ads() { return engine_.advertising(); }
    AudioManager& audio() { return *AudioManager::instance; }
    const engine::GameObject& overlay() { return *FadeManager::instance->FadeNoir; }
    float overlayOpacity() { return overlay().getComponent<engine::Image>()->color().a; }

    engine::Handle<engine::GameObject> mainMenu_;
};

// ------------------------------------------------------------ the banner

struct BannerCase {
    const char* name;
    bool started;                   // the service was started before the menu
    std::optional<int> readyAfter;  // frames from its start until it is ready
    int banners;
};

class MenuBannerTest : public MenuTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(MenuBannerTest, ABannerOnlyWhenTheServiceIsReadyAtTheMenusFirstFrame) {
    const BannerCase& c = GetParam();
    ads().readyAfterFrames = c.readyAfter;
    if (c.started) ads().initialize();
    openMenu();
    runFor(3.0);
    EXPECT_EQ(ads().bannersShown, c.banners);
    EXPECT_EQ(ads().isBannerShowing(), c.banners > 0);
    if (c.banners > 0) {
        EXPECT_FLOAT_EQ(ads().bannerRect().max.y, 1.0f);  // at the top
    }
}

INSTANTIATE_TEST_SUITE_P(Services, MenuBannerTest,
                         ::testing::Values(BannerCase{"Ready", true, 0, 1}, BannerCase{"ReadyOnlyLater", true, 30, 0},
                                           BannerCase{"NeverStarted", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EachVisitAsksForTheBannerAgainAndNothingHidesIt) {
    ads().readyAfterFrames = 0;
    ads().initialize();
    openMenu();
    runFor(2.5);
    ASSERT_TRUE(pressPlay());
    runFor(2.5);
    ASSERT_EQ(engine_.activeSceneName(), "Game");
    EXPECT_TRUE(ads().isBannerShowing());
    engine_.loadScene("Menu");
    step(2);
    EXPECT_EQ(ads().bannersShown, 2);
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::Menu);
}

// ------------------------------------------------------------ opening

class MenuOpeningTest : public MenuTest, public ::testing::WithParamInterface<float> {};

TEST_P(MenuOpeningTest, PlayIsOfferedAfterTwoSecondsOfGameTime) {
    engine_.setTimeScale(GetParam());
    const double opening = 2.0 / GetParam();
    openMenu();
    EXPECT_EQ(GlobalVariablesManager::CurrentGameState, GameState::Menu);
    step();
    EXPECT_FALSE(mainMenu().activeSelf());
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_TRUE(audio().MusicMenu->isPlaying());
    EXPECT_EQ(engine_.targetFrameRate(), 60);

    runFor(opening - 0.1);
    EXPECT_FALSE(overlay().activeSelf());  // the fade-in is over long before
    EXPECT_FALSE(pressPlay());
    EXPECT_FALSE(mainMenu().activeSelf());
    runFor(0.15);
    EXPECT_TRUE(mainMenu().activeSelf());
    EXPECT_TRUE(pressPlay());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, MenuOpeningTest, ::testing::Values(1.0f, 0.5f));

// ------------------------------------------------------------ Play

TEST_F(MenuTest, PlayHidesTheMenuStopsTheSoundsFadesOutAndLoadsTheLevelTwoSecondsLater) {
    openMenu();
    // The engine does not start the kept sound service's sources on their
    // own (their object leaves the scene while it is being created): start
    // the ambience here, as a launch should.
    audio().Menu_Cave->play();
    runFor(2.1);
    ASSERT_TRUE(pressPlay());
    EXPECT_FALSE(mainMenu().activeSelf());
    EXPECT_FALSE(pressPlay());  // a second press finds nothing to press
    ASSERT_EQ(menuSource().oneShots().size(), 1u);
    EXPECT_EQ(menuSource().oneShots()[0].clip->name, "Click_Confirm");
    EXPECT_FALSE(audio().Menu_Cave->isPlaying());
    EXPECT_TRUE(overlay().activeSelf());

    runFor(1.1);
    EXPECT_FALSE(audio().MusicMenu->isPlaying());  // faded out over 1 s
    runFor(0.8);
    EXPECT_EQ(engine_.activeSceneName(), "Menu");
    EXPECT_GT(overlayOpacity(), 0.9f);
    runFor(0.2);
    EXPECT_EQ(engine_.activeSceneName(), "Game");
    EXPECT_FLOAT_EQ(overlayOpacity(), 1.0f);
}

// The way a player goes: the start screen, the menu once the service is
// ready, then the level.
TEST_F(MenuTest, TheStartScreenLeadsToTheMenuAndPlayToTheLevel) {
    started_ = true;
    engine_.start("StartScreen");
    runFor(0.5);
    ASSERT_EQ(engine_.activeSceneName(), "Menu");
    EXPECT_EQ(ads().bannersShown, 1);
    runFor(2.0);
    ASSERT_TRUE(pressPlay());
    runFor(2.1);
    EXPECT_EQ(engine_.activeSceneName(), "Game");
}

}  // namespace
