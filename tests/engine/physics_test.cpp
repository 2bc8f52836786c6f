/*
 * Runs small scenes through the physics and checks rays, trigger volumes, body movement, resting
 * contacts and repeatability. A test builds its scene in a lambda, advances by fixed steps, and
 * then reads distances, transforms, velocities or the lines that Heard components wrote to the
 * fixture's list. The order of those lines is part of the result, so the order in which a builder
 * creates its objects matters. Expected numbers follow from the sizes given in each scene, a step
 * of 0.02 s and a gravity of 9.81.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using Lines = std::vector<std::string>;

// Fifty of these make a second. The expectations are computed from this value, so it has to agree
// with the step the engine uses.
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

// The size is the full edge length: a 1 m box reaches 0.5 m from its centre. The reference
// returned lets a caller change the box further.
engine::BoxCollider& addBox(GameObject& object, glm::vec3 size) {
    auto& box = object.addComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

// The position is local. Without a parent it is the world position as well; with one it is an
// offset from that parent.
GameObject& boxObject(Scene& s, const std::string& name, glm::vec3 at, glm::vec3 size, GameObject* parent = nullptr) {
    GameObject& object = s.createObject(name, parent);
    object.transform().setLocalPosition(at);
    addBox(object, size);
    return object;
}

// A 10 m square floor at y = 0 seen from above: counter-clockwise from there.
void addFloorMesh(GameObject& object) {
    auto& mesh = object.addComponent<engine::MeshCollider>();
    // The order of the indices decides which side of the floor is solid to rays: from above they
    // hit it, from below they pass through.
    mesh.vertices = {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
}

// Writes what its object hears as "<object> <moment> <other collider's object>".
class Heard : public engine::Component {
public:
    // Several components write into one list, in the order they are called. The list belongs to
    // the caller and must outlive them.
    explicit Heard(Lines& out) : out_(&out) {}
    // Keeps the whole collisions, since the text lines carry neither normals nor speeds.
    std::vector<engine::Collision> collisions;

protected:
    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }
    void onCollision(const engine::Collision& collision) override {
        collisions.push_back(collision);
        note("collision", *collision.collider);
    }

private:
    void note(const char* moment, const engine::Collider& other) {
        // The object that hears comes first, so "rock enter sensor" was written by the rock's
        // component.
        out_->push_back(gameObject().name() + " " + moment + " " + other.gameObject().name());
    }
    Lines* out_;
};

// Runs a callback in each physics step, before the simulation.
class EachStep : public engine::Component {
public:
    // The callback usually captures local variables of a test by reference, so those must live as
    // long as steps are run.
    explicit EachStep(std::function<void()> call) : call_(std::move(call)) {}

protected:
    void everyPhysicsStep() override { call_(); }

private:
    std::function<void()> call_;
};

class PhysicsTest : public EngineTest {
protected:
    // The builder runs inside this call, so pointers it fills in can be used as soon as load
    // returns.
    void load(const std::function<void(Scene&)>& build) { loadScene("S", build); }

    void physicsSteps(int count) {
        for (int i = 0; i < count; ++i) physicsStep();
    }

    // Tests clear this between phases, so that a later comparison shows just what the latest steps
    // added.
    Lines heard_;
};

// ---------------------------------------------------------------- rays

struct RayCase {
    // Also becomes part of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    // May be infinite.
    float maxDistance;
    engine::LayerMask mask;
    engine::QueryTriggers triggers;
    // The engine-wide switch, which counts when triggers is UseGlobal and is overridden by Ignore
    // and Collide.
    bool globalHitsTriggers;
    const char* expected;  // the hit object's name, or null for no hit
    // Measured in metres along the ray, whatever the length of the direction vector.
    float distance;
    glm::vec3 normal;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

constexpr int kCrateLayer = 8;

// Along +z from the origin: a trigger at 3, a crate on its own layer at 6, a
// wall at 10; a mesh floor 1 m below.
TEST_P(RaycastTest, HitsTheNearestColliderThatCounts) {
    // Half sizes give the near faces: the mist starts at 2.5, the crate at 5.5, and the wall, a 4
    // m box, at 8.
    load([](Scene& s) {
        boxObject(s, "mist", {0.0f, 0.0f, 3.0f}, glm::vec3(1.0f)).getComponent<engine::Collider>()->isTrigger = true;
        boxObject(s, "crate", {0.0f, 0.0f, 6.0f}, glm::vec3(1.0f)).setLayer(kCrateLayer);
        boxObject(s, "wall", {0.0f, 0.0f, 10.0f}, glm::vec3(4.0f));
        GameObject& floor = s.createObject("floor");
        floor.transform().setPosition({0.0f, -1.0f, 0.0f});
        addFloorMesh(floor);
    });
    const RayCase& c = GetParam();
    // Set in every case, so none depends on what an earlier one left behind.
    engine::Physics::setQueriesHitTriggers(c.globalHitsTriggers);
    engine::RaycastHit hit;
    const bool found = engine::Physics::raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
    if (c.expected == nullptr) {
        // The name is streamed only when the check fails, that is, when there was a hit to name.
        EXPECT_FALSE(found) << hit.gameObject().name();
        return;
    }
    // The lines below read the hit, which means something only if one was found.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The point must lie on the ray at the given distance. The direction is normalised here
    // because one case passes a vector of length 3.
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
}

using engine::QueryTriggers;
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr engine::LayerMask kAll = engine::kAllLayers;
// Every layer but the crate's, so that a ray passes through it to the wall.
constexpr engine::LayerMask kNoCrates = engine::kAllLayers & ~engine::layerBit(kCrateLayer);

// With a range of 5 the ray ends before the crate's face at 5.5. From z = 6.2, inside the crate,
// it skips the box it starts in and meets the wall after 8 - 6.2 = 1.8. From y = 4 it reaches the
// floor at -1 after 5 m; from y = -4 it meets the floor's back and goes on.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{
            "TriggersCountByDefault", {}, kForward, 100.0f, kAll, QueryTriggers::UseGlobal, true, "mist", 2.5f, kBack},
        RayCase{"TriggersIgnored", {}, kForward, 100.0f, kAll, QueryTriggers::Ignore, true, "crate", 5.5f, kBack},
        RayCase{"GlobalSwitchOff", {}, kForward, 100.0f, kAll, QueryTriggers::UseGlobal, false, "crate", 5.5f, kBack},
        RayCase{"CollideOverridesTheSwitch",
                {},
                kForward,
                100.0f,
                kAll,
                QueryTriggers::Collide,
                false,
                "mist",
                2.5f,
                kBack},
        RayCase{"LayerMaskedOut", {}, kForward, 100.0f, kNoCrates, QueryTriggers::Ignore, true, "wall", 8.0f, kBack},
        RayCase{"TooShort", {}, kForward, 5.0f, kAll, QueryTriggers::Ignore, true, nullptr, 0.0f, {}},
        RayCase{"EndlessAndUnnormalised",
                {},
                {0.0f, 0.0f, 3.0f},
                INFINITY,
                kAll,
                QueryTriggers::Ignore,
                true,
                "crate",
                5.5f,
                kBack},
        RayCase{"FromInsideTheCrate",
                {0.0f, 0.0f, 6.2f},
                kForward,
                100.0f,
                kAll,
                QueryTriggers::Ignore,
                true,
                "wall",
                1.8f,
                kBack},
        RayCase{
            "MeshFrontFace", {2.0f, 4.0f, 1.0f}, -kUp, 100.0f, kAll, QueryTriggers::Ignore, true, "floor", 5.0f, kUp},
        RayCase{
            "MeshBackFace", {2.0f, -4.0f, 1.0f}, kUp, 100.0f, kAll, QueryTriggers::Ignore, true, nullptr, 0.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchedOffOrInactiveCollidersAreNotHit) {
    GameObject* crate = nullptr;
    load([&](Scene& s) {
        crate = &boxObject(s, "crate", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
        boxObject(s, "wall", {0.0f, 0.0f, 10.0f}, glm::vec3(1.0f));
    });
    // Turns a miss into the text "none", so that each state can be checked by one name.
    const auto hitName = [] {
        engine::RaycastHit hit;
        return engine::Physics::raycast({}, kForward, 100.0f, hit) ? hit.gameObject().name() : std::string("none");
    };
    ASSERT_EQ(hitName(), "crate");
    // Switches off the collider alone; further down the whole object goes inactive. In both cases
    // the ray reaches the wall behind.
    crate->getComponent<engine::Collider>()->setEnabled(false);
    EXPECT_EQ(hitName(), "wall");
    crate->getComponent<engine::Collider>()->setEnabled(true);
    crate->setActive(false);
    EXPECT_EQ(hitName(), "wall");
    crate->setActive(true);
    EXPECT_EQ(hitName(), "crate");
    // The transform is the truth, at once.
    crate->transform().setPosition({0.0f, 3.0f, 5.0f});
    // Raised to y = 3 the crate spans 2.5 to 3.5, above the ray at 0. No step ran in between, so
    // the query itself takes up the new position.
    EXPECT_EQ(hitName(), "wall");
}

TEST_F(PhysicsTest, AColliderBeneathABodyIsHitAsItselfAndMovesWithTheBody) {
    GameObject* hull = nullptr;
    load([&](Scene& s) {
        GameObject& boat = s.createObject("boat");
        boat.transform().setPosition({0.0f, 0.0f, 5.0f});
        boat.addComponent<Rigidbody>().useGravity = false;
        // The hull's position is relative to the boat: 5 + 1 puts its centre at 6 and its near
        // face at 5.5.
        hull = &boxObject(s, "hull", {0.0f, 0.0f, 1.0f}, glm::vec3(1.0f), &boat);
        hull->setTag("Hull");
    });
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast({}, kForward, 100.0f, hit));
    // The hit names the child's collider, not the object that carries the body.
    EXPECT_EQ(hit.collider, hull->getComponent<engine::Collider>());
    EXPECT_EQ(hit.tag(), "Hull");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);

    hull->transform().parent()->gameObject().getComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 1.0f});
    // One metre per second over 50 steps of 0.02 s moves the boat, and the hull with it, by 1 m.
    physicsSteps(50);
    ASSERT_TRUE(engine::Physics::raycast({}, kForward, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsTest, AStaticColliderFollowsItsAncestorsAndANewParent) {
    GameObject* base = nullptr;
    GameObject* other = nullptr;
    load([&](Scene& s) {
        base = &s.createObject("base");
        GameObject& arm = s.createObject("arm", base);
        boxObject(s, "crate", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), &arm);
        other = &s.createObject("other");
        other->transform().setPosition({0.0f, 0.0f, 20.0f});
    });
    const auto distance = [] {
        engine::RaycastHit hit;
        // A miss gives -1, which none of the expected distances comes near.
        return engine::Physics::raycast({}, kForward, 100.0f, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);
    // The crate is two levels below base, so a change must reach it through the arm. Its near face
    // goes from 4.5 to 6.5.
    base->transform().setPosition({0.0f, 0.0f, 2.0f});
    EXPECT_NEAR(distance(), 6.5f, 1e-3f);
    engine::Transform& crate = base->transform().children()[0]->children()[0]->gameObject().transform();
    // With false the crate keeps its local position of 5 under the new parent at 20. Its centre
    // lands at 25 and its near face at 24.5.
    crate.setParent(&other->transform(), false);
    EXPECT_NEAR(distance(), 24.5f, 1e-3f);
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, ABodyFallingThroughAVolumeEntersStaysAndLeaves) {
    load([&](Scene& s) {
        GameObject& volume = boxObject(s, "volume", {0.0f, 3.0f, 0.0f}, glm::vec3(2.0f));
        volume.getComponent<engine::Collider>()->isTrigger = true;
        volume.addComponent<Heard>(heard_);
        GameObject& ball = s.createObject("ball");
        ball.transform().setPosition({0.0f, 6.0f, 0.0f});
        ball.addComponent<Rigidbody>();
        ball.addComponent<Heard>(heard_);
        GameObject& shell = s.createObject("shell", &ball);
        // The collider sits on a child without a Heard of its own, so the lines about the ball
        // come from the object that has the body.
        shell.addComponent<engine::SphereCollider>().radius = 0.25f;
    });
    // Falling 1.75 m to the volume's top and on through it, about 0.6 s then 0.3 s.
    // Each step's lines joined, and a run of alike steps kept once.
    Lines steps;
    // Sixty steps are 1.2 s, longer than the fall to the volume and out of it again.
    for (int i = 0; i < 60; ++i) {
        physicsStep();
        std::string lines;
        for (const auto& line : heard_) lines += (lines.empty() ? "" : ", ") + line;
        heard_.clear();
        // A stay line comes in every step inside the volume, and their number depends on timing.
        // Keeping one of each run leaves the three phases to compare.
        if (!lines.empty() && (steps.empty() || steps.back() != lines)) steps.push_back(lines);
    }
    // The body's own object hears of its child collider's contacts too.
    EXPECT_EQ(steps, (Lines{"volume enter shell, ball enter volume", "volume stay shell, ball stay volume",
                            "volume exit shell, ball exit volume"}));
}

TEST_F(PhysicsTest, AVolumeCarriedByABodyMeetsStaticColliders) {
    GameObject* carrier = nullptr;
    load([&](Scene& s) {
        // The rock has a collider and no body, which makes it static; the sensor moves with its
        // kinematic carrier.
        boxObject(s, "rock", {5.0f, 0.0f, 0.0f}, glm::vec3(1.0f)).addComponent<Heard>(heard_);
        carrier = &s.createObject("carrier");
        carrier->addComponent<Rigidbody>().setKinematic(true);
        GameObject& sensor = boxObject(s, "sensor", {}, glm::vec3(1.0f), carrier);
        sensor.getComponent<engine::Collider>()->isTrigger = true;
    });
    physicsStep();
    EXPECT_TRUE(heard_.empty());
    // The rock begins at x = 4.5 and the sensor, 0.5 m to each side, will reach 5, an overlap of
    // half a metre.
    carrier->getComponent<Rigidbody>()->movePosition({4.5f, 0.0f, 0.0f});
    // The move waits for the step.
    EXPECT_EQ(carrier->transform().position(), glm::vec3(0.0f));
    physicsStep();
    EXPECT_NEAR(carrier->transform().position().x, 4.5f, 1e-5f);
    // The rock isn't a trigger itself, yet it hears of the one that came to it.
    EXPECT_EQ(heard_, (Lines{"rock enter sensor"}));
}

// A volume turned 45 degrees and a rock off its face, near enough for their
// boxes to meet but apart: the "no" is decided anew after each change.
struct StillPairCase {
    const char* name;
    // Gets both objects, though each case changes one of them.
    std::function<void(GameObject& carrier, GameObject& rock)> change;
};

class StillPairTest : public PhysicsTest, public ::testing::WithParamInterface<StillPairCase> {};

TEST_P(StillPairTest, AChangeToEitherShapeIsSeenAfterSteps) {
    GameObject* carrier = nullptr;
    GameObject* rock = nullptr;
    load([&](Scene& s) {
        // The rock's near corner is at 0.8, 0.8, which is 1.13 m out along the diagonal. The
        // turned volume's face lies 1 m out, so a gap of 0.13 m remains. The boxes around them do
        // overlap, since the volume's corner reaches 1.41 m along x and z.
        rock = &boxObject(s, "rock", {1.3f, 0.0f, 1.3f}, glm::vec3(1.0f));
        rock->addComponent<Heard>(heard_);
        carrier = &s.createObject("carrier");
        carrier->transform().setLocalEulerAngles({0.0f, 45.0f, 0.0f});
        carrier->addComponent<Rigidbody>().setKinematic(true);
        boxObject(s, "sensor", {}, glm::vec3(2.0f), carrier).getComponent<engine::Collider>()->isTrigger = true;
    });
    // Several steps with nothing changing, so that the pair has already been found apart before
    // either shape is altered.
    physicsSteps(3);
    EXPECT_TRUE(heard_.empty());
    GetParam().change(*carrier, *rock);
    physicsSteps(2);
    // The first step after the change finds the pair, the second finds it still there.
    EXPECT_EQ(heard_, (Lines{"rock enter sensor", "rock stay sensor"}));
}

// A 1.6 m rock brings its corner to 0.5, 0.5, and so does moving it to 1, 1: 0.71 m out, within
// the face at 1 m. Unturned, the volume spans 1 m along x and z and covers the corner at 0.8, 0.8.
// Grown to 2.6 m, its face lies 1.3 m out, past the corner at 1.13 m.
INSTANTIATE_TEST_SUITE_P(Changes, StillPairTest,
                         ::testing::Values(StillPairCase{"RockGrows",
                                                         [](GameObject&, GameObject& rock) {
                                                             rock.getComponent<engine::BoxCollider>()->size =
                                                                 glm::vec3(1.6f);
                                                         }},
                                           StillPairCase{"RockMoves",
                                                         [](GameObject&, GameObject& rock) {
                                                             rock.transform().setLocalPosition({1.0f, 0.0f, 1.0f});
                                                         }},
                                           StillPairCase{"VolumeTurns",
                                                         [](GameObject& carrier, GameObject&) {
                                                             carrier.transform().setLocalEulerAngles(glm::vec3(0.0f));
                                                         }},
                                           StillPairCase{"VolumeGrows",
                                                         [](GameObject& carrier, GameObject&) {
                                                             GameObject& sensor =
                                                                 carrier.transform().children()[0]->gameObject();
                                                             sensor.getComponent<engine::BoxCollider>()->size =
                                                                 glm::vec3(2.6f);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A volume carried by a body that stands still keeps its pairs with level
// geometry only while that geometry stands still too.
class StillCarriedVolumeTest : public PhysicsTest {
protected:
    // A rock half inside a volume on a kinematic body, both past their first steps.
    GameObject& loadRockInStillCarriedVolume() {
        GameObject* rock = nullptr;
        load([&](Scene& s) {
            // The rock spans x from 0.3 to 1.3 and the volume ends at 0.5, so they overlap by 0.2
            // m.
            rock = &boxObject(s, "rock", {0.8f, 0.0f, 0.0f}, glm::vec3(1.0f));
            rock->addComponent<Heard>(heard_);
            GameObject& carrier = s.createObject("carrier");
            carrier.addComponent<Rigidbody>().setKinematic(true);
            boxObject(s, "sensor", {}, glm::vec3(1.0f), &carrier).getComponent<engine::Collider>()->isTrigger = true;
        });
        physicsSteps(2);
        EXPECT_EQ(heard_, (Lines{"rock enter sensor", "rock stay sensor"}));
        return *rock;
    }
};

TEST_F(StillCarriedVolumeTest, SeesRocksSwitchedComeAndGo) {
    GameObject* rock = &loadRockInStillCarriedVolume();
    heard_.clear();
    // Off for one step and on in the next. The list then holds a new enter and no exit: switching
    // a collider off drops its pair without a word to the rock.
    rock->getComponent<engine::Collider>()->setEnabled(false);
    physicsStep();
    rock->getComponent<engine::Collider>()->setEnabled(true);
    physicsStep();
    EXPECT_EQ(heard_, (Lines{"rock enter sensor"}));
    heard_.clear();
    engine_.destroy(*rock);
    physicsSteps(2);
    // Nothing further is heard of the destroyed rock, neither stay nor exit.
    EXPECT_TRUE(heard_.empty());
    GameObject& second = engine_.createObject("second");
    // On the other side of the volume, with the same overlap of 0.2 m. It is created while the
    // scene runs and must still be found by a volume that hasn't moved.
    second.transform().setPosition({-0.8f, 0.0f, 0.0f});
    addBox(second, glm::vec3(1.0f));
    second.addComponent<Heard>(heard_);
    physicsSteps(2);
    EXPECT_EQ(heard_, (Lines{"second enter sensor", "second stay sensor"}));
}

// The rock's switch to a trigger must count as a change of level geometry.
TEST_F(StillCarriedVolumeTest, LetsGoOfARockTurnedIntoATrigger) {
    GameObject* rock = &loadRockInStillCarriedVolume();
    heard_.clear();
    // The sensor is a trigger as well, and two triggers don't keep a pair, so the rock hears one
    // exit and then nothing.
    rock->getComponent<engine::Collider>()->isTrigger = true;
    physicsSteps(2);
    EXPECT_EQ(heard_, (Lines{"rock exit sensor"}));
}

TEST_F(PhysicsTest, AFloorMeshTurnedIntoATriggerUnderAStillCharacterReportsIt) {
    GameObject* floor = nullptr;
    load([&](Scene& s) {
        floor = &s.createObject("floor");
        addFloorMesh(*floor);
        floor->addComponent<Heard>(heard_);
        // The character stays at the origin, where its capsule crosses the floor's plane, and
        // nothing in this test moves it.
        s.createObject("mover").addComponent<engine::CharacterController>();
    });
    physicsStep();
    // A solid floor under a character gives neither trigger lines nor a collision line.
    EXPECT_TRUE(heard_.empty());
    floor->getComponent<engine::MeshCollider>()->isTrigger = true;
    physicsStep();
    // The enter comes from the change of the flag alone, as neither object has moved.
    EXPECT_EQ(heard_, (Lines{"floor enter mover"}));
}

// A carried 0.5 m sphere and a rock: a 1 m box, whose margin of 0.04 m rounds
// its corners and edges by as much, or an upright capsule 2 m tall of radius
// 0.5 m.
struct SphereCase {
    const char* name;
    // Where the carrier stands. The sphere is centred on it, and the rock is at the origin.
    glm::vec3 sensorAt;
    bool capsuleRock;
    // In degrees about the vertical axis; 45 turns an edge of the box towards the sphere.
    float rockYaw;
    bool meets;
};

class SphereAgainstRockTest : public PhysicsTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereAgainstRockTest, MeetsItsRoundedShape) {
    load([&](Scene& s) {
        GameObject& rock = s.createObject("rock");
        if (GetParam().capsuleRock)
            rock.addComponent<engine::CapsuleCollider>();
        else
            addBox(rock, glm::vec3(1.0f));
        rock.transform().setLocalEulerAngles({0.0f, GetParam().rockYaw, 0.0f});
        rock.addComponent<Heard>(heard_);
        GameObject& carrier = s.createObject("carrier");
        carrier.transform().setPosition(GetParam().sensorAt);
        carrier.addComponent<Rigidbody>().setKinematic(true);
        s.createObject("sensor", &carrier).addComponent<engine::SphereCollider>().isTrigger = true;
    });
    physicsStep();
    // Any line means the two met; which moment it names doesn't matter here.
    EXPECT_EQ(!heard_.empty(), GetParam().meets);
}

// Along the diagonal the rounded corner lies 0.837 m out, the sharp one 0.866 m.
constexpr float kDiagonal = 0.57735f;

// Contact begins where the sphere's 0.5 m meets the rock's extent. A face and the capsule's side
// lie 0.5 m out, so the limit is 1.0; the cap lies 1 m up, giving 1.5. A rounded corner gives
// 0.837 + 0.5 = 1.337, between 1.32 and 1.35, while a sharp one would reach 1.366. A turned edge
// lies 0.46 x 1.414 + 0.04 = 0.69 out, which puts 1.17 inside and 1.2 outside.
INSTANTIATE_TEST_SUITE_P(
    Places, SphereAgainstRockTest,
    ::testing::Values(SphereCase{"FaceJustIn", {0.98f, 0.0f, 0.0f}, false, 0.0f, true},
                      SphereCase{"FaceJustOut", {1.02f, 0.0f, 0.0f}, false, 0.0f, false},
                      SphereCase{"RoundedCornerJustIn", glm::vec3(1.32f * kDiagonal), false, 0.0f, true},
                      SphereCase{"WhereOnlyASharpCornerWouldReach", glm::vec3(1.35f * kDiagonal), false, 0.0f, false},
                      SphereCase{"TurnedEdgeJustIn", {1.17f, 0.0f, 0.0f}, false, 45.0f, true},
                      SphereCase{"TurnedEdgeJustOut", {1.2f, 0.0f, 0.0f}, false, 45.0f, false},
                      SphereCase{"CapsuleSideJustIn", {0.98f, 0.3f, 0.0f}, true, 0.0f, true},
                      SphereCase{"CapsuleSideJustOut", {1.02f, 0.3f, 0.0f}, true, 0.0f, false},
                      SphereCase{"CapsuleCapJustIn", {0.0f, 1.48f, 0.0f}, true, 0.0f, true},
                      SphereCase{"CapsuleCapJustOut", {0.0f, 1.52f, 0.0f}, true, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TheMatrixKeepsLayersApartAndPairsComeInRegistrationOrder) {
    constexpr int kGhostLayer = 9;
    GameObject* mover = nullptr;
    load([&](Scene& s) {
        // The three volumes share one place and overlap one another, but being triggers they write
        // no lines about each other.
        for (const char* name : {"first", "second", "ghostly"}) {
            GameObject& volume = boxObject(s, name, {}, glm::vec3(2.0f));
            volume.getComponent<engine::Collider>()->isTrigger = true;
            volume.addComponent<Heard>(heard_);
        }
        s.find("ghostly")->setLayer(kGhostLayer);
        mover = &s.createObject("mover");
        // Starts far from the volumes, so the first enter can't come before the matrix is set.
        mover->transform().setPosition({-10.0f, 0.0f, 0.0f});
        mover->addComponent<engine::CharacterController>();
    });
    // Holds for the pair of layers, so the ghostly volume ignores the mover while the others, on
    // the default layer, still meet it.
    engine::Physics::collisionMatrix().set(kGhostLayer, engine::kDefaultLayer, false);
    // Back to the origin, in the middle of all three volumes.
    mover->transform().setPosition({});
    physicsStep();
    EXPECT_EQ(heard_, (Lines{"first enter mover", "second enter mover"}));
    // Switching the matrix back takes effect in the next step.
    heard_.clear();
    engine::Physics::collisionMatrix().set(kGhostLayer, engine::kDefaultLayer, true);
    physicsStep();
    // The two older pairs go on with stay and the ghostly one begins with enter, each at its
    // volume's place in the order of registration.
    EXPECT_EQ(heard_, (Lines{"first stay mover", "second stay mover", "ghostly enter mover"}));
}

TEST_F(PhysicsTest, EachPairComesOnceByTriggerThenOtherWhateverMovesFirst) {
    GameObject* walker = nullptr;
    GameObject* crate = nullptr;
    load([&](Scene& s) {
        // The movers are registered before the volumes they will stand in.
        walker = &s.createObject("walker");
        // Walker and crate begin well outside the volumes and far from each other, so each pair is
        // new in the single step below.
        walker->transform().setPosition({-10.0f, 0.0f, 0.0f});
        walker->addComponent<engine::CharacterController>();
        crate = &boxObject(s, "crate", {-20.0f, 0.0f, 0.0f}, glm::vec3(0.5f));
        crate->addComponent<Rigidbody>().setKinematic(true);
        for (const char* name : {"first", "second"}) {
            GameObject& volume = boxObject(s, name, {}, glm::vec3(3.0f));
            volume.getComponent<engine::Collider>()->isTrigger = true;
            volume.addComponent<Heard>(heard_);
        }
        // A volume that moves itself meets the movers too, once each.
        GameObject& carrier = s.createObject("carrier");
        carrier.addComponent<Rigidbody>().setKinematic(true);
        GameObject& sensor = boxObject(s, "sensor", {}, glm::vec3(3.0f), &carrier);
        sensor.getComponent<engine::Collider>()->isTrigger = true;
        sensor.addComponent<Heard>(heard_);
    });
    // The crate is moved before the walker, against their order of registration. The result must
    // follow the registration.
    crate->transform().setPosition({0.5f, 0.0f, 0.0f});
    walker->transform().setPosition({-0.5f, 0.0f, 0.0f});
    physicsStep();
    // Three volumes times two movers make six lines, grouped by volume, with the walker ahead of
    // the crate in each group. The volumes overlap one another and add nothing.
    EXPECT_EQ(heard_, (Lines{"first enter walker", "first enter crate", "second enter walker", "second enter crate",
                             "sensor enter walker", "sensor enter crate"}));
}

// ---------------------------------------------------------------- bodies

class BodyTest : public PhysicsTest {
protected:
    // A body with a 1 m box, started at `at`, far above everything.
    Rigidbody& loadBody(glm::vec3 at = {0.0f, 100.0f, 0.0f}, const std::function<void(Rigidbody&)>& setUp = {}) {
        // Filled in by the builder, which has run by the time load returns.
        Rigidbody* body = nullptr;
        load([&](Scene& s) {
            GameObject& object = boxObject(s, "body", at, glm::vec3(1.0f));
            body = &object.addComponent<Rigidbody>();
            // Called within the builder, so drag, mass or constraints are set before any step. An
            // empty function is skipped.
            if (setUp) setUp(*body);
        });
        return *body;
    }
    static glm::vec3 position(const Rigidbody& body) { return body.transform().position(); }
};

TEST_F(BodyTest, FallsUnderGravityAndFloatsWithoutIt) {
    Rigidbody& body = loadBody();
    physicsSteps(50);
    // Semi-implicit Euler: the speed first, then the position.
    EXPECT_NEAR(body.velocity().y, -kGravity * 50 * kStep, 1e-4f);
    // Step n moves the body by n times g times the step squared. The sum of 1 to 50 is 1275, so
    // the fall is 9.81 x 0.0004 x 1275 = 5.003 m. The continuous formula gives 4.905 m, which lies
    // outside the tolerance.
    EXPECT_NEAR(position(body).y, 100.0f - kGravity * kStep * kStep * 50 * 51 / 2.0f, 1e-3f);

    body.useGravity = false;
    body.setVelocity(glm::vec3(0.0f));
    const glm::vec3 held = position(body);
    physicsSteps(50);
    // Compared exactly: with no speed and no gravity a step must not change the position at all.
    EXPECT_EQ(position(body), held);
}

TEST_F(BodyTest, AForceActsForTheOneStepItWasAddedIn) {
    bool push = true;
    Rigidbody& body = loadBody({}, [](Rigidbody& b) {
        b.useGravity = false;
        b.mass = 2.0f;
    });
    // The force is added from a physics callback, which runs before that step's simulation.
    body.gameObject().addComponent<EachStep>([&] {
        if (push) body.addForce({10.0f, 0.0f, 0.0f});
        push = false;
    });
    physicsStep();
    // 10 N on 2 kg for 0.02 s gives 0.1 m/s.
    EXPECT_NEAR(body.velocity().x, 10.0f / 2.0f * kStep, 1e-6f);
    physicsSteps(10);
    // Ten more steps leave the speed as it was. A force that lingered would add another 0.1 m/s in
    // each.
    EXPECT_NEAR(body.velocity().x, 10.0f / 2.0f * kStep, 1e-6f);
}

struct DampingCase {
    const char* name;
    float drag;
};

class DampingTest : public BodyTest, public ::testing::WithParamInterface<DampingCase> {};

TEST_P(DampingTest, EachStepScalesTheVelocitiesByOneLessDragTimesTheStep) {
    const float c = GetParam().drag;
    Rigidbody& body = loadBody({}, [&](Rigidbody& b) {
        b.useGravity = false;
        // The same value damps both the linear and the angular velocity, so one factor serves for
        // both checks.
        b.drag = c;
        b.angularDrag = c;
    });
    body.setVelocity({4.0f, 0.0f, 0.0f});
    body.setAngularVelocity({0.0f, 2.0f, 0.0f});
    physicsSteps(10);
    // A drag of 2.5 leaves 0.95 of the speed per step, and 0.95 to the tenth is about 0.599, so 4
    // m/s drops to 2.39. A drag of 80 would give 1 - 1.6 = -0.6; held at zero, it stops the body
    // instead of turning it back.
    const float factor = std::pow(std::max(0.0f, 1.0f - c * kStep), 10.0f);
    EXPECT_NEAR(body.velocity().x, 4.0f * factor, 1e-5f);
    EXPECT_NEAR(body.angularVelocity().y, 2.0f * factor, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DampingTest,
                         ::testing::Values(DampingCase{"None", 0.0f}, DampingCase{"Some", 2.5f},
                                           DampingCase{"MoreThanAStepCanTake", 80.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    Rigidbody& body =
        loadBody({}, [](Rigidbody& b) { b.constraints = engine::FreezePositionY | engine::FreezeRotation; });
    // The upward 3 m/s must come to nothing on the frozen axis, while x covers 1 m in 50 steps.
    body.setVelocity({1.0f, 3.0f, 0.0f});
    // A torque in every step, so that the rotation is held against a lasting push and not just at
    // the start.
    body.gameObject().addComponent<EachStep>([&] { body.addTorque({0.0f, 5.0f, 5.0f}); });
    physicsSteps(50);
    // Exact, since a frozen axis must not drift by even a rounding error. Gravity is left on and
    // pulls along this same axis.
    EXPECT_EQ(position(body).y, 0.0f);
    EXPECT_NEAR(position(body).x, 1.0f, 1e-4f);
    EXPECT_EQ(body.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(BodyTest, TheKinematicSwitchZeroesTheVelocitiesAndHoldsTheBody) {
    Rigidbody& body = loadBody();
    // Ten steps of falling give the body a speed of nearly 2 m/s, so there is something for the
    // switch to clear.
    physicsSteps(10);
    body.setAngularVelocity({1.0f, 0.0f, 0.0f});
    body.setKinematic(true);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
    const glm::vec3 held = position(body);
    physicsSteps(10);
    EXPECT_EQ(position(body), held);

    // A velocity given to a kinematic body has no effect, and none of it comes back when the body
    // is released.
    body.setVelocity({0.0f, 0.0f, 3.0f});
    body.setKinematic(false);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    physicsStep();
    // A single step of gravity from rest, 0.196 m/s, shows that the fall starts over.
    EXPECT_NEAR(body.velocity().y, -kGravity * kStep, 1e-5f);
}

// Moved step by step after standing still, a kinematic body has the move's
// velocity and pushes a body in its way; left alone again, it has none.
TEST_F(BodyTest, AKinematicBodyMovedAfterStandingStillPushesAndThenStops) {
    constexpr float kHeight = 100.0f;
    Rigidbody* pusher = nullptr;
    Rigidbody* crate = nullptr;
    load([&](Scene& s) {
        pusher = &boxObject(s, "pusher", {0.0f, kHeight, 0.0f}, glm::vec3(1.0f)).addComponent<Rigidbody>();
        pusher->setKinematic(true);
        // The near faces are at 0.5 and 0.7, a gap of 0.2 m. At 0.02 m per step the pusher closes
        // it in about 10 of its 20 moves.
        crate = &boxObject(s, "crate", {1.2f, kHeight, 0.0f}, glm::vec3(1.0f)).addComponent<Rigidbody>();
        crate->useGravity = false;
    });
    physicsSteps(10);
    EXPECT_EQ(pusher->velocity(), glm::vec3(0.0f));
    constexpr int kMoves = 20;
    constexpr float kSpeed = 1.0f;
    for (int i = 1; i <= kMoves; ++i) {
        // The targets are absolute, each 0.02 m past the last, which makes 1 m/s.
        pusher->movePosition({kSpeed * kStep * float(i), kHeight, 0.0f});
        physicsStep();
    }
    EXPECT_NEAR(position(*pusher).x, kSpeed * kStep * kMoves, 1e-4f);
    EXPECT_NEAR(pusher->velocity().x, kSpeed, 1e-3f);
    // How much speed the contact passes on is left open; half the pusher's is enough to show a
    // real push.
    EXPECT_GT(crate->velocity().x, 0.5f * kSpeed);
    // With no further move the body stands still, and the speed it drew from its moves must fade
    // too.
    physicsSteps(2);
    EXPECT_LT(glm::length(pusher->velocity()), 1e-4f);
}

// A crate comes to rest on a kinematic platform that stands still; when the
// platform rises, the crate is woken and lifted with it.
TEST_F(BodyTest, APlatformRisingAfterAStillSpellLiftsTheCrateOnIt) {
    Rigidbody* platform = nullptr;
    Rigidbody* crate = nullptr;
    load([&](Scene& s) {
        // The platform is 1 m thick, so its top is at 0.5 and the crate's centre rests at 1.
        platform = &boxObject(s, "platform", {}, {4.0f, 1.0f, 4.0f}).addComponent<Rigidbody>();
        platform->setKinematic(true);
        crate = &boxObject(s, "crate", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f)).addComponent<Rigidbody>();
    });
    // Four seconds of rest, so that the crate has settled before the platform begins to rise.
    runFor(4.0);
    // Measured, not assumed, because a resting contact may sit slightly off the exact height.
    const float resting = position(*crate).y;
    ASSERT_NEAR(resting, 1.0f, 0.05f);
    constexpr int kMoves = 25;
    constexpr float kRise = 0.02f;
    for (int i = 1; i <= kMoves; ++i) {
        platform->movePosition({0.0f, kRise * float(i), 0.0f});
        physicsStep();
    }
    // 25 moves of 0.02 m raise the platform by 0.5 m. A crate left asleep would not have risen
    // with it.
    EXPECT_NEAR(position(*crate).y - resting, kRise * kMoves, 0.05f);
}

TEST_F(BodyTest, ATransformWriteTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody& body = loadBody({}, [](Rigidbody& b) { b.useGravity = false; });
    body.setVelocity({1.0f, 0.0f, 0.0f});
    physicsSteps(5);
    // Replaces the whole position, including the 0.1 m along x covered so far.
    body.transform().setPosition({0.0f, 7.0f, 0.0f});
    physicsStep();
    // The next step starts from the new place with the old velocity: 1 m/s for 0.02 s adds 0.02 m.
    EXPECT_NEAR(glm::distance(position(body), glm::vec3(kStep, 7.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
}

TEST_F(BodyTest, ItTurnsAboutItsCentreOfMass) {
    const glm::vec3 com{1.0f, 0.0f, 0.0f};
    Rigidbody& body = loadBody({}, [&](Rigidbody& b) {
        b.useGravity = false;
        // Any angular drag would slow the turn and leave it short of 90 degrees.
        b.angularDrag = 0.0f;
        b.setCenterOfMass(com);
    });
    body.setAngularVelocity({0.0f, glm::half_pi<float>(), 0.0f});
    physicsSteps(50);  // a quarter turn
    // The body starts unturned at the origin, so this point began at com itself and must still be
    // there.
    EXPECT_NEAR(glm::distance(body.transform().transformPoint(com), com), 0.0f, 1e-3f);
    // The object's origin lies 1 m from the centre of mass and swings round it, from (0, 0, 0) to
    // (1, 0, 1). The tolerance is wider because 50 small turns add up.
    EXPECT_NEAR(glm::distance(position(body), glm::vec3(1.0f, 0.0f, 1.0f)), 0.0f, 1e-2f);
}

TEST_F(BodyTest, ARestingContactIsOneCollisionForEachSide) {
    Heard* floor = nullptr;
    Heard* boat = nullptr;
    load([&](Scene& s) {
        // The floor's top is at y = 0: its centre is at -0.5 and it is 1 m thick.
        floor = &boxObject(s, "floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}).addComponent<Heard>(heard_);
        GameObject& root = s.createObject("boat");
        // The hull's underside begins 0.5 m above the floor, so the boat comes down with some
        // speed.
        root.transform().setPosition({0.0f, 1.0f, 0.0f});
        root.addComponent<Rigidbody>();
        boat = &root.addComponent<Heard>(heard_);
        boxObject(s, "hull", {}, glm::vec3(1.0f), &root).setTag("Hull");
    });
    physicsSteps(150);
    // Three seconds of contact give one line on each side: a collision is told when it begins, not
    // in each step. The floor hears of the hull, the object with the collider, while the boat
    // hears through its body.
    EXPECT_EQ(heard_, (Lines{"floor collision hull", "boat collision floor"}));
    EXPECT_NEAR(boat->transform().position().y, 0.5f, 0.02f);
    ASSERT_EQ(boat->collisions.size(), 1u);
    EXPECT_EQ(boat->collisions[0].collider->gameObject().name(), "floor");
    // The normal points towards the side that hears of it: up for the boat, down for the floor.
    EXPECT_NEAR(glm::distance(boat->collisions[0].normal, kUp), 0.0f, 1e-3f);
    ASSERT_EQ(floor->collisions.size(), 1u);
    EXPECT_EQ(floor->collisions[0].collider->tag(), "Hull");
    EXPECT_NEAR(glm::distance(floor->collisions[0].normal, -kUp), 0.0f, 1e-3f);
    // The impact's speed, as the floor sees the hull coming down.
    EXPECT_LT(floor->collisions[0].relativeVelocity.y, -1.0f);
}

struct SupportCase {
    const char* name;
    // Removes the support in one particular way; the body itself isn't touched.
    std::function<void(GameObject&)> takeAway;
};

class SupportTest : public BodyTest, public ::testing::WithParamInterface<SupportCase> {};

// Long enough at rest for the body to have gone to sleep.
TEST_P(SupportTest, ABodyAtRestFallsWhenItsSupportGoes) {
    GameObject* shelf = nullptr;
    Rigidbody& body = loadBody({0.0f, 1.0f, 0.0f});
    // Added to the running scene after the body. Its top at 0.5 is right beneath the box, whose
    // centre is at 1.
    shelf = &boxObject(engine_.activeScene(), "shelf", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    physicsSteps(250);
    const float resting = position(body).y;
    ASSERT_NEAR(resting, 1.0f, 0.02f);
    GetParam().takeAway(*shelf);
    // Half a second of free fall covers about 1.27 m, well past the 0.5 m asked for. A body still
    // asleep would stay where it was.
    physicsSteps(25);
    EXPECT_LT(position(body).y, resting - 0.5f);
}

// Collider off, object inactive, and object moved: moved to x = 10, the shelf begins at 8 and is
// clear of the body.
INSTANTIATE_TEST_SUITE_P(
    Ways, SupportTest,
    ::testing::Values(SupportCase{"SwitchedOff",
                                  [](GameObject& shelf) { shelf.getComponent<engine::Collider>()->setEnabled(false); }},
                      SupportCase{"Deactivated", [](GameObject& shelf) { shelf.setActive(false); }},
                      SupportCase{"MovedAway",
                                  [](GameObject& shelf) {
                                      shelf.transform().setPosition({10.0f, 0.0f, 0.0f});
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- determinism

struct Snapshot {
    // Runs parallel to the rotations: the same index means the same object in both.
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
};

// A heap of bodies on a floor and a character walking into it, from scratch.
Snapshot runHeap() {
    // An engine of its own, not the fixture's, so that each run starts with a fresh world.
    engine::Engine engine;
    engine.scenes().add("Heap", [](Scene& s) {
        boxObject(s, "floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        for (int i = 0; i < 6; ++i) {
            GameObject& body = s.createObject("body" + std::to_string(i));
            // Each body starts 1.1 m above the last, shifted sideways and turned differently, so
            // the heap tumbles and makes many contacts.
            body.transform().setPosition({0.3f * float(i % 2), 1.0f + 1.1f * float(i), 0.2f * float(i % 3)});
            body.transform().setEulerAngles({10.0f * float(i), 20.0f * float(i), 0.0f});
            // Masses run from 1 to 6, boxes alternating with spheres, so that contacts join unlike
            // bodies.
            body.addComponent<Rigidbody>().mass = 1.0f + float(i);
            if (i % 2 == 0)
                addBox(body, glm::vec3(0.8f));
            else
                body.addComponent<engine::SphereCollider>().radius = 0.45f;
        }
        GameObject& walker = s.createObject("walker");
        walker.transform().setPosition({-4.0f, 1.1f, 0.0f});
        auto& controller = walker.addComponent<engine::CharacterController>();
        // 0.05 m per step is 2.5 m/s towards the heap, with a small downward part. The lambda
        // holds a reference to the controller, which must stay valid after another component is
        // added to the same object.
        walker.addComponent<EachStep>([&controller] { controller.Move({0.05f, -0.05f, 0.0f}); });
    });
    engine.start("Heap");
    engine.runFor(3.0);
    Snapshot snapshot;
    // The floor comes first and the walker last; the check for settled bodies relies on this when
    // it skips both ends.
    for (const auto* t : {"floor", "body0", "body1", "body2", "body3", "body4", "body5", "walker"}) {
        const auto& transform = engine.activeScene().find(t)->transform();
        snapshot.positions.push_back(transform.position());
        snapshot.rotations.push_back(transform.rotation());
    }
    return snapshot;
}

TEST(PhysicsDeterminismTest, TwoRunsEndBitForBitAlike) {
    const Snapshot first = runHeap();
    const Snapshot second = runHeap();
    // Compared with exact equality, not a tolerance: a difference in the last bit would grow with
    // every further contact.
    for (std::size_t i = 0; i < first.positions.size(); ++i) {
        EXPECT_EQ(first.positions[i], second.positions[i]) << i;
        EXPECT_EQ(first.rotations[i], second.rotations[i]) << i;
    }
    // The heap did fall and settle: none is where it started, none fell through.
    for (std::size_t i = 1; i + 1 < first.positions.size(); ++i) EXPECT_GT(first.positions[i].y, 0.3f) << i;
}

}  // namespace
