/*
 * Follows the monster through its end-area appearance on exact frames: it rises, roars, dives,
 * swims towards the boat and sinks again. MonsterTest builds the game scene with camera effects
 * and a fully wired MonsterManager; appear places the boat, notes the current frame in entry_ and
 * starts the sequence, so later frame numbers are relative to that call. Tests then step on and
 * read the root's transform, the animators, the camera impulses and the one-shot sounds. The long
 * shake serves as the sign of a disappearance, but the dive fires one too, so counts must be taken
 * relative to an earlier one.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cam_fx_manager.h"
#include "core/monster_manager.h"
#include "engine/base/log.h"
#include "engine/render/camera_effects.h"
#include "engine/render/virtual_camera.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

// Frames after the appearance begins: 2 s, 4 s, 1.2 s, 2 s, then 1.5 s of descent.
constexpr int kRoarAndCrawl = 120;
// At 60 frames a second, the 4 s after the roar add 240 to 120. The splash follows 1.2 s or 72
// frames later, at 432, and the swim 120 frames after that, at 552.
constexpr int kDive = 360;
constexpr int kDiveSplash = 432;
constexpr int kSwimStart = 552;
constexpr int kDescended = kSwimStart + 90;

constexpr glm::vec3 kSpawn{0.0f, 2.5f, 200.0f};  // risen 5 m below it, the monster is at swimming height

// The yaw is in degrees about the vertical axis; pitch and roll stay zero.
engine::GameObject& addMarker(engine::Scene& s, const char* name, glm::vec3 position, float yaw) {
    engine::GameObject& marker = s.createObject(name);
    marker.transform().setPosition(position);
    marker.transform().setEulerAngles({0.0f, yaw, 0.0f});
    return marker;
}

// The clip takes the object's name, and its length is in seconds, which decides how many frames
// the source goes on playing.
engine::AudioSource& addSource(engine::Scene& s, const char* name, float clipLength, bool loop) {
    auto& source = s.createObject(name).addComponent<engine::AudioSource>();
    source.clip = engine::makeClip(name, clipLength);
    source.loop = loop;
    return source;
}

engine::Renderer& addSkinnedMesh(engine::Scene& s, const char* name, engine::GameObject& parent) {
    auto& renderer = s.createObject(name, &parent).addComponent<engine::Renderer>();
    renderer.skinned = true;
    return renderer;
}

// Both impulse sources sit on one object, so they can be told apart only by comparing the
// component itself, as longShakes does.
void addCameraEffects(engine::Scene& s) {
    engine::GameObject& camera = s.createObject("PlayerVirtualCam");
    camera.addComponent<engine::VirtualCamera>();
    engine::GameObject& fx = s.createObject("CamFXManager");
    auto& manager = fx.addComponent<CamFXManager>();
    manager.PlayerVirtualCam = &camera;
    manager.ImpulseSource_ShortShake = &fx.addComponent<engine::ImpulseSource>();
    manager.ImpulseSource_LongShake = &fx.addComponent<engine::ImpulseSource>();
}

void addMonster(engine::Scene& s) {
    // Placed at a height other than the hidden one, so the first-frame test can see that the
    // start-up really moves it.
    engine::GameObject& root = addMarker(s, "Parent_Monster", {30.0f, 4.0f, 250.0f}, 0.0f);
    auto& m = s.createObject("MonsterManager").addComponent<MonsterManager>();
    m.Parent_Monster = &root;
    m.Animator_Monster = &root.addComponent<engine::Animator>();
    engine::Renderer& body = addSkinnedMesh(s, "Body", root);
    // There are two animators: the root's takes the Dive trigger, and the one on the body mesh
    // takes RoarAndCrawl.
    m.Animator_Monster_Mesh = &body.gameObject().addComponent<engine::Animator>();
    m.List_SkinnedMeshRenderers = {&body, &addSkinnedMesh(s, "Tail", root)};
    m.Spawn_Monster_Appear_Far_EndArea1 = &addMarker(s, "Spawn_EndArea1", kSpawn, 90.0f);
    // Position and yaw both differ from the root's own, so a move that forgot the rotation would
    // be noticed.
    m.Spawn_Monster_Appear_Far2 = &addMarker(s, "Spawn_Far2", {-100.0f, -30.0f, 50.0f}, 45.0f);
    m.Event_Monster_Audio_RoarOnly = &s.createObject("Event_Monster_Audio_RoarOnly");
    m.Event_Monster_Far_EndArea = &s.createObject("Event_Monster_Far_EndArea");
    // Does not loop, because the far roar's zone is disarmed when this source falls silent; its 4
    // s last about 240 frames.
    m.AudioSource_Monster_Far_Roar = &addSource(s, "FarRoar", 4.0f, false);
    m.AudioSource_Monster_Far_Roar_EndArea = &addSource(s, "EndAreaRoars", 1.0f, false);
    m.AudioSource_Monster_Swimming_Loop = &addSource(s, "SwimmingLoop", 8.0f, true);
    m.Audio_Monster_Roar1 = engine::makeClip("Roar1", 3.0f);
    m.Audio_Monster_Roar2 = engine::makeClip("Roar2", 3.0f);
    m.Audio_Monster_Roar3 = engine::makeClip("Roar3", 3.0f);
    m.Audio_Dive1 = engine::makeClip("Dive1", 2.0f);
}

struct OneShot {
    std::string clip;
    int frame;
    float volumeScale;
    // Compares the volume exactly, so expected values have to be the very numbers that the code
    // passes.
    friend bool operator==(const OneShot&, const OneShot&) = default;
};

void PrintTo(const OneShot& s, std::ostream* os) { *os << s.clip << "@" << s.frame << "x" << s.volumeScale; }

class MonsterTest : public EngineTest {
protected:
    // Opens the level and runs its first frame.
    void SetUp() override {
        scenes::registerGame(engine_);
        engine_.scenes().add("Level", [](engine::Scene& s) {
            scenes::buildGame(s);
            addCameraEffects(s);
            addMonster(s);
        });
        engine_.start("Level");
        // A single frame is enough to hide the monster and disarm its zones; the player and the
        // boat need the further frames that appear steps.
        step();
    }

    // Lets the start-up place the player and the boat, puts the boat at
    // `boat`, and starts the end-area appearance.
    void appear(glm::vec3 boat) {
        step(2);
        RubberBoatController::instance->transform().setPosition(boat);
        // Noted just before the call, so whatever the call does at once counts as frame 0, such as
        // the first roar.
        entry_ = engine_.frameCount();
        monster().OnEnterTrigger_Monster_Appear_Far_EndArea();
    }
    int sinceEntry() const { return engine_.frameCount() - entry_; }
    // Does nothing when the frame has already passed, so it can be called with a target that lies
    // behind.
    void stepTo(int frame) {
        while (sinceEntry() < frame) step();
    }

    MonsterManager& monster() { return *MonsterManager::instance; }
    engine::Transform& root() { return monster().Parent_Monster->transform(); }
    engine::AudioSource& swimLoop() { return *monster().AudioSource_Monster_Swimming_Loop; }
    // Not the opposite of hidden: with one mesh on and another off, both return false, so a
    // half-shown monster fails either check.
    bool visible() {
        for (const auto& r : monster().List_SkinnedMeshRenderers)
            if (!r->enabled()) return false;
        return true;
    }
    bool hidden() {
        for (const auto& r : monster().List_SkinnedMeshRenderers)
            if (r->enabled()) return false;
        return true;
    }
    // Counts full-strength impulses of the long source since the engine started recording them. A
    // complete appearance gives two, one from the dive's splash and one from the disappearance.
    int longShakes() {
        int count = 0;
        for (const auto& f : engine_.impulses().fired())
            if (f.source == CamFXManager::instance->ImpulseSource_LongShake.get() && f.force == 1.0f) ++count;
        return count;
    }
    // End-area one-shots played since the appearance began, by frame after it.
    std::vector<OneShot> oneShots() {
        std::vector<OneShot> played;
        for (const auto& s : monster().AudioSource_Monster_Far_Roar_EndArea->oneShots())
            played.push_back({s.clip->name, s.frame - entry_, s.volumeScale});
        return played;
    }
    // Steps until the disappearance's shake and returns its frame, or -1.
    int stepUntilDisappearing(int limit, const std::function<void()>& eachFrame = {}) {
        // The dive's shake would count as well, so callers first step past the splash at 432. The
        // callback runs before the shake is tested and therefore also sees the frame of the
        // disappearance.
        const int before = longShakes();
        while (sinceEntry() < limit) {
            step();
            if (eachFrame) eachFrame();
            if (longShakes() > before) return sinceEntry();
        }
        return -1;
    }

    int entry_ = 0;
};

TEST_F(MonsterTest, IsHiddenAtTheFirstFrameWhereverTheScenePutItAndItsEventsAreDisarmed) {
    // Only the height changes, to -50; x and z stay as the scene set them.
    EXPECT_EQ(root().position(), glm::vec3(30.0f, -50.0f, 250.0f));
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(monster().Event_Monster_Audio_RoarOnly->activeSelf());
    EXPECT_FALSE(monster().Event_Monster_Far_EndArea->activeSelf());
}

TEST_F(MonsterTest, ButtonsArmTheFarRoarAndTheEndAreaEvents) {
    monster().ActivateTriggerEvent_Monster_Audio_Roar();
    EXPECT_TRUE(monster().Event_Monster_Audio_RoarOnly->activeSelf());
    // This text is written by the end-area call although it names another method, so the far roar
    // must not produce it.
    EXPECT_FALSE(engine::Log::contains("ActivateTriggerEvent_Monster_Appear_Far1()"));
    monster().ActivateTriggerEvent_Monster_Appear_Far_EndArea();
    EXPECT_TRUE(monster().Event_Monster_Far_EndArea->activeSelf());
    EXPECT_TRUE(engine::Log::contains("ActivateTriggerEvent_Monster_Appear_Far1()"));
}

TEST_F(MonsterTest, FarRoarDisarmsItsZoneInTheFirstSilentFrameUntilArmedAgain) {
    engine::AudioSource& roar = *monster().AudioSource_Monster_Far_Roar;
    engine::GameObject& zone = *monster().Event_Monster_Audio_RoarOnly;
    monster().ActivateTriggerEvent_Monster_Audio_Roar();
    monster().OnEnterTrigger_Monster_Audio_Roar();
    ASSERT_TRUE(roar.isPlaying());
    // The cap of 600 frames lets a roar that does not end fail the assertion below instead of
    // hanging the test.
    for (int frame = 0; roar.isPlaying() && frame < 600; ++frame) {
        EXPECT_TRUE(zone.activeSelf());
        step();
    }
    ASSERT_FALSE(roar.isPlaying());
    EXPECT_TRUE(zone.activeSelf()) << "the roar sounded to the end of this frame";
    // The silence is noticed one frame late: the frame in which the sound ran out still found it
    // playing.
    step();
    EXPECT_FALSE(zone.activeSelf());
    step(120);
    EXPECT_FALSE(zone.activeSelf());
    monster().ActivateTriggerEvent_Monster_Audio_Roar();
    EXPECT_TRUE(zone.activeSelf());
}

TEST_F(MonsterTest, SecondFarSpawnMovesTheHiddenMonsterWithoutShowingIt) {
    monster().OnEnterTrigger_Monster_Appear_Far2();
    const engine::Transform& spawn = monster().Spawn_Monster_Appear_Far2->transform();
    EXPECT_EQ(root().position(), spawn.position());
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(root().rotation(), spawn.rotation())), 1.0f, 1e-6f);
    EXPECT_TRUE(hidden());
}

TEST_F(MonsterTest, AppearanceRisesRoarsDivesAndSetsOffOnExactFrames) {
    // Higher than kSpawn so that there is a descent to see: the monster starts at 10 - 20 = -10,
    // rises to 5 and later sinks 7.5 m to -2.5. From kSpawn it would already be at swimming height
    // after the rise.
    const glm::vec3 spawn{0.0f, 10.0f, 200.0f};
    monster().Spawn_Monster_Appear_Far_EndArea1->transform().setPosition(spawn);
    // Off the z axis, so the heading checked at the end has a sideways part that a swim straight
    // ahead would miss.
    const glm::vec3 boat{20.0f, 0.3f, 0.0f};
    appear(boat);
    EXPECT_EQ(root().position(), spawn - glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_NEAR(root().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(visible());

    struct Milestone {
        const char* what;
        std::function<bool()> reached;
        int expected;
        // Stays at -1 until the condition first holds; later frames do not overwrite it.
        int seen = -1;
    };
    // Conditions are tested from frame 0 on. The swimming-height one waits for the swim to start,
    // because the rise from -10 to 5 passes -2.5 as well. The sound starts at 552 and reaches its
    // full volume of 0.5 three seconds later, at 732.
    std::vector<Milestone> milestones = {
        {"risen 15 m", [&] { return glm::distance(root().position(), spawn - glm::vec3(0, 5, 0)) < 1e-4f; }, 120},
        {"roar and crawl", [&] { return monster().Animator_Monster_Mesh->isTriggerSet("RoarAndCrawl"); },
         kRoarAndCrawl},
        {"dive", [&] { return monster().Animator_Monster->isTriggerSet("Dive"); }, kDive},
        {"long shake", [&] { return longShakes() == 1; }, kDiveSplash},
        {"swimming sound", [&] { return swimLoop().isPlaying(); }, kSwimStart},
        {"swimming height", [&] { return sinceEntry() >= kSwimStart && root().position().y == -2.5f; }, kDescended},
        {"swimming sound at full", [&] { return swimLoop().volume() == 0.5f; }, kSwimStart + 180},
    };
    for (;;) {
        for (auto& m : milestones)
            if (m.seen < 0 && m.reached()) m.seen = sinceEntry();
        // Leaves at 752, after the last milestone is due, and only once the conditions have been
        // tested for that frame.
        if (sinceEntry() == kSwimStart + 200) break;
        if (sinceEntry() == 90) {
            // Halfway through the rise the monster has to face the player, although it spawned
            // with a yaw of 90. The height difference is dropped because it turns on the level
            // only.
            const glm::vec3 toPlayer = PlayerManager::instance->transform().position() - root().position();
            EXPECT_NEAR(glm::dot(root().forward(), glm::normalize(glm::vec3(toPlayer.x, 0, toPlayer.z))), 1.0f, 1e-4f);
        }
        step();
    }
    for (const auto& m : milestones) EXPECT_EQ(m.seen, m.expected) << m.what;
    const std::vector<OneShot> expected = {
        {"Roar1", 0, 1.0f}, {"Roar2", kRoarAndCrawl, 1.0f}, {"Dive1", kDiveSplash, 1.0f}, {"Roar3", kSwimStart, 1.0f}};
    EXPECT_EQ(oneShots(), expected);
    // Swimming at its height towards where the boat was.
    const glm::vec3 heading = glm::normalize(glm::vec3(boat.x, -2.5f, boat.z) - glm::vec3(spawn.x, -2.5f, spawn.z));
    const glm::vec3 travelled = root().position() - glm::vec3(spawn.x, -2.5f, spawn.z);
    // Ensures that there is real movement before it is normalised; a tiny offset would give a
    // meaningless direction.
    EXPECT_GT(glm::length(travelled), 1.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(travelled), heading), 1.0f, 1e-4f);
}

struct ReachCase {
    const char* name;
    float boatDistance;  // from the risen monster, along the level
    bool atOnce;         // disappears at the swim's start, before descending or swimming
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ReachTest : public MonsterTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, ATargetWithinFortyMetresAtTheSwimsStartSetsOffTheDisappearanceThere) {
    const ReachCase& c = GetParam();
    // The boat lies level with the spawn, 5 m above the swimming height. Counting that difference
    // would make the 40 m case about 40.3 m and push it out of reach, so the case also shows that
    // height is ignored.
    appear(kSpawn - glm::vec3(0.0f, 0.0f, c.boatDistance));
    // Stops one frame short, so that a shake in the very frame of the swim's start is still
    // caught, while the dive's shake is already counted.
    stepTo(kSwimStart - 1);
    const int disappearing = stepUntilDisappearing(kSwimStart + 3000);
    if (!c.atOnce) {
        EXPECT_GT(disappearing, kDescended);
        return;
    }
    EXPECT_EQ(disappearing, kSwimStart);
    // After 300 frames the monster is still sinking; its root is switched off only 330 frames
    // after the disappearance began.
    step(300);
    EXPECT_EQ(glm::vec2(root().position().x, root().position().z), glm::vec2(kSpawn.x, kSpawn.z))
        << "a monster sinking before its swim sinks where it is";
    EXPECT_LT(root().position().y, -2.5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, ReachTest,
                         ::testing::Values(ReachCase{"Near", 10.0f, true}, ReachCase{"ExactlyFortyMetres", 40.0f, true},
                                           ReachCase{"JustBeyond", 40.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoatMoveCase {
    const char* name;
    glm::vec3 movedTo;  // where the boat goes right after the target is taken
};

void PrintTo(const BoatMoveCase& c, std::ostream* os) { *os << c.name; }

class TargetTest : public MonsterTest, public ::testing::WithParamInterface<BoatMoveCase> {};

TEST_P(TargetTest, DistanceIsMeasuredAgainstWhereTheBoatWasWhenTheSwimBegan) {
    // 100 m from the spawn, so the monster has to swim about 60 m before it comes within reach.
    const glm::vec3 boat{0.0f, 0.0f, 100.0f};
    appear(boat);
    stepTo(kSwimStart);
    // The target was taken in the frame just stepped, so this move must change nothing. At z = 190
    // the boat is 10 m from the monster and would end the swim at once if its current position
    // counted.
    RubberBoatController::instance->transform().setPosition(GetParam().movedTo);
    const glm::vec3 target{boat.x, -2.5f, boat.z};
    int firstWithin = -1;
    const int disappearing = stepUntilDisappearing(kSwimStart + 3600, [&] {
        if (firstWithin < 0 && glm::distance(root().position(), target) <= 40.0f) firstWithin = sinceEntry();
    });
    // Also fails when the swim never came within 40 m, since firstWithin is then still -1.
    ASSERT_GT(firstWithin, kDescended);
    EXPECT_EQ(disappearing, firstWithin + 1) << "tested in the frame after the swim came within 40 m";

    monster().OnEnterTrigger_MonsterReached_Player();
    // 400 frames outlast the 330 that the sinking takes, so the root must be off by then. The two
    // shakes are the dive's and the disappearance's.
    step(400);
    EXPECT_EQ(longShakes(), 2) << "a contact after the distance test starts nothing";
    EXPECT_FALSE(monster().Parent_Monster->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(BoatAfterTheTarget, TargetTest,
                         ::testing::Values(BoatMoveCase{"Stays", {0.0f, 0.0f, 100.0f}},
                                           BoatMoveCase{"PaddlesAway", {0.0f, 0.0f, -300.0f}},
                                           BoatMoveCase{"ComesClose", {0.0f, 0.0f, 190.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContactCase {
    const char* name;
    int at;         // frames after the appearance began
    bool swimming;  // the swimming sound plays at the contact
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactTest : public MonsterTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, ContactSinksTheMonsterOnceAndEndsTheAppearanceAndItsSound) {
    const ContactCase& c = GetParam();
    // 600 m from the spawn, far enough that the distance test does not end the swim before the
    // contact at frame 1152.
    appear({0.0f, 0.0f, -400.0f});
    stepTo(c.at);
    ASSERT_EQ(swimLoop().isPlaying(), c.swimming);
    // Zero for the early contact and one for the late contact, which comes after the dive, so the
    // checks below count from here.
    const int shakesBefore = longShakes();
    const std::size_t oneShotsBefore = oneShots().size();
    const float heightAtContact = root().position().y;

    monster().OnEnterTrigger_MonsterReached_Player();
    EXPECT_EQ(longShakes(), shakesBefore + 1);
    stepTo(c.at + 10);
    // A second contact while the monster sinks must not restart anything: neither another shake
    // nor another roar may follow.
    monster().OnEnterTrigger_MonsterReached_Player();

    int soundAfterFade = 0;
    while (sinceEntry() < c.at + 329) {
        step();
        // The fade-out takes three seconds: the sound is still on in frame 179 after the contact
        // and off from frame 180.
        if (sinceEntry() == c.at + 179) {
            EXPECT_EQ(swimLoop().isPlaying(), c.swimming);
        }
        if (sinceEntry() >= c.at + 180 && swimLoop().isPlaying()) ++soundAfterFade;
    }
    EXPECT_EQ(soundAfterFade, 0) << "frames of swimming sound after its fade-out";
    EXPECT_TRUE(monster().Parent_Monster->activeSelf());
    // The sinking ends in frame 330, 5.5 s after the contact; one frame earlier the root was still
    // active.
    step();
    EXPECT_FALSE(monster().Parent_Monster->activeSelf());
    EXPECT_LT(root().position().y, heightAtContact);
    // Covers the interrupted appearance too: a routine left running could still play its dive or
    // start the swimming sound.
    EXPECT_EQ(engine_.routines().runningCount(monster()), 0);

    // Takes the early contact past the frames where the dive, the splash and the swim would have
    // come. For the late one, frame 952 is long past and this returns at once.
    stepTo(kSwimStart + 400);
    EXPECT_FALSE(swimLoop().isPlaying());
    EXPECT_EQ(longShakes(), shakesBefore + 1);
    const std::vector<OneShot> played = oneShots();
    const std::vector<OneShot> afterContact(played.begin() + static_cast<std::ptrdiff_t>(oneShotsBefore), played.end());
    // The sinking roar comes half a second after the contact at volume 0.75, unlike the Roar3 at
    // full volume that opens the swim.
    EXPECT_EQ(afterContact, (std::vector<OneShot>{{"Roar3", c.at + 30, 0.75f}}));
    // The trigger stays set once fired, so it is expected for the contact at 1152 and must be
    // absent for the one at 180, before the dive at 360.
    EXPECT_EQ(monster().Animator_Monster->isTriggerSet("Dive"), c.at > kDive);
}

// Frame 180 lies between the second roar at 120 and the dive at 360, so that contact has to cancel
// the rest of the sequence.
INSTANTIATE_TEST_SUITE_P(Moments, ContactTest,
                         ::testing::Values(ContactCase{"WhileRising", 180, false},
                                           ContactCase{"WhileSwimming", kSwimStart + 600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
