/*
 * Runs the level's player on simple box floors and measures what comes out: speed, height, head
 * motion and sounds. load() from the fixture builds the rig, sets a walk speed of 1.5, turns
 * movement on and lets the body settle, so each test starts from there. Input comes from a raised
 * move action or from real key events, and time advances through step() and runFor(). A stick
 * value stays in force until another is sent, so one move() can cover several measurements.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "player/trigger_set_walk_speed.h"
#include "tests/player/movement_fixture.h"

namespace {

using engine::Key;

class PlayerMovementTest : public MovementTest {};

TEST_F(PlayerMovementTest, SpeedFollowsTheStickRelativeToTheBodysFacing) {
    load();
    // Turning the body tells world axes from body axes: forward becomes +x and right becomes -z,
    // so input applied along the world axes would fail the heading check.
    body().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x
    struct Case {
        glm::vec2 stick;
        float speed;
        glm::vec2 heading;  // world x, z
    };
    // Input longer than 1 is cut to length 1, so (1, 1) gives 1.5 and not 2.12. Walking backwards
    // costs a quarter, 1.5 * 0.75 = 1.125, but just past -0.1: at exactly -0.1 the speed is still
    // 0.1 * 1.5 = 0.15.
    const std::vector<Case> cases = {
        {{0.0f, 1.0f}, 1.5f, {1.0f, 0.0f}},
        {{1.0f, 1.0f}, 1.5f, {0.7071f, -0.7071f}},  // a diagonal is no faster
        {{0.5f, 0.0f}, 0.75f, {0.0f, -1.0f}},
        {{0.0f, -1.0f}, 1.125f, {-1.0f, 0.0f}},
        {{0.0f, -0.1f}, 0.15f, {-1.0f, 0.0f}},  // not yet walking backwards
        {{0.0f, -0.11f}, 0.11f * 1.5f * 0.75f, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        move(c.stick);
        const glm::vec3 from = position();
        EXPECT_NEAR(speedOver(1.0), c.speed, 0.01f);
        const glm::vec3 delta = position() - from;
        const glm::vec2 heading = glm::normalize(glm::vec2(delta.x, delta.z));
        EXPECT_NEAR(heading.x, c.heading.x, 0.01f);
        EXPECT_NEAR(heading.y, c.heading.y, 0.01f);
    }
}

TEST_F(PlayerMovementTest, KeysOfTheShippedBindingsWalkAndSprint) {
    load();
    engine_.input().keyDown(Key::W);
    step();
    EXPECT_NEAR(speedOver(1.0), 1.5f, 0.01f);
    // Shift goes down while W is still held, which doubles the walk to 3.0; letting go returns to
    // 1.5 with no new key press for walking.
    press(Key::LeftShift);
    EXPECT_NEAR(speedOver(1.0), 3.0f, 0.01f);
    release(Key::LeftShift);
    EXPECT_NEAR(speedOver(1.0), 1.5f, 0.01f);
    release(Key::W);
    EXPECT_NEAR(speedOver(0.5), 0.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, GravityPullsOnlyWhileTheBodyMayMove) {
    load([](engine::Scene&) {}, {0.0f, 50.0f, 0.0f});  // nothing below
    const auto dropOver = [&](double seconds) {
        const float from = position().y;
        runFor(seconds);
        return position().y - from;
    };
    // Each half second falls g * 0.5 s * 0.5 s further than the one before.
    const float first = dropOver(0.5);
    // The body has been falling since load(), so its starting speed is not zero. Taking the
    // difference of two equal spans cancels that speed and leaves gravity alone, about 2.45 m.
    const float second = dropOver(0.5);
    EXPECT_NEAR(second - first, -9.81f * 0.25f, 0.01f);

    // Stops walking as well as falling: the stick is pushed and nothing is below, yet the position
    // must stay exactly equal.
    movement().SetPlayerBodyMovement(false);
    move({0.0f, 1.0f});
    const glm::vec3 frozenAt = position();
    runFor(1.0);
    EXPECT_EQ(position(), frozenAt);
}

TEST_F(PlayerMovementTest, ClimbingMovesStraightUpAndDownWithoutGravity) {
    load();
    movement().SetIsClimbing(true);
    const glm::vec3 start = position();
    // Climbing takes the vertical stick value as metres per second. The diagonal still rises a
    // full metre in a second, so neither the walk speed of 1.5 nor the cut to length 1 applies
    // here.
    move({1.0f, 1.0f});
    runFor(1.0);
    EXPECT_NEAR(position().y - start.y, 1.0f, 0.02f);
    EXPECT_NEAR(position().x, start.x, 1e-4f);  // sideways input does nothing
    EXPECT_NEAR(position().z, start.z, 1e-4f);
    move({0.0f, -0.5f});
    runFor(1.0);
    // Half a metre down from the height reached above, hence 0.5 over the start and not below it.
    EXPECT_NEAR(position().y - start.y, 0.5f, 0.02f);
    move({0.0f, 0.0f});
    const float held = position().y;
    runFor(1.0);
    EXPECT_NEAR(position().y, held, 1e-4f);  // hangs on the ladder
}

class LandingTest : public PlayerMovementTest {
protected:
    void loadWithSource() {
        // load() fills rig_ before it calls this builder, which is what lets giveFootsteps() find
        // the movement component and its audio source.
        load([this](engine::Scene& s) {
            addFloor(s);
            source_ = &giveFootsteps();
        });
    }
    // Lifts the body and lets it land.
    void drop(float height) {
        teleport(position() + glm::vec3(0.0f, height, 0.0f));
        // A fall of one metre takes about 0.45 s, so two seconds cover the landing and the
        // settling after it.
        runFor(2.0);
    }
    // A running total over the whole test. Step sounds are switched off in load(), so they do not
    // add to the count.
    std::size_t sounds() const { return source_->oneShots().size(); }

    engine::AudioSource* source_ = nullptr;
};

TEST_F(LandingTest, FallsLandOnTheFloorAndSoundOnlyOnceAllowed) {
    loadWithSource();
    drop(1.0f);
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
    EXPECT_EQ(sounds(), 0u) << "the level's start-up allows landing sounds";

    movement().SetCanPlayLandingAudioIsEnabled(true);
    drop(1.0f);
    EXPECT_EQ(sounds(), 1u);
    drop(1.0f);
    EXPECT_EQ(sounds(), 2u);
}

TEST_F(LandingTest, ShortDropsAddUpToOneLandingSound) {
    loadWithSource();
    movement().SetCanPlayLandingAudioIsEnabled(true);
    drop(0.2f);
    EXPECT_EQ(sounds(), 0u) << "a step down is too short to sound";
    int drops = 1;
    // A 0.2 m drop lasts about 0.2 s. The loop may go one drop beyond the permitted three, so a
    // late sound fails on the drop count, and the loop still ends if no sound ever comes.
    while (sounds() == 0 && drops < 4) {
        drop(0.2f);
        ++drops;
    }
    EXPECT_EQ(sounds(), 1u) << "the airborne time of the steps adds up";
    EXPECT_LE(drops, 3);
}

TEST_F(PlayerMovementTest, HeadBobSwingsWhileWalkingSwaysAtRestAndHoldsInTheAir) {
    load();
    engine::Transform& head = rig_.headBob->transform();
    // Angles read back in [0, 360), so a small tilt to the other side appears as nearly 360 and
    // would spoil the widest value.
    const auto roll = [&] {
        const float z = head.localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };

    move({0.0f, 1.0f});
    float lowest = 10.0f, highest = -10.0f, widestRoll = 0.0f;
    // Two seconds of walking, long enough to meet both the top and the bottom of the bob.
    for (int i = 0; i < 120; ++i) {
        step();
        lowest = std::min(lowest, head.localPosition().y);
        highest = std::max(highest, head.localPosition().y);
        widestRoll = std::max(widestRoll, std::abs(roll()));
    }
    EXPECT_NEAR(highest, rig_.eyeHeight + 0.012f, 0.001f);
    EXPECT_NEAR(lowest, rig_.eyeHeight - 0.012f, 0.001f);
    EXPECT_NEAR(widestRoll, 0.2f, 0.02f);

    move({0.0f, 0.0f});
    step();
    const float restStart = head.localPosition().y;
    runFor(0.5);
    EXPECT_NE(head.localPosition().y, restStart) << "a slow sway at rest";
    EXPECT_NEAR(roll(), 0.0f, 1e-3f);

    teleport(position() + glm::vec3(0.0f, 3.0f, 0.0f));
    // Two frames let the head notice that the body has left the ground before its position is
    // taken. All twelve frames fall about 0.2 m of the 3 m, so the body is still in the air at the
    // end.
    step(2);
    const glm::vec3 airborne = head.localPosition();
    step(10);
    EXPECT_EQ(head.localPosition(), airborne);
}

class SlowZoneTest : public PlayerMovementTest {
protected:
    // Along +z: two slow zones side by side, then a zone that ends the slow.
    void loadZones() {
        load([this](engine::Scene& s) {
            addFloor(s);
            addZone(s, "Slow A", 3.0f, true);
            addZone(s, "Slow B", 6.0f, true);
            addZone(s, "Normal", 9.0f, false);
        });
    }
    // Each volume is 1 m deep, so the zone at z = 3 spans 2.5 to 3.5. It is a trigger, which the
    // body walks through, and SetToSlow is set while the scene is being built.
    void addZone(engine::Scene& s, const std::string& name, float z, bool slow) {
        engine::BoxCollider& volume = addBlock(s, name, {0.0f, 1.0f, z}, {4.0f, 2.0f, 1.0f});
        volume.isTrigger = true;
        volume.gameObject().addComponent<Trigger_SetWalkSpeed>().SetToSlow = slow;
    }
    // Walks forward until the feet are at `z`; bounded for a body stuck at a wall.
    void walkTo(float z) {
        // The stick stays pushed after this returns, so the body keeps walking and speedOver() can
        // follow directly.
        move({0.0f, 1.0f});
        for (int frame = 0; frame < 1200 && position().z < z; ++frame) step();
    }
};

TEST_F(SlowZoneTest, AdjacentSlowZonesSlowOnceAndANormalZoneRestores) {
    loadZones();
    walkTo(4.0f);
    // The slow divides the walk speed by 1.5, from 1.5 to 1.0. A second division in the next zone
    // would give about 0.67.
    EXPECT_NEAR(movement().WalkSpeed, 1.0f, 1e-4f);
    walkTo(7.0f);
    EXPECT_NEAR(movement().WalkSpeed, 1.0f, 1e-4f) << "the second slow zone must not divide again";
    EXPECT_NEAR(speedOver(0.5), 1.0f, 0.01f);
    walkTo(10.0f);
    EXPECT_NEAR(movement().WalkSpeed, 1.5f, 1e-4f);
}

TEST_F(SlowZoneTest, ASprintUnderWayIsHalvedOnceAndNoSprintStartsWhileSlowed) {
    loadZones();
    move({0.0f, 1.0f});
    step();
    // The sprint starts before the first zone and Shift stays down through both. Its 3.0 is halved
    // to 1.5; halving again in the second zone would give 0.75.
    press(Key::LeftShift);
    walkTo(7.0f);
    EXPECT_NEAR(speedOver(0.2), 1.5f, 0.01f) << "sprinting at half speed";
    release(Key::LeftShift);
    // A fresh press at about z = 7.4, still short of the zone that ends the slow at 8.5, so the
    // slowed state is what refuses the sprint.
    press(Key::LeftShift);
    EXPECT_NEAR(speedOver(0.2), 1.0f, 0.01f) << "walking: no sprint starts while slowed";
    release(Key::LeftShift);
}

TEST_F(PlayerMovementTest, TheSharedInstanceAndTheInputSubscriptionsEndWithTheComponent) {
    load();
    // These actions belong to the shared standard asset, which outlives the component, so a
    // handler left behind would stay attached to a destroyed object.
    const auto handlers = [] {
        return std::vector<std::size_t>{
            action("Move").performed.handlerCount(), action("Crouch").performed.handlerCount(),
            action("Sprint").started.handlerCount(), action("Sprint").canceled.handlerCount()};
    };
    const std::vector<std::size_t> subscribed = handlers();
    ASSERT_EQ(PlayerMovement::instance.get(), &movement());

    engine_.destroy(movement());
    step();
    EXPECT_FALSE(PlayerMovement::instance);
    std::vector<std::size_t> expected = subscribed;
    // One handler fewer per event, not zero, so subscriptions held by others do not disturb the
    // check.
    for (std::size_t& count : expected) --count;
    EXPECT_EQ(handlers(), expected);
}

}  // namespace
