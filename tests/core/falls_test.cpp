/*
 * Loads the game's level with a hole and a maelstrom added, then checks where player and boat end
 * up after a fall and when control, fades, sounds and camera shakes change. The fixture builds the
 * volumes and respawn points during the scene load and offers helpers that either walk the player
 * through a volume or start a sequence directly. Timed tests read the state before stepping, so
 * frame 0 is the moment right after the start, and 60 frames make one second. A side has to be
 * recorded before the fall that uses it; with none recorded, side A's point is expected.
 */
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/cam_fx_manager.h"
#include "core/falls/trigger_player_fall_in_hole.h"
#include "core/falls/trigger_player_fall_in_maelstrom.h"
#include "core/falls/trigger_player_fall_side_detection.h"
#include "core/falls/trigger_side_detection_maelstrom.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "level/audio_manager.h"
#include "level/button_color.h"
#include "level/fade_manager.h"
#include "level/trigger_sides.h"
#include "player/mouse_look.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using Point = engine::Handle<GameObject> GameManager::*;

// Index i means the same side here, in kSides and in the arrays of side volumes, so their orders
// must stay in step: entry 2 is side C in each.
constexpr std::array<Point, 4> kBoatPoints{&GameManager::Respawn_SideA, &GameManager::Respawn_SideB,
                                           &GameManager::Respawn_SideC, &GameManager::Respawn_SideD};
constexpr std::array<TriggerSides, 4> kSides{TriggerSides::TriggerSideA, TriggerSides::TriggerSideB,
                                             TriggerSides::TriggerSideC, TriggerSides::TriggerSideD};
// On the shore, clear of every volume below.
constexpr glm::vec3 kClear{-8.0f, 0.0f, -18.0f};

// Only the yaw is set, so a point's forward vector stays level and can be flattened and normalized
// without becoming zero.
GameObject& addPoint(Scene& s, const std::string& name, glm::vec3 at, float yaw) {
    GameObject& point = s.createObject(name);
    point.transform().setPosition(at);
    point.transform().setEulerAngles({0.0f, yaw, 0.0f});
    return point;
}

// Makes a trigger box two units wide around the given point. The volumes below sit at height 1, so
// they span 0 to 2, and neighbours 4 apart leave a gap of 2, which keeps one visit from entering
// two boxes.
template <class Volume>
Volume& addVolume(Scene& s, const std::string& name, glm::vec3 at) {
    GameObject& object = s.createObject(name);
    object.transform().setPosition(at);
    object.setLayer(engine::kIgnoreRaycastLayer);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = glm::vec3(2.0f);
    return object.addComponent<Volume>();
}

float yawOf(const engine::Transform& t) { return t.eulerAngles().y; }
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
// Heading only: the boat may roll and pitch on the water.
float headingMatch(const engine::Transform& t, glm::vec3 direction) {
    // Cosine of the angle between the flat headings: 1 is the same way, -1 the opposite way. With
    // the tolerance of 1e-3 used below, an error of 3 degrees (0.9986) already fails.
    return glm::dot(glm::normalize(flat(t.forward())), glm::normalize(flat(direction)));
}

// The level with a hole and a maelstrom on the shore, each with its side
// volumes, and the boat's four respawn points out on the water.
class FallsTest : public EngineTest {
public:
    // The falls are added inside the scene's build function, after buildGame, because addFalls
    // needs the GameManager object that buildGame creates.
    void SetUp() override {
        scenes::registerGame(engine_);
        engine_.scenes().add("Level", [this](Scene& s) {
            scenes::buildGame(s);
            addFalls(s, *s.find("GameManager")->getComponent<GameManager>());
        });
        engine_.start("Level");
        // Past the start-up, the first fade-in and the landing sound's delay.
        runFor(3.5);
        // Puts the player outside the volumes, so that a test's first walkInto is a real entry.
        moveTo(kClear);
    }

