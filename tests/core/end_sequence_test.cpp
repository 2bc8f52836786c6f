/*
 * Plays the real level to its ending and checks on which frame each step happens, what is saved
 * and how the player can leave. The fixture registers a variant of the level, starts it with the
 * player in the boat and counts frames from the call that begins the ending. The tests step to a
 * named frame, press a button or start the ending again, and read the result from the managers'
 * static instances, the save store and the log. The frame constants rest on 60 frames to a second
 * of game time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "frontend/cross_promotion_manager.h"
#include "frontend/pause_manager.h"
#include "level/fade_manager.h"
#include "player/mouse_look.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "scenes/cross_promotion_prefab.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

constexpr const char* kFinished = "hasAlready_FinishedTheGame_Once";
constexpr const char* kReviewed = "InAppReviewPopupAlreadyShown";
constexpr const char* kReviewStart = "ShowInAppReviewIfPossible() START";
constexpr const char* kReviewEnd = "ShowInAppReviewIfPossible() END";

// Frames after the entry: 3 s of game time, three single frames, 5 s, one frame.
constexpr int kEndZonesOff = 180;
constexpr int kEndMusicLeftAlone = 181;
constexpr int kEndScreenShown = 182;
constexpr int kFadeToWhite = 183;
// Five seconds after the fade: 183 + 5 × 60 = 483.
constexpr int kReviewAsked = 483;
constexpr int kButtonsOffered = 484;

class EndSequenceTest : public EngineTest {
protected:
    void SetUp() override {
        scenes::registerGame(engine_);
        // The main menu holds the cross-promotion manager at the latest.
        if (!engine_.scenes().contains("Menu"))
            engine_.scenes().add("Menu", [](engine::Scene& s) { prefabs::addCrossPromotion(s); });
        // The variant has a name of its own, so that a later load of the scene Game can be told
        // from staying in this one.
        engine_.scenes().add("Level", [](engine::Scene& s) {
            scenes::buildGame(s);
            // The end music already plays, loud, as the player reaches the end.
            engine::AudioSource& music = *s.find("GameManager")->getComponent<GameManager>()->AudioSource_EndMusic;
            music.playOnAwake = true;
            music.setVolume(1.0f);
            music.gameObject().getComponent<engine::AreaAudioSource>()->zones.clear();
        });
    }

    // Plays the level until its fade-in is over, with the player in the boat.
    void startLevel() {
        engine_.start("Level");
        runFor(2.0);
        // Without this the boat would already be out of the player's control, and the check that
        // the ending freezes it would prove less.
        RubberBoatController::instance->SetIsControllingRubberBoat(true);
    }

    // Notes the frame before making the call, so whatever the call does at once counts as frame 0.
    // The default argument is the entry through the end zone.
    void enter(void (GameManager::*start)() = &GameManager::OnEnterTriggerEnd) {
        entry_ = engine_.frameCount();
        (director().*start)();
    }
    int sinceEntry() const { return engine_.frameCount() - entry_; }
    // Does nothing if the frame has already passed.
    void stepTo(int frame) {
        while (sinceEntry() < frame) step();
    }

    GameManager& director() { return *GameManager::instance; }
    engine::GameObject& overlay() { return *FadeManager::instance->FadeNoir; }
    float overlayOpacity() { return overlay().getComponent<engine::Image>()->color().a; }
    CrossPromotionManager& promotion() { return *CrossPromotionManager::instance; }
    bool moreGamesShown() {
        return promotion().Canvas_CrossPromotion->enabled() &&
               promotion().Button_MoreMorravineGamesEndGame->activeSelf();
    }
    // Reads the store itself and not the director's loaded copy; a key that was never written
    // counts as false.
    bool saved(const char* key) { return engine::SaveStore::standard().loadBool(key, false); }

    int entry_ = 0;
};

TEST_F(EndSequenceTest, RunsItsStepsOnExactFramesAfterTheEntry) {
    startLevel();
    GameManager& d = director();
    // Lowers the opacity first, so that finding it at 1 later is the work of the sequence.
    d.CanvasGroup_CanvasInGame->alpha = 0.4f;
    const engine::AreaAudioSource& musicArea =
        *d.AudioSource_EndMusic->gameObject().getComponent<engine::AreaAudioSource>();
    // Holds the first frame on which a condition was true. One reached too early or too late fails
    // the comparison, and one never reached stays at -1.
    struct Milestone {
        const char* what;
        std::function<bool()> reached;
        int expected;
        int seen = -1;
    };
    std::vector<Milestone> milestones = {
        {"player, look and boat frozen",
         [] {
             return !PlayerMovement::instance->canMove && !MouseLook::instance->canLook &&
                    !RubberBoatController::instance->isControllingRubberBoat;
         },
         0},
        {"pause button gone", [] { return !PauseManager::instance->Button_Pause->activeSelf(); }, 0},
        {"in-game interface hidden", [&] { return !d.InGameUI->activeSelf(); }, 0},
        {"screen darkening", [&] { return overlay().activeSelf(); }, 0},
        {"finished game saved", [&] { return saved(kFinished); }, 0},
        {"end zones off", [&] { return !d.AreaZone_End->activeSelf() && !d.AreaAudioZone_End->activeSelf(); },
         kEndZonesOff},
        {"end music left alone", [&] { return !musicArea.enabled(); }, kEndMusicLeftAlone},
        {"end screen shown",
         [&] {
             return d.EndGameUI->activeSelf() && d.CanvasGroup_CanvasInGame->alpha == 1.0f &&
                    d.CongratulationsText_Animation->isActive();
         },
         kEndScreenShown},
        // The fader clears from the frame after the call, over 60 frames of real time.
        {"screen cleared", [&] { return !overlay().activeSelf(); }, kFadeToWhite + 1 + 60},
        {"review asked", [] { return engine::Log::contains(kReviewStart); }, kReviewAsked},
        {"buttons offered", [&] { return d.EndGame_Buttons->activeSelf() && moreGamesShown(); }, kButtonsOffered},
    };

    enter();
    // The conditions are tested before each step, so frame 0 is included. The loop runs ten frames
    // past the last milestone, so a step that comes slightly late is reported with its real frame.
    for (;;) {
        for (auto& m : milestones)
            if (m.seen < 0 && m.reached()) m.seen = sinceEntry();
        if (sinceEntry() == kButtonsOffered + 10) break;
        step();
    }
    for (const auto& m : milestones) EXPECT_EQ(m.seen, m.expected) << m.what;
    EXPECT_FALSE(d.Get_hasAlreadyFinishedTheGameOnce()) << "the loaded copy waits for the next level";
    EXPECT_TRUE(d.AudioSource_EndMusic->isPlaying());
}

class ReviewTest : public EndSequenceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviewTest, AsksOnlyWhileNotYetRecordedAndRecordsTheRequestWhenItEnds) {
    const bool alreadyAsked = GetParam();
    // Stored before the level starts, so that the director loads with the flag already set.
    if (alreadyAsked) engine::SaveStore::standard().saveBool(kReviewed, true);
    startLevel();
    enter();
    // One frame before the request the stored flag must be as it was, so the earlier steps of the
    // ending don't touch it.
    stepTo(kReviewAsked - 1);
    EXPECT_EQ(saved(kReviewed), alreadyAsked);
    stepTo(kButtonsOffered);
    runFor(1.0);  // the store answers the request and the launch after their latency
    const int requests = alreadyAsked ? 0 : 1;
    EXPECT_EQ(engine::Log::count(kReviewStart), requests);
    EXPECT_EQ(engine::Log::count(kReviewEnd), requests);
    EXPECT_TRUE(saved(kReviewed));
    EXPECT_TRUE(director().GetInAppReviewPopupAlreadyShown());
}

INSTANTIATE_TEST_SUITE_P(StoredFlag, ReviewTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AlreadyAsked" : "NotYetAsked"; });

struct LeaveCase {
    const char* name;
    void (GameManager::*click)();
    const char* scene;
};

// GoogleTest finds this overload when it prints a parameter, so messages show the case's name and
// not the raw bytes of the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveTest : public EndSequenceTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ConfirmsHidesTheButtonsFadesTheMusicAndLoadsThreeSecondsLater) {
    const LeaveCase& c = GetParam();
    startLevel();
    enter();
    stepTo(kButtonsOffered);
    engine::AudioSource& music = *director().AudioSource_EndMusic;
    const engine::AudioSource& oneShots = *director().gameObject().getComponent<engine::AudioSource>();
    // Remembers which manager existed before the scene change, to compare it with the one found
    // afterwards.
    const CrossPromotionManager* kept = CrossPromotionManager::instance.get();
    const int clicked = engine_.frameCount();

    (director().*c.click)();
    ASSERT_FALSE(oneShots.oneShots().empty());
    EXPECT_EQ(oneShots.oneShots().back().clip->name, "Click_Confirm");
    EXPECT_EQ(oneShots.oneShots().back().frame, clicked);
    EXPECT_FALSE(director().EndGame_Buttons->activeSelf());
    EXPECT_FALSE(promotion().Canvas_CrossPromotion->enabled());
    EXPECT_FALSE(promotion().Button_MoreMorravineGamesEndGame->activeSelf());
    EXPECT_TRUE(overlay().activeSelf());

    // The fade of the music lasts 24 frames, 0.4 s at 60 frames a second: it still plays after 23
    // and has stopped at a volume of 0.01 after the next.
    step(23);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.volume(), 0.01f);
    step();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_NEAR(music.volume(), 0.01f, 1e-6f);

    while (engine_.frameCount() < clicked + 179) step();
    // Three seconds are 180 frames, so the old scene must still be there on frame 179 after the
    // click and be replaced on the next.
    EXPECT_EQ(engine_.activeSceneName(), "Level");
    step();
    EXPECT_EQ(engine_.activeSceneName(), c.scene);
    EXPECT_FLOAT_EQ(overlayOpacity(), 1.0f) << "the next scene starts behind a black screen";
    step();
    EXPECT_EQ(CrossPromotionManager::instance.get(), kept);
    // The manager of the old level outlives the change, and a scene that brings its own must not
    // leave two of them.
    EXPECT_EQ(engine_.findComponents<CrossPromotionManager>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EndScreenButtons, LeaveTest,
    ::testing::Values(LeaveCase{"PlayAgain", &GameManager::OnClickButton_EndGame_PlayAgain, "Game"},
                      LeaveCase{"QuitToMenu", &GameManager::OnClickButton_EndGame_QuitToMenu, "Menu"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    void (GameManager::*start)();
    bool buttonsAppear;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public EndSequenceTest, public ::testing::WithParamInterface<StopCase> {};

// Only the end zone's sequence keeps a handle that leaving can stop.
TEST_P(StopTest, LeavingBeforeTheButtonsStopsOnlyTheSequenceOfTheEndZone) {
    const StopCase& c = GetParam();
    startLevel();
    enter(c.start);
    // Leaves on frame 400, with 84 frames to go before the buttons are due. The next scene loads
    // 180 frames after the click, on frame 580, so the level is still there for the check on frame
    // 489.
    stepTo(kButtonsOffered - 84);
    director().OnClickButton_EndGame_PlayAgain();
    stepTo(kButtonsOffered + 5);
    ASSERT_EQ(engine_.activeSceneName(), "Level");
    EXPECT_EQ(director().EndGame_Buttons->activeSelf(), c.buttonsAppear);
    EXPECT_EQ(moreGamesShown(), c.buttonsAppear);
}

INSTANTIATE_TEST_SUITE_P(Starts, StopTest,
                         ::testing::Values(StopCase{"EndZone", &GameManager::OnEnterTriggerEnd, false},
                                           StopCase{"DeveloperTools", &GameManager::DebugEndGame, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RepeatCase {
    const char* name;
    void (GameManager::*again)();
    int at;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatTest : public EndSequenceTest, public ::testing::WithParamInterface<RepeatCase> {};

// Starts the ending a second time, either on frame 100 in the middle of the sequence or 100 frames
// after the buttons appeared, through both ways of starting it.
TEST_P(RepeatTest, ASecondStartDoesNothing) {
    const RepeatCase& c = GetParam();
    startLevel();
    enter();
    stepTo(c.at);
    const float opacityBefore = overlayOpacity();
    (director().*c.again)();
    // No frame has passed since the first reading, so a difference could only come from the call
    // itself, such as a fade restarted from the beginning.
    EXPECT_EQ(overlayOpacity(), opacityBefore);

    int darkenedAgain = 0;
    // Long enough for a second sequence to play out: one begun on frame 100 would offer its
    // buttons on frame 584, and the loop runs to 594.
    while (sinceEntry() < c.at + kButtonsOffered + 10) {
        step();
        // The first ending clears the screen on frame 183 + 61 = 244, so an overlay seen after
        // that would belong to a second one.
        if (sinceEntry() > kFadeToWhite + 61 && overlay().activeSelf()) ++darkenedAgain;
    }
    EXPECT_EQ(darkenedAgain, 0) << "frames in which the end screen was darkened again";
    EXPECT_TRUE(director().EndGame_Buttons->activeSelf());
    // A second sequence would ask for a review again; none at all is accepted here, since
    // ReviewTest checks the exact number.
    EXPECT_LE(engine::Log::count(kReviewStart), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RepeatTest,
    ::testing::Values(RepeatCase{"EndZoneDuringTheSequence", &GameManager::OnEnterTriggerEnd, 100},
                      RepeatCase{"EndZoneOnTheEndScreen", &GameManager::OnEnterTriggerEnd, kButtonsOffered + 100},
                      RepeatCase{"DeveloperToolsDuringTheSequence", &GameManager::DebugEndGame, 100},
                      RepeatCase{"DeveloperToolsOnTheEndScreen", &GameManager::DebugEndGame, kButtonsOffered + 100}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
