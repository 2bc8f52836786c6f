/*
 * Checks how tweens start, wait, finish, restart and end with their target. A tween here reads its
 * start through a getter and writes through a setter, mostly on the fixture's own float, while
 * runFor and step advance the engine and so the tween. The timing checks count in steps of 1/60 s.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) { object_ = &s.createObject("target"); });
        step();
    }

    // The lambdas hold this, so the tween reads and writes value_ directly and a test may change
    // value_ between steps.
    engine::TweenRef tweenValue(float to, float duration) {
        return engine::tween::value([this] { return value_; }, [this](float v) { value_ = v; }, to, duration);
    }

    engine::GameObject* object_ = nullptr;
    float value_ = 0.0f;
};

TEST_F(TweenTest, EasingsReachTheirEnds) {
    for (const auto ease : {engine::Ease::Linear, engine::Ease::InQuad, engine::Ease::OutQuad, engine::Ease::InOutQuad,
                            engine::Ease::InOutSine}) {
        EXPECT_FLOAT_EQ(engine::applyEase(ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::applyEase(ease, 1.0f), 1.0f);
    }
    // OutQuad is 1 - (1 - t)^2, which at 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(engine::applyEase(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::applyEase(engine::Ease::InOutSine, 0.5f), 0.5f);
}

TEST_F(TweenTest, StartsFromTheCurrentValueAndEndsExactlyOnTimeWithItsCompletionStep) {
    value_ = 2.0f;
    int completions = 0;
    tweenValue(4.0f, 1.0f)->setEase(engine::Ease::Linear).onComplete([&] { ++completions; });
    runFor(0.5);
    EXPECT_NEAR(value_, 3.0f, 1e-4f);
    // Stops one step short of the full second: 59 of 60 steps give about 3.97, and the single step
    // after it must land on 4 exactly.
    runFor(0.5 - 1.0 / 60);
    EXPECT_LT(value_, 4.0f);
    step();
    EXPECT_FLOAT_EQ(value_, 4.0f);
    step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdate) {
    bool done = false;
    // Elapsed time over a zero duration has no value, so this case has to go straight to the end
    // value.
    tweenValue(1.0f, 0.0f)->onComplete([&] { done = true; });
    step();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, GameTimeTweensStandStillAtTimeScaleZeroUnlessTheyIgnoreIt) {
    float real = 0.0f;
    tweenValue(1.0f, 1.0f);
    engine::tween::value([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)->setIgnoreTimeScale();
    engine_.setTimeScale(0.0f);
    // Twice the tween's length, so the one that ignores the time scale has surely ended.
    runFor(2.0);
    EXPECT_FLOAT_EQ(value_, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenAfterIt) {
    tweenValue(10.0f, 1.0f)->setDelay(1.0f).setEase(engine::Ease::Linear);
    runFor(0.5);
    value_ = 5.0f;  // changed during the delay: the tween starts from here
    runFor(0.5);
    // The tolerance allows for one step of progress, (10 - 5) / 60 = 0.083. A start value taken at
    // creation would give about 0 here.
    EXPECT_NEAR(value_, 5.0f, 0.1f);
    runFor(0.5);
    EXPECT_NEAR(value_, 7.5f, 0.1f);
}

TEST_F(TweenTest, TweensOnOneTargetAreNotExclusive) {
    auto& source = object_->addComponent<engine::AudioSource>();
    source.setVolume(0.0f);
    int completed = 0;
    engine::tween::volume(source, 2.0f, 1.0f)->onComplete([&] { ++completed; });
    runFor(0.5);
    engine::tween::volume(source, 0.0f, 0.25f)->onComplete([&] { ++completed; });
    // The second tween ends at 0.75 s with volume 0, the first at 1 s. Had the second replaced the
    // first, one completion and volume 0 would remain.
    runFor(1.0);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);  // the first ran on, to its clamped end
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    bool done = false;
    engine::tween::moveY(object_->transform(), 5.0f, 1.0f)->onComplete([&] { done = true; });
    runFor(0.5);
    engine_.destroy(*object_);
    // Runs past the tween's planned end; the count of 0 then shows that it was removed and not
    // merely halted.
    runFor(1.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine_.tweens().activeCount(), 0);
}

TEST_F(TweenTest, RestartRunsAgainFromTheFirstStartValue) {
    auto t = tweenValue(1.0f, 0.5f);
    t->setEase(engine::Ease::Linear);
    runFor(1.0);
    EXPECT_FALSE(t->isActive());
    t->restart();
    step();
    // One step of 0.5 s is 1/30, about 0.033. Starting from the current value 1 would leave value_
    // at 1.
    EXPECT_LT(value_, 0.1f);
    runFor(1.0);
    EXPECT_FLOAT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, TurnTowardsAPointTurnsAboutTheVerticalOnly) {
    // The target's height must be ignored: aiming straight at the point would give forward.y about
    // 0.98.
    engine::tween::turnTowards(object_->transform(), {10.0f, 50.0f, 0.0f}, 0.5f);
    runFor(1.0);
    const glm::vec3 forward = object_->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

}  // namespace

namespace {

class PreparedTweenTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [](engine::Scene& s) { s.createObject("lens"); });
    }
    float fov_ = 65.0f;
};

TEST_F(PreparedTweenTest, APreparedTweenWaitsPausedAndReplaysFromItsFirstStartValue) {
    auto zoomIn = engine::tween::value([this] { return fov_; }, [this](float v) { fov_ = v; }, 26.0f, 0.5f);
    zoomIn->setEase(engine::Ease::InOutQuad).pause();
    // Twice the duration, so a tween that was not really paused would have reached 26.
    runFor(1.0);
    EXPECT_FLOAT_EQ(fov_, 65.0f);
    zoomIn->restart();
    runFor(0.5);
    EXPECT_FLOAT_EQ(fov_, 26.0f);
    fov_ = 40.0f;
    zoomIn->restart();
    // One InOutQuad step moves 2 * (1/30)^2 of the 39 degrees, about 0.09, which is within the
    // tolerance of 0.1.
    step();
    EXPECT_NEAR(fov_, 65.0f, 0.1f);  // from the value of its first run, not from 40
    runFor(0.5);
    EXPECT_FLOAT_EQ(fov_, 26.0f);
}

}  // namespace