    GameManager& director() { return *GameManager::instance; }
    RubberBoatController& boat() { return *RubberBoatController::instance; }
    engine::Transform& player() { return director().Player->transform(); }
    // The pointer to member is resolved at the time of the call, so constants and test cases can
    // name a point before a level exists.
    engine::Transform& pointOf(Point point) { return (director().*point)->transform(); }

    // Setting the position alone does not report triggers; the physics step afterwards lets the
    // volumes notice the player in the new place.
    void moveTo(glm::vec3 feet) {
        player().setPosition(feet);
        physicsStep();
    }
    // Volume centres are 1 above the ground, hence the subtraction to get the feet position. The
    // second move takes the player out again, so the next volume is entered from outside.
    void walkInto(const engine::Component& volume) {
        moveTo(volume.transform().position() - glm::vec3(0.0f, 1.0f, 0.0f));
        moveTo(kClear);
    }

    // Starts the routine without touching the hole volume, which fixes both the respawn point and
    // the exact frame at which counting begins.
    void fallInHole(int respawn) {
        director().startRoutine(
            director().OnEnterTriggerPlayerFall_InHole(holePoints_[static_cast<std::size_t>(respawn)]));
    }
    void fallInMaelstrom() { director().startRoutine(director().OnEnterTriggerPlayerFall_InMaelstorm()); }
    void boardBoat() { boat().OnUseRubberBoat.raise(); }
    // The order matters: the green button arms the exit and the boarding event then sets it off.
    // Boarding without a new press starts nothing.
    void exitLabyrinth() {
        director().ActivationButton(Button_Color::Green);
        boardBoat();
    }

    // Counts over the whole test, not since the last fall, so a second accepted fall gives 2.
    // Other one-shots of the director's source are left out by comparing the clip.
    int deathSounds() {
        int count = 0;
        for (const auto& shot : director().gameObject().getComponent<engine::AudioSource>()->oneShots())
            count += shot.clip == director().DeathByMaelstrom ? 1 : 0;
        return count;
    }
    // The total also includes impulses fired before the part under test, so callers take the
    // number first and compare against it.
    std::size_t impulses() { return engine_.impulses().fired().size(); }
    engine::GameObject& overlay() { return *FadeManager::instance->FadeNoir; }
    float overlayOpacity() { return overlay().getComponent<engine::Image>()->color().a; }
    // Height is ignored because the water moves the boat up and down. The points lie 20 apart, so
    // a tolerance of 0.05 cannot mistake one for another.
    bool boatAt(const engine::Transform& point) {
        return glm::distance(flat(boat().transform().position()), flat(point.position())) < 0.05f;
    }
    bool playerAt(const engine::Transform& point) {
        return glm::distance(flat(player().position()), flat(point.position())) < 1e-3f;
    }

