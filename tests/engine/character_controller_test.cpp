/*
 * Drives a character controller against boxes and a mesh floor, and checks where it ends up and
 * what it reports. load() builds the scene and runs one engine step; after that the tests run no
 * further frame and move the character by calling Move directly, on its own or through walkFrame
 * and walk. Boxes added or shifted after load() therefore have to count in the very next Move.
 * isGrounded() and collisionFlags() tell of the last Move, so the order of calls matters.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::CharacterController;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = 9.81f;
// The capsule: 2 m tall, 0.5 m in radius, its object at its middle.
constexpr float kHalfHeight = 1.0f;
constexpr float kRadius = 0.5f;

enum class Floor { Box, Mesh };

// A 40 m floor of 2 m squares at y = 0, each cut into two triangles that run
// counter-clockwise seen from above.
void addMeshFloor(GameObject& object) {
    auto& mesh = object.addComponent<engine::MeshCollider>();
    constexpr int kSquares = 20;
    // 21 vertices a side bound 20 squares, hence the <= here and the < below. Vertex x = 10, z =
    // 10 lies at the origin, right under the default start.
    for (int z = 0; z <= kSquares; ++z)
        for (int x = 0; x <= kSquares; ++x)
            mesh.vertices.push_back({2.0f * float(x) - 20.0f, 0.0f, 2.0f * float(z) - 20.0f});
    for (std::uint32_t z = 0; z < kSquares; ++z)
        for (std::uint32_t x = 0; x < kSquares; ++x) {
            // Rows are 21 vertices long, so d is one row on from a, and c is one further. For the
            // first square a, b, c, d are 0, 1, 22, 21, giving the triangles 0-1-22 and 0-22-21.
            const std::uint32_t a = z * (kSquares + 1) + x;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + kSquares + 2;
            const std::uint32_t d = a + kSquares + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
}

// A character on a 40 m floor whose top is at y = 0, and whatever else a test adds.
class CharacterControllerTest : public EngineTest {
protected:
    // The default start leaves the feet 5 cm above the floor, so a test that needs the character
    // standing first walks at zero speed to let it land.
    void load(glm::vec3 start = {0.0f, kHalfHeight + 0.05f, 0.0f}, Floor floor = Floor::Box) {
        loadScene("S", [this, start, floor](engine::Scene& s) {
            if (floor == Floor::Box)
                addBox(s, "floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
            else
                addMeshFloor(s.createObject("floor"));
            character_ = &s.createObject("character");
            character_->transform().setPosition(start);
            controller_ = &character_->addComponent<CharacterController>();
        });
        step();
    }

    GameObject& addBox(engine::Scene& s, const std::string& name, glm::vec3 at, glm::vec3 size,
                       glm::vec3 degrees = glm::vec3(0.0f)) {
        GameObject& object = s.createObject(name);
        object.transform().setPosition(at);
        object.transform().setEulerAngles(degrees);
        object.addComponent<engine::BoxCollider>().size = size;
        return object;
    }
    GameObject& addBox(const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec3 degrees = glm::vec3(0.0f)) {
        return addBox(engine_.activeScene(), name, at, size, degrees);
    }

    // One frame of the game's walk: the horizontal motion, then the fall, whose
    // speed builds up in the air and rests at 2 m/s on the ground.
    void walkFrame(glm::vec3 horizontalSpeed) {
        controller_->Move(horizontalSpeed * kFrame);
        fallSpeed_ = controller_->isGrounded() ? 2.0f : fallSpeed_ + kGravity * kFrame;
        // The fall comes last, so isGrounded() and collisionFlags() read after a frame tell of the
        // downward move.
        controller_->Move({0.0f, -fallSpeed_ * kFrame, 0.0f});
    }
    void walk(glm::vec3 horizontalSpeed, float seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60.0f)); ++i) walkFrame(horizontalSpeed);
    }

    glm::vec3 at() const { return character_->transform().position(); }
    // Holds for the 2 m capsule only; the test that shrinks it compares at().y itself while it is
    // small.
    float footHeight() const { return at().y - kHalfHeight; }

    GameObject* character_ = nullptr;
    CharacterController* controller_ = nullptr;
    float fallSpeed_ = 0.0f;
};

class FloorTest : public CharacterControllerTest, public ::testing::WithParamInterface<Floor> {};

// On a vertex of the mesh, where six triangles meet.
TEST_P(FloorTest, StandsOnAFlatFloorWithoutSinkingOrJittering) {
    load({0.0f, kHalfHeight + 0.05f, 0.0f}, GetParam());
    walk(glm::vec3(0.0f), 0.5f);
    ASSERT_TRUE(controller_->isGrounded());
    const float settled = at().y;
    EXPECT_GE(footHeight(), 0.0f);
    EXPECT_LT(footHeight(), 0.02f);
    // Ten seconds of frames, compared for equality with the settled height: even a shift in the
    // last bit would count as jitter.
    for (int i = 0; i < 600; ++i) {
        walkFrame(glm::vec3(0.0f));
        ASSERT_TRUE(controller_->isGrounded()) << "frame " << i;
        ASSERT_EQ(at().y, settled) << "frame " << i;
    }
    EXPECT_EQ(controller_->collisionFlags(), engine::CollisionBelow);
}

// Across the triangles' shared edges, at a slant to them, without a snag.
TEST_P(FloorTest, WalksAcrossTheFloorAtFullSpeed) {
    load({-15.0f, kHalfHeight + 0.05f, -15.0f}, GetParam());
    walk(glm::vec3(0.0f), 0.2f);
    const glm::vec3 from = at();
    float lowest = footHeight();
    float highest = footHeight();
    for (int i = 0; i < 300; ++i) {
        walkFrame({4.0f, 0.0f, 3.0f});
        ASSERT_TRUE(controller_->isGrounded()) << "frame " << i;
        lowest = std::min(lowest, footHeight());
        highest = std::max(highest, footHeight());
    }
    // 4 and 3 m/s over 300 frames, or 5 s, make 20 m and 15 m. The path ends near x = 5, z = 0,
    // well inside the floor, and may be off by 1 mm over its 25 m.
    EXPECT_NEAR(glm::distance(at(), from + glm::vec3(20.0f, 0.0f, 15.0f)), 0.0f, 1e-3f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest - lowest, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FloorTest, ::testing::Values(Floor::Box, Floor::Mesh),
                         [](const auto& info) { return std::string(info.param == Floor::Box ? "Box" : "Mesh"); });

TEST_F(CharacterControllerTest, GroundedOnlyWhenItsOwnDownwardMotionIsBlocked) {
    load();
    walk(glm::vec3(0.0f), 0.5f);
    // The feet are still at floor height, but this move has no downward part that could be
    // blocked, so it does not count as grounded.
    controller_->Move({0.1f, 0.0f, 0.0f});
    EXPECT_FALSE(controller_->isGrounded());
    controller_->Move({0.0f, 0.2f, 0.0f});
    EXPECT_FALSE(controller_->isGrounded());
    EXPECT_EQ(controller_->collisionFlags(), engine::CollisionNone);
    // In the air a downward move that meets nothing is no landing.
    controller_->Move({0.0f, -0.1f, 0.0f});
    EXPECT_FALSE(controller_->isGrounded());
    // About 0.1 m of air is left after 0.2 m up and 0.1 m down, so a move of 0.2 m meets the
    // floor.
    controller_->Move({0.0f, -0.2f, 0.0f});
    EXPECT_TRUE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, StaysUprightWhateverItsObjectsRotation) {
    load();
    // Turned 90 degrees about z, a capsule that followed its object would lie down and settle with
    // its middle near 0.5 m, which would put footHeight() near -0.5.
    character_->transform().setEulerAngles({0.0f, 30.0f, 90.0f});
    walk(glm::vec3(0.0f), 0.5f);
    EXPECT_TRUE(controller_->isGrounded());
    EXPECT_NEAR(footHeight(), 0.0f, 0.02f);
}

// One walk into the wall. velocity is the speed asked for in each frame, expectedEnd the place
// reached once the wall has stopped the part pointing into it.
struct WallCase {
    const char* name;
    glm::vec3 velocity;  // m/s, every frame at 60 frames a second
    float seconds;
    glm::vec3 expectedEnd;  // compared on x and z; the wall's face is at x = 2
    float tolerance;
};

class WallTest : public CharacterControllerTest, public ::testing::WithParamInterface<WallCase> {};

// A wall 0.2 m thick, from x = 2 to 2.2.
TEST_P(WallTest, SlidesAlongAndNeverPassesThrough) {
    load();
    addBox("wall", {2.1f, 2.0f, 0.0f}, {0.2f, 4.0f, 40.0f});
    float highestX = at().x;
    for (int i = 0; i < int(std::lround(GetParam().seconds * 60.0f)); ++i) {
        walkFrame(GetParam().velocity);
        // Tracked in each frame, as the end position alone would not show a capsule that went in
        // and was pushed back.
        highestX = std::max(highestX, at().x);
    }
    EXPECT_LE(highestX, 2.0f - kRadius + 1e-4f);
    EXPECT_NEAR(at().x, GetParam().expectedEnd.x, GetParam().tolerance);
    EXPECT_NEAR(at().z, GetParam().expectedEnd.z, GetParam().tolerance);
    EXPECT_TRUE(controller_->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(
    Motions, WallTest,
    ::testing::Values(WallCase{"SprintStraightIn", {10.0f, 0.0f, 0.0f}, 1.0f, {1.5f, 0.0f, 0.0f}, 0.02f},
                      // Along the wall at the speed's share parallel to it.
                      WallCase{"SprintInAtASlant", {8.0f, 0.0f, 6.0f}, 1.0f, {1.5f, 0.0f, 6.0f}, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, AFastFallLandsOnAThinPlatform) {
    load({0.0f, 30.0f, 0.0f});
    addBox("platform", {0.0f, 5.0f, 0.0f}, {4.0f, 0.1f, 4.0f});
    float lowestFoot = footHeight();
    for (int i = 0; i < 120; ++i) {
        // A third of a metre a frame, over three times the platform's thickness, so what lies
        // between two positions has to count too. The feet start at 29 m and reach the top at 5.05
        // m in the 72nd move; the other 48 press on it.
        controller_->Move({0.0f, -20.0f * kFrame, 0.0f});
        lowestFoot = std::min(lowestFoot, footHeight());
    }
    EXPECT_GE(lowestFoot, 5.05f - 1e-4f);
    EXPECT_NEAR(footHeight(), 5.05f, 0.02f);
    EXPECT_TRUE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, StopsInACornerWithoutShaking) {
    load();
    addBox("east", {2.1f, 2.0f, 0.0f}, {0.2f, 4.0f, 40.0f});
    addBox("north", {0.0f, 2.0f, 3.1f}, {40.0f, 4.0f, 0.2f});
    walk({6.0f, 0.0f, 6.0f}, 1.0f);
    const glm::vec3 corner = at();
    EXPECT_NEAR(corner.x, 2.0f - kRadius, 0.02f);
    EXPECT_NEAR(corner.z, 3.0f - kRadius, 0.02f);
    // A further second of pushing may not shift the character by more than 0.1 mm.
    walk({6.0f, 0.0f, 6.0f}, 1.0f);
    EXPECT_NEAR(glm::distance(at(), corner), 0.0f, 1e-4f);
}

// The test leaves the controller's step offset as it is, so these heights count on it lying
// between 0.25 and 0.5 m.
struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

// A step from x = 1.5 on, walked up at 3 m/s.
TEST_P(StepTest, ClimbsStepsUpToTheStepOffset) {
    load();
    const float h = GetParam().height;
    // Rests on the floor from x = 1.5 to 11.5. Two seconds at 3 m/s cover 6 m, enough to pass x =
    // 5 after a climb but not to walk off the far end.
    addBox("step", {6.5f, h / 2.0f, 0.0f}, {10.0f, h, 10.0f});
    walk({3.0f, 0.0f, 0.0f}, 2.0f);
    EXPECT_TRUE(controller_->isGrounded());
    if (GetParam().climbs) {
        EXPECT_GT(at().x, 5.0f);
        EXPECT_NEAR(footHeight(), h, 0.02f);
    } else {
        EXPECT_NEAR(at().x, 1.5f - kRadius, 0.02f);
        EXPECT_NEAR(footHeight(), 0.0f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"Low", 0.25f, true}, StepCase{"High", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// As with the steps, the slope limit is not set here: the two angles count on it lying between 30
// and 60 degrees.
struct SlopeCase {
    const char* name;
    float degrees;
    bool walksUp;
};

class SlopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

// A ramp rising towards +x from its foot at x = 2, walked up at 3 m/s.
TEST_P(SlopeTest, WalksUpSlopesWithinTheLimitOnly) {
    load();
    const float angle = glm::radians(GetParam().degrees);
    const float length = 20.0f;
    // A thin board tilted about z, its lower edge sunk into the floor at x = 2.
    const glm::vec3 centre{2.0f + std::cos(angle) * length / 2.0f, std::sin(angle) * length / 2.0f, 0.0f};
    addBox("ramp", centre, {length, 0.1f, 10.0f}, {0.0f, 0.0f, GetParam().degrees});
    walk({3.0f, 0.0f, 0.0f}, 2.0f);
    if (GetParam().walksUp) {
        EXPECT_GT(footHeight(), 1.5f);
        EXPECT_TRUE(controller_->isGrounded());
    } else {
        EXPECT_LT(footHeight(), 0.3f);
        EXPECT_LT(at().x, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{"Thirty", 30.0f, true}, SlopeCase{"Sixty", 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, AJumpUnderALowCeilingIsBlockedAbove) {
    load();
    walk(glm::vec3(0.0f), 0.2f);
    // The underside is at 2.5 m and the head at about 2 m, so only half of the 1 m jump is free.
    addBox("ceiling", {0.0f, 2.55f, 0.0f}, {4.0f, 0.1f, 4.0f});
    const std::uint32_t flags = controller_->Move({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(flags, engine::CollisionAbove);
    EXPECT_LE(at().y + kHalfHeight, 2.5f);
    EXPECT_GT(at().y + kHalfHeight, 2.45f);
    EXPECT_FALSE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, GrowingIntoTheFloorStandsUp) {
    load();
    controller_->height = 1.0f;
    walk(glm::vec3(0.0f), 0.5f);
    ASSERT_NEAR(at().y, 0.5f, 0.02f);

    // The capsule grows about the object's position: with the middle at 0.5 m the feet would now
    // be 0.5 m below the floor. The next Move has to lift the character straight up, which is why
    // x is compared exactly.
    controller_->height = 2.0f;
    controller_->Move({0.0f, -0.01f, 0.0f});
    EXPECT_NEAR(footHeight(), 0.0f, 0.02f);
    EXPECT_GE(footHeight(), 0.0f);
    EXPECT_EQ(at().x, 0.0f);
    EXPECT_TRUE(controller_->isGrounded());
}

TEST_F(CharacterControllerTest, AWallMovedIntoThePathSinceTheStepBlocksTheNextMove) {
    load();
    GameObject& wall = addBox("wall", {2.1f, 2.0f, 10.0f}, {0.2f, 4.0f, 4.0f});
    walk(glm::vec3(0.0f), 0.2f);
    // No step follows this change, so Move has to see the new position on its own. The 3 m go in
    // one call, whose end point lies beyond the wall.
    wall.transform().setPosition({2.1f, 2.0f, 0.0f});
    controller_->Move({3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(at().x, 2.0f - kRadius, 0.02f);
}

TEST_F(CharacterControllerTest, ATeleportIntoAWallIsPushedOut) {
    load();
    addBox("wall", {2.1f, 2.0f, 0.0f}, {0.2f, 4.0f, 40.0f});
    walk(glm::vec3(0.0f), 0.2f);
    // 0.3 m too close: the capsule reaches x = 2.3, right through the 0.2 m wall. Its middle is
    // still on the near side, so the shorter way out is back to 1.5. The zero move that follows
    // has to resolve the overlap.
    character_->transform().setPosition({1.8f, at().y, 0.0f});
    controller_->Move(glm::vec3(0.0f));
    EXPECT_LE(at().x, 2.0f - kRadius + 1e-4f);
    EXPECT_GT(at().x, 2.0f - kRadius - 0.05f);
    EXPECT_NEAR(footHeight(), 0.0f, 0.02f);
}

TEST_F(CharacterControllerTest, SwitchedOffItMovesNothingAndRaysPassThrough) {
    load();
    addBox("wall", {3.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f});
    walk(glm::vec3(0.0f), 0.2f);
    const glm::vec3 before = at();
    engine::RaycastHit hit;
    // The ray runs at mid-height along x and meets the character at -0.5 before the wall at 2.9.
    ASSERT_TRUE(engine::Physics::raycast({-3.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, hit));
    ASSERT_EQ(&hit.gameObject(), character_);

    controller_->setEnabled(false);
    EXPECT_EQ(controller_->Move({1.0f, -1.0f, 0.0f}), engine::CollisionNone);
    EXPECT_EQ(at(), before);
    ASSERT_TRUE(engine::Physics::raycast({-3.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject().name(), "wall");
}

}  // namespace
