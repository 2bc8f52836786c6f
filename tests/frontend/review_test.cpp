/*
 * Plays the game level to its end under scripted store replies and checks how the in-app review
 * request unfolds. Each case sets the replies to the request and to the launch before the level is
 * finished. The test then stops just after the moment of asking, where nothing may be recorded
 * yet, and again once any reply has had time to arrive. The outcome is read from the review
 * service, the save store, GameManager and the log, which must all agree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/save/save_store.h"
#include "engine/services/store_review.h"
#include "player/rubber_boat_controller.h"
#include "scenes/cross_promotion_prefab.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

constexpr const char* kReviewed = "InAppReviewPopupAlreadyShown";
// The end sequence asks 8 s and three frames after the end zone; the store's
// answers then come within a second of real time.
constexpr double kUntilAskedSeconds = 8.1;
constexpr double kStoreAnswersSeconds = 1.5;

struct ReviewCase {
    const char* name;
    engine::Reply request;
    engine::Reply launch;
    std::vector<int> launches;  // the information each launch carried
    // A failure is still an answer, so RequestFails and LaunchFails both expect true; only a reply
    // that never comes leaves this false.
    bool recorded;
};

void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }

class InAppReviewTest : public EngineTest, public ::testing::WithParamInterface<ReviewCase> {
protected:
    void SetUp() override {
        scenes::registerGame(engine_);
        engine_.scenes().add("Level", [](engine::Scene& s) {
            scenes::buildGame(s);
            prefabs::addCrossPromotion(s);
        });
    }

    void finishTheLevel() {
        engine_.start("Level");
        runFor(2.0);
        RubberBoatController::instance->SetIsControllingRubberBoat(true);
        GameManager::instance->OnEnterTriggerEnd();
        runFor(kUntilAskedSeconds);
    }

    engine::StoreReview& review() { return engine_.services().review; }
    bool saved() { return engine::SaveStore::standard().loadBool(kReviewed, false); }
};

TEST_P(InAppReviewTest, AsksOnceLaunchesOnlyAfterASuccessfulRequestAndRecordsEveryAnsweredRequest) {
    const ReviewCase& c = GetParam();
    review().request = c.request;
    review().launch = c.launch;
    finishTheLevel();
    // Asking falls at about 8.05 s at 60 frames a second, so at 8.1 s the request is out while its
    // 0.3 s reply is still pending.
    EXPECT_EQ(review().requests, 1);
    EXPECT_FALSE(saved()) << "recorded before the store answered";

    runFor(kStoreAnswersSeconds);
    EXPECT_EQ(review().requests, 1);
    // Comparing the whole list checks the number of launches and what they carried: {1} is a
    // single launch with information 1, {} means that no launch may follow.
    EXPECT_EQ(review().launchedInfos, c.launches);
    EXPECT_EQ(saved(), c.recorded);
    EXPECT_EQ(GameManager::instance->GetInAppReviewPopupAlreadyShown(), c.recorded);
    EXPECT_EQ(engine::Log::contains("ShowInAppReviewIfPossible() END"), c.recorded);
}

const engine::Reply kAnswers{0.3, std::nullopt};
const engine::Reply kFails{0.3, "the store is unavailable"};

INSTANTIATE_TEST_SUITE_P(
    StoreAnswers, InAppReviewTest,
    ::testing::Values(ReviewCase{"Launched", kAnswers, kAnswers, {1}, true},
                      ReviewCase{"RequestFails", kFails, kAnswers, {}, true},
                      ReviewCase{"LaunchFails", kAnswers, kFails, {1}, true},
                      ReviewCase{"RequestNeverAnswers", engine::Reply::never(), kAnswers, {}, false},
                      ReviewCase{"LaunchNeverAnswers", kAnswers, engine::Reply::never(), {1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
