/*
 * Loads a scene with a fader and a menu button, calls the fades and reads the result from the
 * overlay: its active flag, its image's colour and alpha, and whether a click at the screen's
 * centre still reaches the button. Durations come from the fixture's clock, so they can be
 * measured at time scale zero too.
 */
#include "level/fade_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "scenes/prefabs.h"
#include "support/engine_fixture.h"

namespace {

class FadeManagerTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("First", [this](engine::Scene& s) {
            prefabs::addFader(s);
            engine::GameObject& canvas = prefabs::addCanvas(s, "Menu", 0);
            engine::GameObject& button = s.createObject("Play", &canvas);
            button.addComponent<engine::Image>();
            button.addComponent<engine::Button>().onClick.push_back([this] { ++clicks_; });
        });
        step();
    }

    FadeManager& fader() { return *FadeManager::instance; }
    engine::GameObject& overlay() { return *fader().FadeNoir; }
    float opacity() { return overlay().getComponent<engine::Image>()->color().a; }
    bool shown() { return overlay().activeSelf(); }
    bool press() { return engine_.interface().click({0.5f, 0.5f}); }
    // Steps until the overlay is hidden and returns the real seconds that took.
    double secondsUntilHidden(double limit = 10.0) {
        // The limit ends the loop if the overlay stays up, so a stuck fade returns about 10 s
        // instead of hanging the test.
        const double start = now();
        while (shown() && now() - start < limit) step();
        return now() - start;
    }

    int clicks_ = 0;
};

TEST_F(FadeManagerTest, FadeToBlackOfZeroBlocksAtOnceAndIsOpaqueAtTheFirstStep) {
    fader().FadeToBlack(0.0f);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(press());
    // Showing and blocking are checked before a frame has run, the alpha only after one.
    step();
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    step(120);
    EXPECT_TRUE(shown());
    EXPECT_EQ(clicks_, 0);
}

TEST_F(FadeManagerTest, FadesToAndFromBlackRunOnRealTimeAtAnyTimeScale) {
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine_.setTimeScale(scale);
        fader().FadeToBlack(2.0f);
        runFor(1.0);
        // At 1 s of 2 s the alpha is past half but not full, which rules out a jump straight to
        // black.
        EXPECT_GT(opacity(), 0.5f);
        EXPECT_LT(opacity(), 1.0f);
        runFor(1.0);
        EXPECT_FLOAT_EQ(opacity(), 1.0f);
        fader().FadeToWhite(1.0f);
        EXPECT_NEAR(secondsUntilHidden(), 1.0 + 1.0 / 60, 1e-6);  // the routine's 0 s wait is one frame
    }
}

TEST_F(FadeManagerTest, FadeToWhiteOnAHiddenOverlayShowsItBlackFirst) {
    ASSERT_FALSE(shown());
    fader().FadeToWhite(0.5f);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    EXPECT_EQ(overlay().getComponent<engine::Image>()->color().r, 0.0f);
    EXPECT_GT(secondsUntilHidden(), 0.5);
}

TEST_F(FadeManagerTest, FirstFadeStartsNearBlackAndHidesAfterOnePointTwoRealSeconds) {
    // Leaves the overlay black, so the 0.01 red read below comes from the first fade's own start
    // colour.
    fader().FadeToBlack(0.0f);
    step();
    fader().Start_FirstFadeToWhite();
    EXPECT_FLOAT_EQ(overlay().getComponent<engine::Image>()->color().r, 0.01f);
    EXPECT_NEAR(secondsUntilHidden(), 1.2, 1.0 / 60);
    EXPECT_GT(opacity(), 0.0f);  // 1 s of the 1.2 s fade has run: nearly clear
    // A straight line would leave 1 - 1 / 1.2, about 0.17, so this bound needs a curve that clears
    // faster early on.
    EXPECT_LT(opacity(), 0.05f);
}

TEST_F(FadeManagerTest, FirstFadeAtTimeScaleZeroStaysOpaqueUntilItHides) {
    engine_.setTimeScale(0.0f);
    fader().Start_FirstFadeToWhite();
    runFor(1.15);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    // 1.15 s of the 1.2 s are gone, so 0.05 s remain: hiding runs on real time while the alpha
    // stands still.
    EXPECT_NEAR(secondsUntilHidden(), 0.05, 1.0 / 60);
}

TEST_F(FadeManagerTest, InputStaysBlockedWhileClearingOnceAFadeToBlackHasRun) {
    // Before any fade to black the overlay lets touches through.
    fader().Start_FirstFadeToWhite();
    EXPECT_TRUE(press());
    secondsUntilHidden();
    fader().FadeToBlack(0.3f);
    runFor(0.5);
    fader().FadeToWhite(1.0f);
    // 0.8 s into a 1 s fade the overlay is still shown and still catches the click.
    runFor(0.8);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(press());
    secondsUntilHidden();
    EXPECT_TRUE(press());
    // The presses before the fade to black and after the overlay hid count, the one in between
    // does not.
    EXPECT_EQ(clicks_, 2);
}

TEST_F(FadeManagerTest, ASecondFaderInALaterSceneRemovesItselfAndTheFirstServes) {
    const engine::Handle<FadeManager> first = FadeManager::instance;
    loadScene("Second", [](engine::Scene& s) { prefabs::addFader(s); });
    const auto faders = engine_.findComponents<FadeManager>();
    ASSERT_EQ(faders.size(), 1u);
    EXPECT_EQ(faders[0], first.get());
    EXPECT_EQ(FadeManager::instance, first);
    fader().FadeToBlack(0.0f);
    step();
    EXPECT_TRUE(first->FadeNoir->activeInHierarchy());
    EXPECT_FALSE(press());
}

}  // namespace
