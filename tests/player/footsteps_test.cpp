/*
 * Walks a player over floors with different surface tags and reads the outcome from the footsteps
 * source's one-shots, volume and pitch and from the movement's WalkSpeed. loadOn builds the scene
 * and keeps the source in source_, which the counting helpers read, so a test has to load before
 * it asks about steps. Input set by keyDown, press or move stays in force while frames are
 * stepped, until the test changes it. A surface acts on sound and speed at the moment a step
 * sounds, so tests wait for the next step before they check those values.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "frontend/debug_manager.h"
#include "tests/player/movement_fixture.h"

namespace {

using engine::Key;

class FootstepsTest : public MovementTest {
protected:
    // The player on a floor of the surface `tag`, with footsteps on.
    void loadOn(
        const std::string& tag, const Build& more = [](engine::Scene&) {}) {
        load([&](engine::Scene& s) {
            addFloor(s, tag);
            source_ = &giveFootsteps(kPitch, kVolume);
            rig_.movement->useFootsteps = true;
            rig_.movement->hasAbilityToCrouch = true;
            // Runs last, so a test can override what is set above; one test turns useFootsteps off
            // again this way.
            more(s);
        });
    }

    std::size_t steps() const { return source_->oneShots().size(); }
    // Valid only after a step has sounded, since back() on an empty list is undefined. Callers
    // first assert that a step came.
    std::string lastClip() const { return source_->oneShots().back().clip->name; }
    // Walks on until the next step sounds, at most `seconds`.
    bool walkToNextStep(double seconds = 2.0) {
        // The loop ends on the very frame in which the count rises, so volume and pitch read
        // afterwards belong to that step. The default 2.0 s allows up to 120 frames. It presses
        // nothing itself: the player must already be walking.
        const std::size_t before = steps();
        for (int frame = 0; frame < seconds * 60 && steps() == before; ++frame) step();
        return steps() > before;
    }
    // Seconds between the steps that sound over the next `seconds`.
    std::vector<float> intervalsOver(double seconds) {
        // Shots before this index are left out, and so is the gap between the last old step and
        // the first new one. With first = 4 and new shots 4, 5 and 6, the result is the two gaps
        // 4-5 and 5-6. Fewer than two new steps give an empty list.
        const std::size_t first = steps();
        runFor(seconds);
        std::vector<float> intervals;
        const auto& shots = source_->oneShots();
        for (std::size_t i = first + 1; i < shots.size(); ++i)
            intervals.push_back((shots[i].frame - shots[i - 1].frame) * kFrame);
        return intervals;
    }

    // Differs from 1.0, so a surface that sets a fixed pitch of 1.0 can be told from one that
    // offsets the source's own pitch.
    static constexpr float kPitch = 1.2f;
    static constexpr float kVolume = 0.8f;
    engine::AudioSource* source_ = nullptr;
};

TEST_F(FootstepsTest, StepsKeepThePaceOfTheGaitAndAlternateFeet) {
    loadOn("Untagged");
    engine_.input().keyDown(Key::W);
    step();
    struct Gait {
        const char* name;
        Key key;
        float interval;
    };
    // Key::Count marks the gait that needs no extra key. W stays down through the whole loop, so
    // the keys here only modify the walk.
    const std::vector<Gait> gaits = {
        {"walking", Key::Count, 0.6f / 0.85f},
        {"crouched", Key::C, 0.9f / 0.85f},
        {"sprinting", Key::LeftShift, 0.36f},
    };
    for (const Gait& gait : gaits) {
        SCOPED_TRACE(gait.name);
        if (gait.key != Key::Count) press(gait.key);
        runFor(1.5);  // the change of gait settles
        const std::size_t first = steps();
        const std::vector<float> intervals = intervalsOver(5.0);
        // Guards the loop below, which would pass on an empty list. The slowest gait, 0.9 / 0.85 =
        // 1.06 s, still gives at least four steps in 5 s and so three intervals.
        ASSERT_GE(intervals.size(), 3u);
        // Steps sound on whole frames, so an interval may be off by up to one frame. Walking, 0.6
        // / 0.85 = 0.706 s is 42.35 frames at 60 a second, which is heard as 42 or 43.
        for (const float interval : intervals) EXPECT_NEAR(interval, gait.interval, kFrame + 1e-4f);
        const auto& shots = source_->oneShots();
        for (std::size_t i = first + 1; i < shots.size(); ++i)
            EXPECT_NE(shots[i].clip->name, shots[i - 1].clip->name) << "feet alternate";
        if (gait.key != Key::Count) release(gait.key);
        // Crouching is a toggle: letting go of C leaves the player down, and without a second
        // press the sprint case would start crouched.
        if (gait.key == Key::C) {
            press(Key::C);  // stands up again
            release(Key::C);
            runFor(0.3);
        }
    }
}

// The surface table below relies on this too: it expects an " L" clip for the first step after a
// load.
TEST_F(FootstepsTest, TheFirstWalkingStepIsTheLeftFoot) {
    loadOn("Untagged");
    move({0.0f, 1.0f});
    ASSERT_TRUE(walkToNextStep());
    EXPECT_EQ(lastClip(), "Concrete L");
    ASSERT_TRUE(walkToNextStep());
    EXPECT_EQ(lastClip(), "Concrete R");
}

TEST_F(FootstepsTest, EachSurfaceSetsItsClipsVolumePitchAndSpeeds) {
    struct Surface {
        std::string tag;
        std::string clips;
        bool sprint;
        float volume;
        // Bounds, because the pitch may vary within a surface's range; a fixed pitch has both
        // equal. Sprinting scales the result by 1.1, so gravel's 1.05 to 1.1 becomes 1.155 to
        // 1.21.
        float lowestPitch, highestPitch;
        float walkSpeed;  // the field, after the step
        // Sprinting doubles the measured speed but not the field: in shallow water WalkSpeed stays
        // 1.35 while the player covers 2.7.
        float speed;      // measured
    };
    // Wood is expected to sound like concrete. Shallow water leaves 90 % of the walking speed of
    // 1.5 and deep water 60 %, and deep water cuts the volume to 60 % as well.
    const std::vector<Surface> surfaces = {
        {"Untagged", "Concrete", false, kVolume, kPitch - 0.1f, kPitch + 0.1f, 1.5f, 1.5f},
        {"Wood", "Concrete", false, kVolume, kPitch - 0.1f, kPitch + 0.1f, 1.5f, 1.5f},
        {"Gravel", "Gravel", false, kVolume, kPitch - 0.15f, kPitch - 0.1f, 1.5f, 1.5f},
        {"Gravel", "Gravel", true, kVolume, (kPitch - 0.15f) * 1.1f, (kPitch - 0.1f) * 1.1f, 1.5f, 3.0f},
        {"Metal", "Metal", false, kVolume, kPitch - 0.1f, kPitch, 1.5f, 1.5f},
        {"Water_Shallow", "Water_Shallow", false, kVolume, 1.0f, 1.0f, 1.35f, 1.35f},
        {"Water_Shallow", "Water_Shallow", true, kVolume, 1.1f, 1.1f, 1.35f, 2.7f},
        {"Water_Deep", "Water_Deep", false, kVolume * 0.6f, 1.0f, 1.0f, 0.9f, 0.9f},
        {"Water_Deep", "Water_Deep", true, kVolume * 0.6f, 1.1f, 1.1f, 0.9f, 1.8f},
    };
    for (const Surface& surface : surfaces) {
        SCOPED_TRACE(surface.tag + (surface.sprint ? " sprinting" : " walking"));
        loadOn(surface.tag);
        move({0.0f, 1.0f});
        step();
        if (surface.sprint) press(Key::LeftShift);
        ASSERT_TRUE(walkToNextStep());
        EXPECT_EQ(lastClip(), surface.clips + " L");
        EXPECT_NEAR(source_->volume(), surface.volume, 1e-4f);
        EXPECT_GE(source_->pitch(), surface.lowestPitch - 1e-4f);
        EXPECT_LE(source_->pitch(), surface.highestPitch + 1e-4f);
        EXPECT_NEAR(movement().WalkSpeed, surface.walkSpeed, 1e-4f);
        EXPECT_NEAR(speedOver(0.3), surface.speed, 0.01f);
        if (surface.sprint) release(Key::LeftShift);
    }
}

TEST_F(FootstepsTest, BackOnConcreteTheSpeedsComeBack) {
    loadOn("Untagged", [](engine::Scene& s) {
        addBlock(s, "Pond", {0.0f, 0.0f, 3.0f}, {4.0f, 0.04f, 2.0f}, "Water_Deep");  // just above the floor
    });
    move({0.0f, 1.0f});
    while (movement().WalkSpeed > 1.0f && position().z < 4.0f) step();
    // The loop above ends either when a deep-water step lowers the field from 1.5 to 0.9 or at z =
    // 4; in the latter case this check fails.
    EXPECT_NEAR(movement().WalkSpeed, 0.9f, 1e-4f);
    while (position().z < 6.0f) step();
    // The field changes when a step sounds, so a step on the concrete beyond the pond is awaited
    // before the check.
    ASSERT_TRUE(walkToNextStep());
    EXPECT_NEAR(movement().WalkSpeed, 1.5f, 1e-4f);
}

TEST_F(FootstepsTest, DeveloperFastWalkWinsEvenInASlowZone) {
    loadOn("Water_Shallow",
           [](engine::Scene& s) { s.createObject("DebugManager").addComponent<DebugManager>().MoveFast = true; });
    move({0.0f, 1.0f});
    ASSERT_TRUE(walkToNextStep());
    EXPECT_NEAR(movement().WalkSpeed, 3.0f, 1e-4f);
    press(Key::LeftShift);
    // The multiplier applies to the fast walk: 3.0 * 5 = 15.
    EXPECT_NEAR(speedOver(0.2), 15.0f, 0.05f) << "sprint multiplier 5";
    release(Key::LeftShift);

    // Slow mode acts at once, without waiting for a step. It gives 2.0 here and 0.9 further down,
    // where the DebugManager is gone. With fast walk on, the next step overrides it with 3.0
    // again.
    movement().SetMovementSpeedToSlow(true);
    EXPECT_NEAR(movement().WalkSpeed, 2.0f, 1e-4f);
    ASSERT_TRUE(walkToNextStep());
    EXPECT_NEAR(movement().WalkSpeed, 3.0f, 1e-4f);

    engine_.destroy(*DebugManager::instance);
    step();
    movement().SetMovementSpeedToSlow(false);
    ASSERT_TRUE(walkToNextStep());
    EXPECT_NEAR(movement().WalkSpeed, 1.35f, 1e-4f) << "a destroyed DebugManager reads as absent";
    movement().SetMovementSpeedToSlow(true);
    ASSERT_TRUE(walkToNextStep());
    EXPECT_NEAR(movement().WalkSpeed, 0.9f, 1e-4f) << "slowed: the step leaves the speed alone";
}

TEST_F(FootstepsTest, StoppingSoundsAStepUnlessTheLastOneWasJustNow) {
    loadOn("Untagged");
    move({0.0f, 1.0f});
    ASSERT_TRUE(walkToNextStep());
    // 0.4 s lies between the 0.2 s limit for a stop step and the walking interval of about 0.7 s,
    // so no regular step falls into the wait and the extra one comes from stopping.
    runFor(0.4);
    const std::size_t walked = steps();
    move({0.0f, 0.0f});
    step(2);
    EXPECT_EQ(steps(), walked + 1) << "a stop step";

    move({0.0f, 1.0f});
    runFor(0.15);
    move({0.0f, 0.0f});
    runFor(0.5);
    EXPECT_EQ(steps(), walked + 1) << "a tap shorter than 0.2 s of stepping";
}

// The speed of 0.9 shows that the step still handles the surface when it has no clip to pick.
// lastClip must not be called here, as no shot exists.
TEST_F(FootstepsTest, EmptyClipListsPlayNothingButTheSurfaceStillSlows) {
    loadOn("Water_Deep", [this](engine::Scene&) {
        rig_.movement->footstepsSoundsLeft_Water_Deep.clear();
        rig_.movement->footstepsSoundsRight_Water_Deep.clear();
    });
    move({0.0f, 1.0f});
    runFor(3.0);
    EXPECT_EQ(steps(), 0u);
    EXPECT_NEAR(movement().WalkSpeed, 0.9f, 1e-4f);
}

TEST_F(FootstepsTest, WithFootstepsOffALandingSoundsSilentlyAndLeavesThePitchAlone) {
    loadOn("Metal", [this](engine::Scene&) { rig_.movement->useFootsteps = false; });
    movement().SetCanPlayLandingAudioIsEnabled(true);
    move({0.0f, 1.0f});
    runFor(2.0);
    EXPECT_EQ(steps(), 0u) << "no walking steps";

    // Lifts the player 1 m above his current spot so that he drops and lands. He still walks
    // forward, but walking adds no steps here, so the single shot is the landing.
    teleport(position() + glm::vec3(0.0f, 1.0f, 0.0f));
    runFor(1.5);
    ASSERT_EQ(steps(), 1u);
    EXPECT_EQ(lastClip(), "Metal L");
    EXPECT_EQ(source_->volume(), 0.0f);
    EXPECT_EQ(source_->pitch(), kPitch) << "a stored pitch of 0 plus a metal offset is no pitch";
}

TEST_F(FootstepsTest, TheSurfaceRayLogsWhatItHit) {
    loadOn("Gravel", [this](engine::Scene&) { rig_.movement->Debug_FootstepHit = true; });
    move({0.0f, 1.0f});
    ASSERT_TRUE(walkToNextStep());
    // Reads the newest entry, which works because walkToNextStep stops on the frame of the step,
    // before later frames can log more.
    const engine::LogEntry& hit = engine::Log::entries().back();
    EXPECT_EQ(hit.text, "Hit = Gravel");
    EXPECT_EQ(hit.context, "Floor Gravel");

    move({0.0f, 0.0f});
    teleport({0.0f, 20.0f, 0.0f});
    // Called straight after the teleport, before a fall could bring the floor back within the ray.
    movement().PlayFootstep();
    EXPECT_EQ(engine::Log::entries().back().text, "No Hit");
    EXPECT_EQ(lastClip(), "Concrete R") << "nothing below: concrete, on the foot that the walk left next";
}

}  // namespace
