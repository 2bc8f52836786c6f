/*
 * Checks the automatic test run placed in a level: touch input forced on, screen elements hidden,
 * quality levels switched on a timetable. A probe component records the player's input flags and
 * the game time in the level's first frame, and all later times are measured from there. The
 * fixture loads the level, with or without the test run, then steps to given times and notes each
 * quality switch together with the label shown at that moment.
 */
#include "frontend/test_robo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/save/save_store.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "frontend/pause_manager.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "player/player_movement.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

// Reads the player's input flags at the very first first-frame moment of the
// level, and notes the game time of that frame.
class FirstFrameProbe : public engine::Component {
public:
    // These values are static, so they outlive the scene and can be read after the load, but they
    // also carry over from one test to the next.
    static inline bool movementMobile = false;
    static inline bool lookMobile = false;
    static inline double firstFrameSeconds = -1.0;

    // A low order puts this first-frame call ahead of the others, so the flags it sees must have
    // been set before any first-frame code ran.
    int executionOrder() const override { return -1000; }

protected:
    void beforeFirstFrame() override {
        movementMobile = PlayerMovement::instance->UseMobileInput;
        lookMobile = MouseLook::instance->UseMobileInput;
        firstFrameSeconds = engine::secondsFromTicks(engine::Engine::current().gameTicks());
    }
};

struct Switch {
    double secondsAfterFirstFrame;
    int level;
    std::string label;
};

class TestRoboTest : public EngineTest {
protected:
    // Goes through an empty scene so that the state can be set to Menu before the level loads. It
    // has to run before sinceFirstFrame or runUntil, which depend on the time noted by the probe.
    void startLevel(bool withTestRun) {
        scenes::registerGame(engine_);
        engine_.scenes().add("Level", [withTestRun](engine::Scene& s) {
            s.createObject("Probe").addComponent<FirstFrameProbe>();
            scenes::buildGame(s);
            if (!withTestRun) return;
            auto& robo = s.createObject("TestRobo").addComponent<TestRobo>();
            // The player exists only once buildGame has filled the scene, so the test run is added
            // after it.
            robo.Player = s.find("Player");
            robo.QualityText = &s.createObject("QualityText").addComponent<engine::Text>();
        });
        engine_.scenes().add("Empty", [](engine::Scene&) {});
        engine_.start("Empty");
        GlobalVariablesManager::CurrentGameState = GameState::Menu;
        engine_.loadScene("Level");
        step(2);
    }

    double sinceFirstFrame() const {
        return engine::secondsFromTicks(engine_.gameTicks()) - FirstFrameProbe::firstFrameSeconds;
    }
    // Steps to the given time after the first frame, noting every quality
    // switch after the options' own one-frame graphics switch at start-up.
    void runUntil(double seconds) {
        while (sinceFirstFrame() < seconds) {
            // The change count is compared rather than the level, so a switch to the level already
            // in use is noted too. The label is read in the same frame, which means that text and
            // level must change together.
            const int changes = engine_.quality().changeCount();
            step();
            if (engine_.quality().changeCount() != changes && sinceFirstFrame() > 0.5)
                switches_.push_back({sinceFirstFrame(), engine_.quality().level(), label()});
        }
    }

    std::string label() { return engine_.activeScene().find("QualityText")->getComponent<engine::Text>()->text(); }
    std::string levelName(int index) { return engine_.quality().names()[index]; }
    bool inGameUIShown() { return GameManager::instance->InGameUI->activeSelf(); }
    // The pause button as the player meets it: drawn and taking touches.
    bool pauseShown() {
        // An active button is not enough: the image hit at its centre must be the button's own, so
        // a button covered by something else or closed to touches counts as not shown.
        const engine::GameObject* button = PauseManager::instance->Button_Pause.get();
        if (button == nullptr || !button->activeInHierarchy()) return false;
        const engine::Image& image = *button->getComponent<engine::Image>();
        return engine_.interface().hitTest(engine::placedRect(image).centre()) == &image;
    }

    std::vector<Switch> switches_;
};

class TestRoboInputTest : public TestRoboTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TestRoboInputTest, TheTouchControlsAreOnBeforeAnyFirstFrameOnlyWithATestRun) {
    const bool withTestRun = GetParam();
    // Preset to the opposite of what is expected, so the test fails if the probe never runs, and
    // values left by an earlier case cannot pass.
    FirstFrameProbe::movementMobile = FirstFrameProbe::lookMobile = !withTestRun;
    startLevel(withTestRun);
    EXPECT_EQ(FirstFrameProbe::movementMobile, withTestRun);
    EXPECT_EQ(FirstFrameProbe::lookMobile, withTestRun);
    runFor(2.0);
    EXPECT_EQ(engine_.device().cursorVisible, withTestRun) << "the test run leaves the pointer free on the desktop";
}

INSTANTIATE_TEST_SUITE_P(Level, TestRoboInputTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WithTestRun" : "Without"); });

TEST_F(TestRoboTest, ClearsTheScreenAndNamesTheStartingLevelBeforeAnySwitch) {
    startLevel(true);
    const std::string starting = levelName(engine_.quality().level());
    runUntil(1.0 / 60.0);
    EXPECT_FALSE(inGameUIShown()) << "hidden a frame after the first";
    runUntil(0.95);
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(label(), "");

    runUntil(1.1);
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(label(), starting);

    runUntil(2.1);
    EXPECT_FALSE(inGameUIShown()) << "hidden again after the start-up";
    runUntil(6.9);
    EXPECT_TRUE(switches_.empty());
}

TEST_F(TestRoboTest, SwitchesOnTheTimetableNamingEachLevelAndEndsOnTheLowest) {
    startLevel(true);
    // The saved index differs from the final level 0, so a run that stored its own switches would
    // be noticed at the end.
    engine::SaveStore::standard().saveInt("QualityLevelIndex", 2);
    // The last switch is due at 112 s; the remaining 38 s would reveal a ninth.
    runUntil(150.0);

    const std::vector<double> times{7, 17, 27, 42, 62, 77, 97, 112};
    const std::vector<int> levels{1, 0, 2, 0, 2, 0, 2, 0};
    // Stops the test on a wrong count, since the loop below indexes switches_ by the length of the
    // timetable.
    ASSERT_EQ(switches_.size(), times.size()) << "eight switches and no more";
    for (std::size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE("switch " + std::to_string(i + 1));
        // The tolerance of 0.05 s is three frames at 60 a second.
        EXPECT_NEAR(switches_[i].secondsAfterFirstFrame, times[i], 0.05);
        EXPECT_EQ(switches_[i].level, levels[i]);
        EXPECT_EQ(switches_[i].label, levelName(levels[i]));
    }
    EXPECT_EQ(engine::Log::count("Set QualityLevel to " + levelName(1)), 1);
    EXPECT_EQ(engine::Log::count("Set QualityLevel to " + levelName(2)), 3);
    EXPECT_EQ(engine::Log::count("Set QualityLevel to " + levelName(0)), 4);

    EXPECT_EQ(engine_.quality().level(), 0);
    EXPECT_FALSE(inGameUIShown());
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(engine::SaveStore::standard().loadInt("QualityLevelIndex", -1), 2) << "the run is not saved";
}

}  // namespace
