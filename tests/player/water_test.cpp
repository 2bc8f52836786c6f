/*
 * Tests what sits on the water and at the shore: the body held by BoatAtWaterLevel, a
 * FloatingObject prop, and a disembark zone with its exit button. Bobbing heights are compared
 * with bobAt, a sine of the game clock, right after a frame that ran a physics step, since that is
 * when heights are written. A kinematic visitor with a chosen tag is moved in and out of the
 * trigger volumes to show which tags they answer to. loadSea has to run before the helpers that
 * use the pointers it stores.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "player/rubber_boat_controller.h"
#include "player/water/boat_at_water_level.h"
#include "player/water/floating_object.h"
#include "scenes/boat_prefab.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

constexpr float kBoatLevel = 0.5f;  // the holder's defaults: 0.5 m, 0.05 m, 1 rad/s
constexpr float kPropLevel = 1.2f;  // the prop's default
constexpr float kAmplitude = 0.05f;
constexpr glm::vec3 kProp{10.0f, kPropLevel, 0.0f};
// 30 m from the prop, far outside its 3 m volume.
constexpr glm::vec3 kAway{10.0f, kPropLevel, 30.0f};

// Reads the clock when called, so it must be compared before the next step. At 1.57 s the sine is
// 1, and a middle of 0.5 gives 0.55.
float bobAt(float middle) { return middle + kAmplitude * std::sin(engine::Time::time()); }

// A body held by BoatAtWaterLevel, a floating prop with its volume, and a
// visitor that the test walks in and out of that volume.
class WaterTest : public EngineTest {
protected:
    void loadSea(const std::string& visitorTag = "Player") {
        loadScene("Sea", [this, visitorTag](engine::Scene& s) {
            GameObject& boat = s.createObject("Boat");
            boat.transform().setPosition({-10.0f, kBoatLevel, 0.0f});
            boatBody_ = &boat.addComponent<engine::Rigidbody>();
            boatBody_->useGravity = false;
            // With the height frozen for the physics, the vertical movement seen here comes from
            // direct writes to the position.
            boatBody_->constraints = engine::FreezePositionY | engine::FreezeRotation;
            boat.addComponent<engine::BoxCollider>();
            holder_ = &boat.addComponent<BoatAtWaterLevel>();

            GameObject& prop = s.createObject("Crate");
            prop.transform().setPosition(kProp);
            propBody_ = &prop.addComponent<engine::Rigidbody>();
            propBody_->setKinematic(true);
            auto& volume = prop.addComponent<engine::SphereCollider>();
            volume.isTrigger = true;
            volume.radius = 3.0f;
            prop.addComponent<FloatingObject>();

            visitor_ = &s.createObject("Visitor");
            visitor_->setTag(visitorTag);
            visitor_->transform().setPosition(kAway);
            // Kinematic, so the visitor stays where the test puts it and still has a body for the
            // trigger to notice.
            visitor_->addComponent<engine::Rigidbody>().setKinematic(true);
            visitor_->addComponent<engine::BoxCollider>();
        });
        step();
    }

    float boatHeight() const { return boatBody_->transform().position().y; }
    float propHeight() const { return propBody_->transform().position().y; }
    void visit(glm::vec3 at) {
        visitor_->transform().setPosition(at);
        // A frame may pass without a physics step, and the trigger notices the move in one, so a
        // single frame might not be enough.
        step(2);
    }
    // Steps one frame; true when it ran a physics step.
    bool stepped() {
        const int before = engine_.physics().stepCount();
        step();
        return engine_.physics().stepCount() != before;
    }
    // Steps until the game clock reads `seconds`.
    void runUntil(float seconds) {
        while (engine::Time::time() < seconds) step();
    }

    engine::Rigidbody* boatBody_ = nullptr;
    BoatAtWaterLevel* holder_ = nullptr;
    engine::Rigidbody* propBody_ = nullptr;
    GameObject* visitor_ = nullptr;
};

struct HoldCase {
    const char* name;
    bool idle;
    // A function, not a number, because the target in use moves with the clock and has to be
    // worked out at the check.
    std::function<float()> expected;
};

class BoatHoldTest : public WaterTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BoatHoldTest, EachStepWritesTheHeightAndKeepsTheDrift) {
    loadSea();
    // True is the idle state, held flat at 0.5 m; false lets the body follow the sine.
    holder_->SetIsEnabled(GetParam().idle);
    boatBody_->setVelocity({1.0f, 0.0f, 0.0f});
    boatBody_->transform().setPosition({-10.0f, 3.0f, 0.0f});  // thrown up by a hit
    float lowest = 10.0f;
    float highest = -10.0f;
    float lastX = boatBody_->transform().position().x;
    // One period at 1 rad/s is 6.28 s, so 7 s takes in the top at 1.57 s and the bottom at 4.71 s.
    while (engine::Time::time() < 7.0f) {
        // Without a physics step the clock has moved but the height has not, so the comparison
        // would fail while bobbing.
        if (!stepped()) continue;
        ASSERT_NEAR(boatHeight(), GetParam().expected(), 1e-5f) << "at " << engine::Time::time() << " s";
        ASSERT_GT(boatBody_->transform().position().x, lastX);
        lastX = boatBody_->transform().position().x;
        lowest = std::min(lowest, boatHeight());
        highest = std::max(highest, boatHeight());
    }
    EXPECT_NEAR(highest - lowest, GetParam().idle ? 0.0f : 2.0f * kAmplitude, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(States, BoatHoldTest,
                         ::testing::Values(HoldCase{"IdleAndFlat", true, [] { return kBoatLevel; }},
                                           HoldCase{"InUseOnTheAbsoluteTimeSine", false,
                                                    [] { return bobAt(kBoatLevel); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterTest, TheBoatAndThePropBobInPhaseWhenEverTheyStarted) {
    loadSea();
    // The boat starts to bob at 2.3 s and the prop after 3.1 s. If each counted from its own
    // start, they would be about 0.8 s out of phase.
    holder_->SetIsEnabled(true);
    runUntil(2.3f);
    holder_->SetIsEnabled(false);  // a boarding
    runUntil(3.1f);
    visit(kProp);
    for (int frame = 0; frame < 200; ++frame) {
        if (!stepped()) continue;
        ASSERT_NEAR(boatHeight(), bobAt(kBoatLevel), 1e-5f);
        ASSERT_NEAR(propHeight() - kPropLevel, boatHeight() - kBoatLevel, 1e-5f);
    }
}

TEST_F(WaterTest, APropBobsOnlyWhileThePlayerIsNearAndStaysWhereHeLeftIt) {
    loadSea();
    runFor(1.0);
    EXPECT_EQ(propHeight(), kPropLevel) << "still before he comes";

    visit(kProp + glm::vec3(1.0f, 0.0f, 0.0f));
    runUntil(1.5f);  // near the top of the bob
    for (int frame = 0; frame < 10; ++frame) {
        if (stepped()) {
            ASSERT_NEAR(propHeight(), bobAt(kPropLevel), 1e-5f);
        }
    }

    visit(kAway);
    const float leftAt = propHeight();
    // sin(1.5) is 0.997, so the prop is close to 1.25 m when he leaves; more than 1.245 shows that
    // it did not snap back to the middle.
    EXPECT_GT(leftAt, kPropLevel + 0.9f * kAmplitude);
    runFor(3.0);
    EXPECT_EQ(propHeight(), leftAt);
    EXPECT_EQ(propBody_->transform().position().x, kProp.x);

    visit(kProp);
    // The height is rewritten in a physics step, so wait for a frame that runs one.
    while (!stepped()) {
    }
    EXPECT_NEAR(propHeight(), bobAt(kPropLevel), 1e-5f) << "bobbing again on his return";
}

class PropVisitorTest : public WaterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PropVisitorTest, OthersThanThePlayerLeaveThePropStill) {
    loadSea(GetParam());
    visit(kProp);
    runFor(2.0);
    EXPECT_EQ(propHeight(), kPropLevel);
}

// The lower-case name shows that the tag is matched with regard to case.
INSTANTIATE_TEST_SUITE_P(Tags, PropVisitorTest, ::testing::Values("RubberBoat", "Untagged", "player"));

TEST_F(WaterTest, SettingUpAPropAddsOnlyWhatItLacksAndPutsItOnTheWater) {
    FloatingObject* bare = nullptr;
    FloatingObject* equipped = nullptr;
    loadScene("Props", [&](engine::Scene& s) {
        bare = &s.createObject("Bare").addComponent<FloatingObject>();
        GameObject& kept = s.createObject("Equipped");
        kept.addComponent<engine::Rigidbody>();
        kept.addComponent<engine::SphereCollider>().radius = 2.0f;
        equipped = &kept.addComponent<FloatingObject>();
    });
    for (FloatingObject* prop : {bare, equipped}) {
        prop->SetUpComponents();
        // The second call must find what the first one added; otherwise the bare prop would end
        // with two bodies and two volumes.
        prop->SetUpComponents();
    }
    const GameObject& b = bare->gameObject();
    ASSERT_EQ(b.getComponents<engine::Rigidbody>().size(), 1u);
    ASSERT_EQ(b.getComponents<engine::SphereCollider>().size(), 1u);
    EXPECT_TRUE(b.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(b.getComponent<engine::SphereCollider>()->isTrigger);
    EXPECT_EQ(b.getComponent<engine::SphereCollider>()->radius, 10.0f);
    const GameObject& e = equipped->gameObject();
    EXPECT_EQ(e.getComponents<engine::Rigidbody>().size(), 1u);
    // Parts that were there keep their settings: the body stays dynamic and the radius 2 m, not
    // the 10 m of a new volume.
    EXPECT_FALSE(e.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(e.getComponent<engine::SphereCollider>()->radius, 2.0f);

    bare->transform().setPosition({3.0f, -4.0f, 5.0f});
    // x and z stay at 3 and 5 while the height goes from -4 to 1.2.
    bare->SetHeightToWaterLevel();
    EXPECT_EQ(bare->transform().position(), glm::vec3(3.0f, kPropLevel, 5.0f));
}

// A disembark zone and a stand-in boat, controlled, whose exit button shows
// what the zone told it.
class DisembarkZoneTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DisembarkZoneTest, OnlyTheBoatsColliderOpensAndClosesTheWayAshore) {
    const std::string tag = GetParam();
    engine::OnScreenButton* exit = nullptr;
    GameObject* visitor = nullptr;
    loadScene("Shore", [&](engine::Scene& s) {
        exit = &s.createObject("Button_ExitBoat").addComponent<engine::OnScreenButton>();
        s.createObject("Boat").addComponent<RubberBoatController>().Button_ExitBoat = exit;
        prefabs::addDisembarkZone(s, "Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(4.0f), {}, {});
        visitor = &s.createObject("Visitor");
        visitor->setTag(tag);
        visitor->transform().setPosition({0.0f, 0.0f, 20.0f});
        visitor->addComponent<engine::Rigidbody>().setKinematic(true);
        visitor->addComponent<engine::BoxCollider>();
    });
    step();
    RubberBoatController::instance->SetIsControllingRubberBoat(true);
    visitor->transform().setPosition(glm::vec3(0.0f));
    step(2);
    EXPECT_EQ(exit->isButtonEnabled(), tag == "RubberBoat");
    // Switched on by hand, so that a button found off must have been closed by the exit from the
    // zone: the boat's tag does so, and for other tags it stays on.
    exit->enableButton();
    visitor->transform().setPosition({0.0f, 0.0f, 20.0f});
    step(2);
    EXPECT_EQ(exit->isButtonEnabled(), tag != "RubberBoat");
}

INSTANTIATE_TEST_SUITE_P(Tags, DisembarkZoneTest, ::testing::Values("RubberBoat", "Player", "Untagged"));

}  // namespace
