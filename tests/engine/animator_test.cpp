/*
 * Runs a small door state machine through an Animator and checks which state it is in after
 * parameters change and time passes. The controller holds the states, their timed events and the
 * conditions that link them, and the Animator passes a due event by name to the component beside
 * it, which counts it. Parameters are set first and take effect on the next step, so the tests
 * step before reading the state.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimatorController;

struct DoorEvents : engine::Component {
    int closed = 0;
    // Returns true only for the one event name it knows, which tells the caller that the call was
    // handled; other names leave the count alone.
    bool callMethod(std::string_view name) override {
        if (name != "Anim_EventCloseDoor") return false;
        ++closed;
        return true;
    }
};

// The door starts in Closed, the first state listed. The Closing event sits at 0.75 s, exactly the
// clip's length, so it is due just as the clip ends. The Pressed transition has an empty source
// name and so can be taken from Closed without naming it.
engine::AnimatorControllerRef doorController() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Closed", 1.0f, true, {}},
                 {"Open", 0.5f, false, {}},
                 {"Closing", 0.75f, false, {{0.75f, "Anim_EventCloseDoor"}}},
                 {"Pressed", 0.2f, false, {}}};
    c->transitions = {{"Closed", "Open", {{"isOpen", AnimatorController::Test::IsTrue}}},
                      {"Open", "Closing", {{"isOpen", AnimatorController::Test::IsFalse}}},
                      {"", "Pressed", {{"Activate", AnimatorController::Test::Trigger}}}};
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) {
            engine::GameObject& door = s.createObject("door");
            animator_ = &door.addComponent<engine::Animator>();
            animator_->controller = doorController();
            events_ = &door.addComponent<DoorEvents>();
        });
        step();
    }
    engine::Animator* animator_ = nullptr;
    DoorEvents* events_ = nullptr;
};

TEST_F(AnimatorTest, HashesAreStableAndNameAndHashReachTheSameParameter) {
    EXPECT_EQ(engine::animatorHash("isOpen"), engine::animatorHash("isOpen"));
    EXPECT_NE(engine::animatorHash("isOpen"), engine::animatorHash("isPressed"));
    animator_->setBool(engine::animatorHash("isOpen"), true);
    EXPECT_TRUE(animator_->getBool("isOpen"));
}

TEST_F(AnimatorTest, BoolDrivesTransitionsAndAClipEventFiresOnceAfterItsLength) {
    EXPECT_EQ(animator_->currentState(), "Closed");
    animator_->setBool("isOpen", true);
    step();
    EXPECT_EQ(animator_->currentState(), "Open");
    // Twice the length of the Open clip: the state must hold past its end, since only isOpen
    // turning false leads out of it.
    runFor(1.0);
    animator_->setBool("isOpen", false);
    step();
    EXPECT_EQ(animator_->currentState(), "Closing");
    // At 0.7 s the event at 0.75 s is not yet due, and 0.1 s later it is. The two seconds after
    // that would cover further rounds if the clip wrapped and fired again.
    runFor(0.7);
    EXPECT_EQ(events_->closed, 0);
    runFor(0.1);
    EXPECT_EQ(events_->closed, 1);
    runFor(2.0);
    EXPECT_EQ(events_->closed, 1);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByItsTransition) {
    animator_->setTrigger("Activate");
    step();
    EXPECT_EQ(animator_->currentState(), "Pressed");
    EXPECT_FALSE(animator_->isTriggerSet("Activate"));
    // If the trigger were still set it could be taken again; the state must simply stay, as no
    // other transition leads out of Pressed.
    step(30);
    EXPECT_EQ(animator_->currentState(), "Pressed");
}

}  // namespace

namespace {

class AnimatorBoundaryTest : public EngineTest {};

TEST_F(AnimatorBoundaryTest, AnEventOnAFrameBoundaryFiresOnce) {
    DoorEvents* events = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        engine::GameObject& door = s.createObject("door");
        auto& animator = door.addComponent<engine::Animator>();
        auto c = std::make_shared<AnimatorController>();
        // 1/64 s frames below make 0.25 s an exact frame boundary.
        c->states = {{"Closing", 1.0f, false, {{0.25f, "Anim_EventCloseDoor"}, {1.0f, "Anim_EventCloseDoor"}}}};
        animator.controller = c;
        events = &door.addComponent<DoorEvents>();
    });
    // 200 frames of 1/64 s are 3.125 s. The events fall on frames 16 and 64, the second also at
    // the clip's end, so a boundary counted in both neighbouring frames would give more than 2 and
    // a skipped one fewer.
    engine_.stepFrames(200, engine::kTicksPerSecond / 64);
    EXPECT_EQ(events->closed, 2);
}

}  // namespace