    // Non-owning pointers into the loaded level, filled by addFalls and valid as long as that
    // scene lives. They are public, like the helpers, because the lambdas in the test cases reach
    // them from outside the class.
    TriggerPlayerFall_InHole* hole_ = nullptr;
    std::array<Trigger_PlayerFall_SideDetection*, 4> holeSides_{};
    std::array<GameObject*, 3> holePoints_{};
    TriggerPlayerFall_InMaelstrom* maelstrom_ = nullptr;
    std::array<TriggerSideDetection_Maelstrom*, 4> maelstromSides_{};

private:
    void addFalls(Scene& s, GameManager& director) {
        director.DeathByMaelstrom = engine::makeClip("DeathByMaelstrom", 2.0f);
        // The yaws are 30, 120, 210 and 300 degrees, all different, so arriving with another
        // point's heading is noticed as well as arriving at the wrong place.
        for (std::size_t i = 0; i < kBoatPoints.size(); ++i)
            director.*kBoatPoints[i] =
                &addPoint(s, "Respawn_Side" + std::to_string(i), {60.0f, 0.0f, 20.0f * static_cast<float>(i)},
                          90.0f * static_cast<float>(i) + 30.0f);

        hole_ = &addVolume<TriggerPlayerFall_InHole>(s, "Hole", {12.0f, 1.0f, -30.0f});
        for (std::size_t i = 0; i < holePoints_.size(); ++i)
            holePoints_[i] =
                &addPoint(s, "HoleRespawn" + std::to_string(i), {-5.0f + 5.0f * static_cast<float>(i), 0.0f, -15.0f},
                          45.0f + 90.0f * static_cast<float>(i));
        hole_->RespawnPosition_SideA = holePoints_[0];
        hole_->RespawnPosition_SideB = holePoints_[1];
        hole_->RespawnPosition_SideC = holePoints_[2];
        maelstrom_ = &addVolume<TriggerPlayerFall_InMaelstrom>(s, "Maelstrom", {12.0f, 1.0f, -26.0f});
        // The side volumes stand at x = -8, -4, 0 and 4, with the hole's row at z = -30 and the
        // maelstrom's at z = -26. The falls themselves are at x = 12, clear of both rows.
        for (std::size_t i = 0; i < kSides.size(); ++i) {
            const float x = -8.0f + 4.0f * static_cast<float>(i);
            holeSides_[i] =
                &addVolume<Trigger_PlayerFall_SideDetection>(s, "HoleSide" + std::to_string(i), {x, 1.0f, -30.0f});
            holeSides_[i]->TriggerPlayerFall = hole_;
            holeSides_[i]->TriggerSide = kSides[i];
            maelstromSides_[i] =
                &addVolume<TriggerSideDetection_Maelstrom>(s, "MaelstromSide" + std::to_string(i), {x, 1.0f, -26.0f});
            maelstromSides_[i]->TriggerSide = kSides[i];
        }
    }
};

// ---------------------------------------------------------------- the hole

struct HoleCase {
    const char* name;
    // Empty means that the player reaches the hole without crossing a side volume first.
    std::optional<int> sideEntered;
    int respawn;  // index into the hole's three points
};

class HoleRespawnTest : public FallsTest, public ::testing::WithParamInterface<HoleCase> {};

// The side is crossed before the hole, since the fall uses what was recorded by then. Three
// seconds are enough, as the teleport comes at frame 162, or 2.7 s.
TEST_P(HoleRespawnTest, PutsThePlayerBackOnTheSideHeCameFrom) {
    const HoleCase& c = GetParam();
    if (c.sideEntered) walkInto(*holeSides_[static_cast<std::size_t>(*c.sideEntered)]);
    walkInto(*hole_);
    runFor(3.0);
    const engine::Transform& point = holePoints_[static_cast<std::size_t>(c.respawn)]->transform();
    EXPECT_TRUE(playerAt(point));
    EXPECT_NEAR(yawOf(player()), yawOf(point), 1e-3f);
}

