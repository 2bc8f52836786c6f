/*
 * Runs coroutines on a component frame by frame and checks in which frame each wait ends. Host
 * holds the routines, which log a label with the current frame count, and RoutineTest puts two
 * hosts into a scene. A test starts routines, advances with step() and compares the log, so an
 * entry such as "game@60" pins both the order and the frame.
 */
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Routine;

// Kept outside Host so that it can be read without touching host_ after its object was destroyed.
// A test that uses it resets it first.
int framesFinished = 0;

class Host : public engine::Component {
public:
    std::vector<std::string> log;

    Routine timed(float gameSeconds, float realSeconds) {
        log.push_back("start@" + std::to_string(engine::Time::frameCount()));
        co_await engine::waitForSeconds(gameSeconds);
        log.push_back("game@" + std::to_string(engine::Time::frameCount()));
        co_await engine::waitForRealSeconds(realSeconds);
        log.push_back("real@" + std::to_string(engine::Time::frameCount()));
    }

    Routine frames(int count) {
        for (int i = 0; i < count; ++i) co_await engine::nextFrame();
        log.push_back("frames@" + std::to_string(engine::Time::frameCount()));
        ++framesFinished;
    }

    Routine nested() {
        log.push_back("outer");
        co_await frames(2);
        log.push_back("outer-done@" + std::to_string(engine::Time::frameCount()));
    }

    // The inner routine belongs to the other host and logs there; just the "awaited" line lands in
    // this log.
    Routine waitFor(Host& other) {
        const engine::RoutineHandle h = other.startRoutine(other.frames(1));
        co_await engine::waitForRoutine(h);
        log.push_back("awaited@" + std::to_string(engine::Time::frameCount()));
    }

    // Stopping from inside does not cut the running code short: it goes on to its next wait and is
    // not resumed from there.
    Routine stopsEverything() {
        co_await engine::nextFrame();
        stopAllRoutines();
        log.push_back("after-stop");
        co_await engine::nextFrame();
        log.push_back("never");
    }

    // Holds a reference to the caller's counter, so the routine must be stopped before that
    // counter goes out of scope.
    Routine repeat(float gameSeconds, int& count) {
        for (;;) {
            co_await engine::waitForSeconds(gameSeconds);
            ++count;
        }
    }

    Routine throws() {
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            object_ = &s.createObject("host");
            host_ = &object_->addComponent<Host>();
            other_ = &s.createObject("other").addComponent<Host>();
        });
    }
    engine::GameObject* object_ = nullptr;
    Host* host_ = nullptr;
    Host* other_ = nullptr;
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenOnGameAndRealTime) {
    host_->startRoutine(host_->timed(1.0f, 0.5f));
    EXPECT_EQ(host_->log, (std::vector<std::string>{"start@0"}));
    step(60);
    // At 60 frames a second 1 s ends in frame 60, and the real half second takes 30 more although
    // game time then stands still.
    EXPECT_EQ(host_->log.back(), "game@60");
    engine_.setTimeScale(0.0f);
    step(30);
    EXPECT_EQ(host_->log.back(), "real@90");
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZero) {
    engine_.setTimeScale(0.0f);
    host_->startRoutine(host_->timed(0.1f, 0.0f));
    step(100);
    EXPECT_EQ(host_->log.size(), 1u);
    engine_.setTimeScale(1.0f);
    step(6);
    // 100 frames at scale zero count for nothing, then 0.1 s takes 6.
    EXPECT_EQ(host_->log[1], "game@106");
    step();
    EXPECT_EQ(host_->log[2], "real@107");  // a wait of 0 s is one frame
}

// A repeating wait keeps the part of a frame it overran; one shorter than a
// frame still runs once a frame, without catching up.
TEST_F(RoutineTest, ARepeatingGameTimeWaitKeepsItsPeriod) {
    // 600 frames are 10 s. A period of 0.08 s is 4.8 frames: rounding each wait up to 5 would give
    // 120 runs, not 125. 0.32 s fits 31.25 times, so 31. 0.005 s would fit 2000 times but is held
    // to one run a frame.
    const struct {
        float period;
        int count;
    } cases[] = {{0.08f, 125}, {0.32f, 31}, {1.0f, 10}, {0.005f, 600}};
    for (const auto& c : cases) {
        int count = 0;
        const engine::RoutineHandle handle = host_->startRoutine(host_->repeat(c.period, count));
        step(600);
        EXPECT_EQ(count, c.count) << c.period;
        host_->stopRoutine(handle);
    }
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndWaitingForAnotherResumesWhenItEnds) {
    host_->startRoutine(host_->nested());
    host_->startRoutine(host_->waitFor(*other_));
    step(3);
    EXPECT_EQ(host_->log, (std::vector<std::string>{"outer", "awaited@1", "frames@2", "outer-done@2"}));
}

TEST_F(RoutineTest, StoppingIsANoOpOnEndedRoutinesAndWorksFromInside) {
    const auto h = host_->startRoutine(host_->frames(1));
    step(2);
    host_->stopRoutine(h);
    // Its stop comes one frame later, while frames(5) is still waiting, so that routine logs
    // nothing within the 10 steps.
    host_->startRoutine(host_->stopsEverything());
    host_->startRoutine(host_->frames(5));
    step(10);
    EXPECT_EQ(host_->log, (std::vector<std::string>{"frames@1", "after-stop"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndDoNotStartOnInactiveObjects) {
    framesFinished = 0;
    host_->startRoutine(host_->frames(3));
    object_->setActive(false);
    EXPECT_FALSE(host_->startRoutine(host_->frames(1)));
    // Activating the object again does not revive the routine that was stopped; five steps would
    // have been enough for it to finish.
    object_->setActive(true);
    host_->startRoutine(host_->frames(3));
    engine_.destroy(*object_);
    step(5);
    EXPECT_EQ(framesFinished, 0);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
    host_->startRoutine(host_->throws());
    step(2);
    EXPECT_TRUE(engine::Log::contains("Exception in a routine of (anonymous namespace)::Host on 'host': boom"));
}

TEST_F(RoutineTest, DelayedCallByNameRunsAfterGameSeconds) {
    struct Named : engine::Component {
        int calls = 0;
        bool callMethod(std::string_view name) override {
            // Returning false reports the name as unknown, which for "Missing" ends in the error
            // entry checked last.
            if (name != "DelayedEvent") return false;
            ++calls;
            return true;
        }
    };
    auto& named = object_->addComponent<Named>();
    named.invoke("DelayedEvent", 1.0f);
    named.invoke("Missing", 0.0f);
    // One frame short of the 60 that make up a second.
    step(59);
    EXPECT_EQ(named.calls, 0);
    EXPECT_TRUE(named.isInvoking("DelayedEvent"));
    step();
    EXPECT_EQ(named.calls, 1);
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Error);
}

}  // namespace
