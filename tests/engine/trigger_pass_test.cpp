/*
 * Checks when the physics step tells a trigger volume and a moving character that they met, stayed
 * together or parted. Contacts components write each call as a line of text into the fixture's
 * shared list, and the tests compare whole lists, so an extra, missing or misordered call fails. A
 * test first calls load, which fills the object pointers, then changes a pose or a switch, runs
 * physics steps and reads the lines. The parameterised suites repeat one such sequence for several
 * colliders, volume changes or poses.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

constexpr glm::vec3 kAway{-100.0f, 0.0f, 0.0f};
constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};

// Writes what its object is told as "<object> <moment> <other object>".
class Contacts : public engine::Component {
public:
    // Keeps a pointer to the caller's list, which must outlive the component. Both sides may share
    // one list, and its order is then the order of the calls across both.
    explicit Contacts(std::vector<std::string>& out) : out_(&out) {}

protected:
    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }

private:
    void note(const char* moment, const engine::Collider& other) {
        out_->push_back(gameObject().name() + " " + moment + " " + other.gameObject().name());
    }
    std::vector<std::string>* out_;
};

class TriggerPassTest : public EngineTest {
protected:
    // A 2 m trigger cube at the origin and the character far from it.
    void load() {
        loadScene("S", [this](engine::Scene& s) {
            volume_ = &s.createObject("volume");
            trigger_ = &volume_->addComponent<engine::BoxCollider>();
            trigger_->isTrigger = true;
            trigger_->size = glm::vec3(2.0f);
            volume_->addComponent<Contacts>(heard_);
            character_ = &s.createObject("character");
            character_->transform().setPosition(kAway);
            mover_ = &character_->addComponent<engine::CharacterController>();
        });
    }

    // Runs exactly one physics step after the move. A test that needs a move without a step sets
    // the transform itself.
    void moveTo(glm::vec3 position) {
        character_->transform().setPosition(position);
        physicsStep();
    }

    // What the volume's side heard since the last call.
    std::vector<std::string> heardByVolume() {
        std::vector<std::string> own;
        for (const auto& line : heard_)
            if (line.starts_with("volume ")) own.push_back(line);
        // Drops the character's lines as well, so a test that wants both sides reads heard_
        // directly, before calling this.
        heard_.clear();
        return own;
    }

    std::vector<std::string> heard_;
    engine::GameObject* volume_ = nullptr;
    engine::GameObject* character_ = nullptr;
    engine::BoxCollider* trigger_ = nullptr;
    engine::CharacterController* mover_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerPassTest, EntryStayAndExitFollowPhysicsStepsAndBothSidesAreTold) {
    load();
    character_->addComponent<Contacts>(heard_);
    physicsStep();
    EXPECT_TRUE(heard_.empty());

    moveTo(kInside);
    // The entry step sends no stay: that begins with the next step. The volume's side is told
    // first.
    EXPECT_EQ(heard_, (Lines{"volume enter character", "character enter volume"}));
    heard_.clear();
    physicsStep();
    EXPECT_EQ(heardByVolume(), (Lines{"volume stay character"}));
    moveTo(kAway);
    EXPECT_EQ(heardByVolume(), (Lines{"volume exit character"}));
    // A further step apart must be silent, which shows that the exit is sent once and not
    // repeated.
    physicsStep();
    EXPECT_TRUE(heardByVolume().empty());
}

struct SwitchCase {
    const char* name;
    bool switchTrigger;  // else the character's controller
};

class TriggerSwitchTest : public TriggerPassTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    engine::Collider& switched() const {
        // The two pointers have unrelated target types, so one branch is cast to the common base
        // to let the conditional yield a reference. Both are null until load has run.
        return GetParam().switchTrigger ? static_cast<engine::Collider&>(*trigger_) : *mover_;
    }
};

TEST_P(TriggerSwitchTest, SwitchedOffInsideSendsNoExitAndOnAgainSendsANewEntry) {
    load();
    moveTo(kInside);
    ASSERT_EQ(heardByVolume(), (Lines{"volume enter character"}));

    switched().setEnabled(false);
    // Two steps, so that an exit sent one step late would be caught too.
    physicsStep();
    physicsStep();
    EXPECT_TRUE(heardByVolume().empty());

    switched().setEnabled(true);
    physicsStep();
    EXPECT_EQ(heardByVolume(), (Lines{"volume enter character"}));
}

TEST_P(TriggerSwitchTest, OffAndOnBetweenTwoStepsIsANewEntryWithoutAnExit) {
    load();
    moveTo(kInside);
    heardByVolume();
    switched().setEnabled(false);
    // No step sees the collider switched off, so the switching itself has to end the contact. If
    // only the overlaps at steps were compared, the line would be "stay" instead of "enter".
    switched().setEnabled(true);
    physicsStep();
    EXPECT_EQ(heardByVolume(), (Lines{"volume enter character"}));
}

// The last argument names each case in the test's name, so the names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Colliders, TriggerSwitchTest,
                         ::testing::Values(SwitchCase{"Trigger", true}, SwitchCase{"Controller", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerPassTest, DeactivatedOrDestroyedInsideSendsNoExit) {
    load();
    moveTo(kInside);
    heardByVolume();
    character_->setActive(false);
    physicsStep();
    EXPECT_TRUE(heardByVolume().empty());
    character_->setActive(true);
    physicsStep();
    EXPECT_EQ(heardByVolume(), (Lines{"volume enter character"}));

    // character_ must not be used after this; the remaining checks only read what the volume
    // heard.
    engine_.destroy(*character_);
    physicsStep();
    physicsStep();
    EXPECT_TRUE(heardByVolume().empty());
}

TEST_F(TriggerPassTest, TimeScaleZeroStopsPhysicsStepsAndSoTriggers) {
    load();
    physicsStep();
    engine_.setTimeScale(0.0f);
    // Counted after the scale is set, so the comparison covers just the frozen second that
    // follows.
    const int steps = engine_.physics().stepCount();
    character_->transform().setPosition(kInside);
    runFor(1.0);
    EXPECT_EQ(engine_.physics().stepCount(), steps);
    EXPECT_TRUE(heardByVolume().empty());

    // The character has stood inside since the freeze; the first step after it reports that as an
    // ordinary entry.
    engine_.setTimeScale(1.0f);
    physicsStep();
    EXPECT_EQ(heardByVolume(), (Lines{"volume enter character"}));
}

TEST_F(TriggerPassTest, OnlyTriggersReportAndOnlyMoversEnter) {
    load();
    trigger_->isTrigger = false;
    moveTo(kInside);
    EXPECT_TRUE(heardByVolume().empty());

    // Switched back while the character is still inside, but the move away comes before the next
    // step, so no entry arises from it.
    trigger_->isTrigger = true;
    moveTo(kAway);
    // A plain collider, not a mover, inside the volume is not reported.
    engine::GameObject& rock = engine_.createObject("rock");
    rock.addComponent<engine::SphereCollider>();
    physicsStep();
    EXPECT_TRUE(heardByVolume().empty());
}

// The character stands still inside while the volume changes around it.
struct VolumeChangeCase {
    const char* name;
    std::function<void(engine::BoxCollider& volume)> change;
};

class StillCharacterTest : public TriggerPassTest, public ::testing::WithParamInterface<VolumeChangeCase> {};

TEST_P(StillCharacterTest, TheVolumeLeavesItAtTheNextStep) {
    load();
    // At x = 0.9 the character's capsule, 0.5 m in radius, reaches in to x = 0.4, well within the
    // cube's face at 1. The second step adds the stay line, which proves a settled contact before
    // the change.
    moveTo({0.9f, 0.0f, 0.0f});
    physicsStep();
    ASSERT_EQ(heardByVolume(), (Lines{"volume enter character", "volume stay character"}));
    GetParam().change(*trigger_);
    physicsStep();
    EXPECT_EQ(heardByVolume(), (Lines{"volume exit character"}));
}

constexpr int kApartLayer = 9;

// Each change leaves the character at x = 0.9, its near side at 0.4. A size of 0.6 puts the face
// at 0.3, a gap of 0.1 m; a centre at -2 makes the cube span -3 to -1 in x; the layer case leaves
// the shapes overlapping and parts them by the matrix alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, StillCharacterTest,
    ::testing::Values(VolumeChangeCase{"Shrinks", [](engine::BoxCollider& v) { v.size = glm::vec3(0.6f); }},
                      VolumeChangeCase{"ItsCentreMoves", [](engine::BoxCollider& v) { v.center = {-2.0f, 0.0f, 0.0f}; }},
                      VolumeChangeCase{"GoesOnALayerKeptApart",
                                       [](engine::BoxCollider& v) {
                                           engine::Physics::collisionMatrix().set(kApartLayer, engine::kDefaultLayer,
                                                                                  false);
                                           v.gameObject().setLayer(kApartLayer);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

struct PoseCase {
    const char* name;
    glm::vec3 characterAt;
    bool inside;
};

class RotatedScaledBoxTest : public TriggerPassTest, public ::testing::WithParamInterface<PoseCase> {};

// A unit box stretched 4 times along its x and turned 90 degrees about y spans
// z in [-2, 2], x and y in [-0.5, 0.5]. The character's capsule reaches 0.5 m
// around its centre sideways and 1 m up and down.
TEST_P(RotatedScaledBoxTest, OverlapFollowsTheBoxPoseAndTheCapsuleExtent) {
    load();
    // Size, scale and turn are set before moveTo runs its step, so that step tests the finished
    // pose. Size and scale multiply: 1 times 4 gives the 4 m length.
    trigger_->size = glm::vec3(1.0f);
    volume_->transform().setLocalScale({4.0f, 1.0f, 1.0f});
    volume_->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    moveTo(GetParam().characterAt);
    EXPECT_EQ(!heardByVolume().empty(), GetParam().inside);
}

// The limits are the box's half extents plus the capsule's: 2 + 0.5 = 2.5 along z, 0.5 + 0.5 = 1
// along x and 0.5 + 1 = 1.5 along y. Pairs such as 2.3 and 2.7, or 1.4 and 1.6, lie on either side
// of one limit.
INSTANTIATE_TEST_SUITE_P(Poses, RotatedScaledBoxTest,
                         ::testing::Values(PoseCase{"NearTheFarEndOfTheLongAxis", {0.0f, 0.0f, 2.3f}, true},
                                           PoseCase{"BeyondTheEndOfTheLongAxis", {0.0f, 0.0f, 2.7f}, false},
                                           PoseCase{"WhereTheUnturnedBoxWouldReach", {1.8f, 0.0f, 0.0f}, false},
                                           PoseCase{"BesideTheThinSide", {0.9f, 0.0f, 0.0f}, true},
                                           PoseCase{"AboveWithTheCapsuleFootInside", {0.0f, 1.4f, 1.0f}, true},
                                           PoseCase{"AboveWithTheCapsuleClear", {0.0f, 1.6f, 1.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