// The hole has three points for four sides, so side D shares the first point with side A and with
// the case where no side was recorded.
INSTANTIATE_TEST_SUITE_P(Sides, HoleRespawnTest,
                         ::testing::Values(HoleCase{"NoSideEntered", std::nullopt, 0}, HoleCase{"SideA", 0, 0},
                                           HoleCase{"SideB", 1, 1}, HoleCase{"SideC", 2, 2},
                                           HoleCase{"SideDCountsAsA", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second live collider tagged Player could report the same entry twice and start two sequences.
// The test therefore counts the colliders first, then stays in the volume and expects the fall
// sound to play once.
TEST_F(FallsTest, OnFootOnePlayerColliderIsLiveSoOneFallIsOneSequence) {
    int live = 0;
    for (const engine::Collider* c : engine_.findComponents<engine::Collider>())
        live += c->isActiveAndEnabled() && c->compareTag("Player") ? 1 : 0;
    EXPECT_EQ(live, 1);

    moveTo(hole_->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f));
    runFor(4.0);  // inside the volume until the respawn takes him out
    EXPECT_EQ(AudioManager::instance->PlayerFall->playCount(), 1);
    EXPECT_TRUE(playerAt(holePoints_[0]->transform()));
}

// Follows one fall frame by frame: the fade starts at 12 (0.2 s), the teleport comes 150 frames
// (2.5 s) later at 162, movement returns at 163 and landing sounds at 175, another 0.2 s on.
TEST_F(FallsTest, HoleSequenceSilencesLandingsAndHandsControlBackBehindTheFade) {
    struct Milestone {
        const char* what;
        std::function<bool()> reached;
        int expected;
        int seen = -1;
    };
    const engine::Transform& point = holePoints_[1]->transform();
    std::vector<Milestone> milestones{
        {"movement off, fading to black", [&] { return !PlayerMovement::instance->canMove && overlay().activeSelf(); },
         12},
        {"teleported", [&] { return playerAt(point); }, 162},
        {"movement on", [&] { return playerAt(point) && PlayerMovement::instance->canMove; }, 163},
        {"landings sound again", [&] { return PlayerMovement::instance->GetCanPlayLandingAudio(); }, 175},
    };
    fallInHole(1);
    EXPECT_FALSE(PlayerMovement::instance->GetCanPlayLandingAudio());
    EXPECT_EQ(AudioManager::instance->PlayerFall->playCount(), 1);
    int hidden = -1;
    for (int frame = 0; frame <= 240; ++frame) {
        for (Milestone& m : milestones)
            if (m.seen < 0 && m.reached()) m.seen = frame;
        // The overlay is inactive before the fade to black too, so the search for its
        // disappearance starts only after frame 175.
        if (hidden < 0 && frame > 175 && !overlay().activeSelf()) hidden = frame;
        step();
    }
    for (const Milestone& m : milestones) EXPECT_EQ(m.seen, m.expected) << m.what;
    EXPECT_NEAR(hidden, 175 + 46, 1) << "clears over 0.75 s";
    EXPECT_TRUE(MouseLook::instance->canLook);
}

// ---------------------------------------------------------------- the maelstrom and the labyrinth

struct Recording {
    // True walks through a side volume; false calls the labyrinth's setter directly. Both write to
    // the same record, and the later one wins.
    bool throughVolume;
    int side;
};

struct MaelstromCase {
    const char* name;
    std::vector<Recording> recordings;
    int respawn;
};

class MaelstromRespawnTest : public FallsTest, public ::testing::WithParamInterface<MaelstromCase> {};

// The death sound is expected at once, before any frame is run. The 2.6 s then reach frame 156,
// past the teleport at 120 or 121 and the return of control at 150.
TEST_P(MaelstromRespawnTest, TakesTheBoatToThePointOfTheSideRecordedLastFacingItsWay) {
    const MaelstromCase& c = GetParam();
    for (const Recording& r : c.recordings) {
        if (r.throughVolume)
            walkInto(*maelstromSides_[static_cast<std::size_t>(r.side)]);
        else
            director().SetTriggerSide_CoralLabyrinth(static_cast<TriggerSides>(r.side));
    }
    walkInto(*maelstrom_);
    EXPECT_EQ(deathSounds(), 1);
    runFor(2.6);
    const engine::Transform& point = pointOf(kBoatPoints[static_cast<std::size_t>(c.respawn)]);
    EXPECT_TRUE(boatAt(point));
    EXPECT_NEAR(headingMatch(boat().transform(), point.forward()), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sides, MaelstromRespawnTest,
                         ::testing::Values(MaelstromCase{"NothingRecorded", {}, 0},
                                           MaelstromCase{"VolumeA", {{true, 0}}, 0},
                                           MaelstromCase{"VolumeB", {{true, 1}}, 1},
                                           MaelstromCase{"VolumeC", {{true, 2}}, 2},
                                           MaelstromCase{"VolumeD", {{true, 3}}, 3},
                                           MaelstromCase{"LabyrinthHookOverwritesAVolume", {{true, 2}, {false, 1}}, 1},
                                           MaelstromCase{"SideOutsideTheFourFallsBackToA", {{true, 2}, {false, 7}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Control returns at frame 150, but the guard against a second fall lasts until 151. Entries at
// 149 and 150 must change neither control, sound nor shake, while the one at 151 starts a full new
// sequence.
TEST_F(FallsTest, MaelstromIgnoresEntriesUntilOneFrameAfterControlIsBack) {
    boat().SetIsControllingRubberBoat(true);
    fallInMaelstrom();
    // Taken after the first fall, so its own shake is included and an ignored entry must leave the
    // number as it is.
    const std::size_t shakes = impulses();
    step(149);
    fallInMaelstrom();
    EXPECT_FALSE(boat().isControllingRubberBoat);
    step();
    ASSERT_TRUE(boat().isControllingRubberBoat) << "control is back";
    fallInMaelstrom();
    EXPECT_TRUE(boat().isControllingRubberBoat);
    EXPECT_EQ(deathSounds(), 1);
    EXPECT_EQ(impulses(), shakes);

    step();
    fallInMaelstrom();
    EXPECT_EQ(deathSounds(), 2);
    EXPECT_FALSE(boat().isControllingRubberBoat);
}

// The integers are frames counted from the start call. For the maelstrom, the fade begins at 30,
// is opaque near 30 + 0.4 * 60 = 54, the boat moves at 120 and control returns at 150.
struct BoatSequenceCase {
    const char* name;
    std::function<void(FallsTest&)> start;
    int controlOff;
    int fadeToBlack;
    float fadeSeconds;
    int teleport;  // the boat's own teleport takes one frame more
    int controlBack;
};

class BoatSequenceTest : public FallsTest, public ::testing::WithParamInterface<BoatSequenceCase> {};

TEST_P(BoatSequenceTest, RunsItsStepsOnExactFrames) {
    const BoatSequenceCase& c = GetParam();
    director().SetTriggerSide_CoralLabyrinth(TriggerSides::TriggerSideB);
    const engine::Transform& point = pointOf(&GameManager::Respawn_SideB);
    // Control is switched on first, as the test could not see it being taken away otherwise.
    boat().SetIsControllingRubberBoat(true);
    const std::size_t shakesBefore = impulses();
    c.start(*this);

    int off = -1, black = -1, opaque = -1, arrived = -1, back = -1, hidden = -1;
    for (int frame = 0; frame <= c.controlBack + 90; ++frame) {
        // Keeps the first frame at which a condition holds; later changes do not overwrite it.
        const auto first = [frame](int& seen, bool now) {
            if (seen < 0 && now) seen = frame;
        };
        first(off, !boat().isControllingRubberBoat && deathSounds() == 1 && impulses() == shakesBefore + 1);
        first(black, overlay().activeSelf());
        first(opaque, overlayOpacity() > 0.999f);
        first(arrived, boatAt(point));
        // Control is on and the overlay is off at the start as well, so both searches wait for the
        // step before them: control must have gone, then come back.
        first(back, off >= 0 && boat().isControllingRubberBoat);
        first(hidden, back >= 0 && !overlay().activeSelf());
        step();
    }
    EXPECT_EQ(off, c.controlOff);
    EXPECT_EQ(black, c.fadeToBlack);
    EXPECT_NEAR(opaque, c.fadeToBlack + c.fadeSeconds * 60, 1);
    EXPECT_GE(arrived, c.teleport);
    EXPECT_LE(arrived, c.teleport + 1);
    EXPECT_EQ(back, c.controlBack);
    EXPECT_NEAR(hidden, c.controlBack + 61, 1) << "clears over 1 s";
    // The count taken before the start is also the index of the first impulse fired after it; at()
    // throws if there is none.
    const engine::ImpulseSource::Fired& shake = engine_.impulses().fired().at(shakesBefore);
    EXPECT_EQ(shake.source, CamFXManager::instance->ImpulseSource_LongShake.get());
    EXPECT_FLOAT_EQ(shake.force, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Sequences, BoatSequenceTest,
                         ::testing::Values(BoatSequenceCase{"Maelstrom", [](FallsTest& t) { t.fallInMaelstrom(); }, 0,
                                                            30, 0.4f, 120, 150},
                                           BoatSequenceCase{"LabyrinthExit", [](FallsTest& t) { t.exitLabyrinth(); }, 1,
                                                            37, 1.0f, 157, 217}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the maelstrom, the exit turns the boat against the point's forward: side D's yaw of 300
// becomes 120. Each run lasts 240 frames, beyond the return of control at 217, so a second death
// sound can come only from a new sequence.
TEST_F(FallsTest, LabyrinthExitFacesAwayFromItsPointAndRunsOncePerGreenPress) {
    director().SetTriggerSide_CoralLabyrinth(TriggerSides::TriggerSideD);
    const engine::Transform& point = pointOf(&GameManager::Respawn_SideD);
    director().ActivationButton(Button_Color::Green);
    boardBoat();
    runFor(4.0);
    EXPECT_TRUE(boatAt(point));
    EXPECT_NEAR(headingMatch(boat().transform(), -point.forward()), 1.0f, 1e-3f);
    EXPECT_TRUE(boat().isControllingRubberBoat);

    boardBoat();
    runFor(4.0);
    EXPECT_EQ(deathSounds(), 1) << "a later boarding is no exit";

    director().ActivationButton(Button_Color::Green);
    boardBoat();
    runFor(4.0);
    EXPECT_EQ(deathSounds(), 2);
}

// ---------------------------------------------------------------- pause

struct PauseCase {
    const char* name;
    std::function<void(FallsTest&)> start;
    float pauseAfter;  // seconds into the sequence, its fade to black under way
    std::function<bool(FallsTest&)> respawned;
    // Teleport time minus the time already played: 162 frames are 2.7 s, and 2.7 - 0.3 gives 2.4
    // for the hole; 120 frames are 2.0 s, and 2.0 - 0.6 gives 1.4 for the maelstrom.
    float respawnsAfterResume;
};

class PauseTest : public FallsTest, public ::testing::WithParamInterface<PauseCase> {};

// Stops game time in the middle of the fade. The overlay must still become opaque, while the
// respawn, which waits on game time, must not happen during the three seconds.
TEST_P(PauseTest, GameTimeWaitsHoldWhileTheFadeFinishes) {
    const PauseCase& c = GetParam();
    c.start(*this);
    runFor(c.pauseAfter);
    engine_.setTimeScale(0.0f);
    runFor(3.0);
    EXPECT_GT(overlayOpacity(), 0.999f) << "the fade runs on real time";
    EXPECT_FALSE(c.respawned(*this));
    engine_.setTimeScale(1.0f);
    // Checks 0.1 s before and 0.1 s after the expected moment, so a sequence that counted the
    // pause or began again from the start would fail.
    runFor(c.respawnsAfterResume - 0.1f);
    EXPECT_FALSE(c.respawned(*this)) << "the sequence resumes where it stopped";
    runFor(0.2);
    EXPECT_TRUE(c.respawned(*this));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PauseTest,
    ::testing::Values(PauseCase{"Hole", [](FallsTest& t) { t.fallInHole(2); }, 0.3f,
                                [](FallsTest& t) { return t.playerAt(t.holePoints_[2]->transform()); }, 2.4f},
                      PauseCase{"Maelstrom", [](FallsTest& t) { t.fallInMaelstrom(); }, 0.6f,
                                [](FallsTest& t) { return t.boatAt(t.pointOf(&GameManager::Respawn_SideA)); }, 1.4f},
                      PauseCase{"LabyrinthExit", [](FallsTest& t) { t.exitLabyrinth(); }, 0.7f,
                                [](FallsTest& t) { return t.boatAt(t.pointOf(&GameManager::Respawn_SideA)); }, 1.95f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
