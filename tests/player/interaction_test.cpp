/*
 * Puts a player, a camera looking along +z and thin panels at set distances into a bare room, then
 * checks what SimpleInteractManager offers and activates. The path under test runs from the
 * camera's ray to the object it hits, then by tag to the button and the crosshair, and on a press
 * to OnInteract. buildRoom ends with one frame, so a first ray has been cast before a test looks;
 * after a turn, a destroyed target or a switched flag another frame is needed. Activations are
 * counted in the fixture's presses_.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "level/i_interactable.h"
#include "player/mouse_look.h"
#include "player/simple_interact_manager.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kItemLayer = 8;
constexpr int kOtherLayer = 9;  // not detected by the ray
// Not 1, so that growing to four times the scene's scale (8) differs from growing to a fixed 4.
constexpr glm::vec3 kCrosshairScale{2.0f};
constexpr float kEyeHeight = 1.6f;

// Counts its activations in a counter that outlives it.
class Lever : public engine::Component, public I_Interactable {
public:
    // Has to be set before the first activation, which dereferences it unchecked.
    int* presses = nullptr;
    void OnInteract() override { ++*presses; }
};

// Destroys its target at the end of the frame in which it is armed, after the ray's pass.
class DestroyAfterTheRay : public engine::Component {
public:
    // Empty until a test arms it, so the component does nothing during the frame that buildRoom
    // steps.
    engine::Handle<engine::GameObject> target;

protected:
    void afterEveryFrame() override {
        if (target) engine::Engine::current().destroy(*target);
    }
};

// The player at the origin, his camera looking along +z at eye height, the
// interact button and the crosshair.
class InteractionTest : public EngineTest {
protected:
    void buildRoom(std::function<void(engine::Scene&)> extra = {}, bool mobileLook = false) {
        loadScene("Room", [this, extra, mobileLook](engine::Scene& s) {
            player_ = &s.createObject("Player");
            camera_ = &s.createObject("PlayerCamera", player_);
            camera_->transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
            button_ = &s.createObject("Button_Interact").addComponent<engine::OnScreenButton>();
            crosshair_ = &s.createObject("Crosshair").addComponent<engine::Image>();
            crosshair_->sprite = "SceneCrosshair";
            crosshair_->transform().setLocalScale(kCrosshairScale);
            MouseLook& look = player_->addComponent<MouseLook>();
            look.VirtualCamera = camera_;
            // The flag is set on MouseLook, not on the manager; a test below checks that the
            // manager's own UseMobileInput follows it.
            look.UseMobileInput = mobileLook;
            manager_ = &player_->addComponent<SimpleInteractManager>();
            manager_->PlayerVirtualCam = camera_;
            manager_->LayerMaskToDetect = engine::layerBit(engine::kDefaultLayer) | engine::layerBit(kItemLayer);
            // The same action that pressInteractAction raises; with a different one the presses
            // would not reach the manager.
            manager_->Interact_Action = interactAction();
            manager_->Button_Interact = button_;
            manager_->Crosshair_Image = crosshair_;
            manager_->Sprite_Circle = "Circle";
            manager_->Sprite_Circle_Interaction = "CircleInteraction";
            // Runs after the manager is wired up. The check matters because calling an empty
            // std::function throws.
            if (extra) extra(s);
        });
        step();
    }

    // A thin panel whose near face stands `distance` in front of the camera, along `direction`.
    engine::GameObject& addPanel(engine::Scene& s, const char* name, float distance, const char* tag,
                                 bool withLever = true, glm::vec3 direction = {0.0f, 0.0f, 1.0f}) {
        engine::GameObject& panel = s.createObject(name);
        panel.setTag(tag);
        panel.setLayer(kItemLayer);
        // The position is the panel's centre and the panel is 0.02 thick, so half of that is
        // added: for a distance of 0.99 the centre is at 1.00 and the near face at 0.99.
        panel.transform().setPosition(glm::vec3(0.0f, kEyeHeight, 0.0f) + direction * (distance + 0.01f));
        panel.transform().setRotation(engine::lookRotation(direction));
        panel.addComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 0.02f};
        // Without the lever the panel keeps its tag and collider but has nothing to activate.
        if (withLever) panel.addComponent<Lever>().presses = &presses_;
        return panel;
    }

    static engine::InputAction* interactAction() {
        return engine::InputActionAsset::standard()->findActionMap("InGame")->findAction("Interact");
    }
    // Raises the event directly, without a key or a frame, so callers can read presses_ on the
    // next line.
    void pressInteractAction() { interactAction()->started.raise({interactAction(), {1.0f, 0.0f}}); }

    void turnPlayer(float yaw) { player_->transform().setLocalEulerAngles({0.0f, yaw, 0.0f}); }
    // The handle is tested before it is dereferenced, so a missing or destroyed item reads as
    // null.
    engine::GameObject* remembered() const {
        return manager_->RaycastedInteractiveItem ? &manager_->RaycastedInteractiveItem->gameObject() : nullptr;
    }
    // False as soon as one of the two is off, so tests of the idle state check the button and the
    // sprite separately.
    bool showsInteraction() const { return button_->isButtonEnabled() && crosshair_->sprite == "CircleInteraction"; }

    engine::GameObject* player_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    engine::OnScreenButton* button_ = nullptr;
    engine::Image* crosshair_ = nullptr;
    SimpleInteractManager* manager_ = nullptr;
    int presses_ = 0;
};

TEST_F(InteractionTest, StartsEnabledWithTheButtonOffAndTheCrosshairAsTheSceneSetIt) {
    buildRoom();
    EXPECT_TRUE(manager_->GetInteractionIsEnabled());
    EXPECT_FALSE(button_->isButtonEnabled());
    step(3);
    // Until an item has been offered once, the manager leaves the scene's own sprite in place.
    // "Circle" appears when an offer ends.
    EXPECT_EQ(crosshair_->sprite, "SceneCrosshair");
    EXPECT_EQ(crosshair_->transform().localScale(), kCrosshairScale);
    EXPECT_EQ(engine_.tweens().activeCount(), 0);
}

TEST_F(InteractionTest, TheReachEndsOneMetreInFrontOfTheCamera) {
    // The pair brackets the limit by 1 cm on either side. Distance counts from the camera to the
    // panel's near face.
    for (const float distance : {0.99f, 1.01f}) {
        SCOPED_TRACE(distance);
        engine::GameObject* panel = nullptr;
        buildRoom([&](engine::Scene& s) { panel = &addPanel(s, "Lever", distance, "Interactables"); });
        const bool inReach = distance < 1.0f;
        EXPECT_EQ(remembered(), inReach ? panel : nullptr);
        EXPECT_EQ(showsInteraction(), inReach);
    }
}

struct TagCase {
    // Also the suffix of the generated test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    const char* tag;
    bool withLever;
    bool shows;
    int presses;
};

class InteractionTagTest : public InteractionTest, public ::testing::WithParamInterface<TagCase> {};

// The tag alone decides what is offered: a tagged panel without a lever still shows the button and
// crosshair, and pressing then does nothing. The ray's hit is recorded in CurrentRaycastedObject
// for untagged panels too.
TEST_P(InteractionTagTest, OnlyTaggedObjectsAreOffered) {
    const TagCase& c = GetParam();
    engine::GameObject* panel = nullptr;
    buildRoom([&](engine::Scene& s) { panel = &addPanel(s, "Panel", 0.5f, c.tag, c.withLever); });
    EXPECT_EQ(manager_->CurrentRaycastedObject.get(), panel);
    EXPECT_EQ(showsInteraction(), c.shows);
    pressInteractAction();
    EXPECT_EQ(presses_, c.presses);
}

INSTANTIATE_TEST_SUITE_P(Tags, InteractionTagTest,
                         ::testing::Values(TagCase{"Interactables", "Interactables", true, true, 1},
                                           TagCase{"RubberBoat", "RubberBoat", true, true, 1},
                                           TagCase{"TaggedWithoutInteractable", "Interactables", false, true, 0},
                                           TagCase{"Untagged", "Untagged", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The zone at 0.4 m is nearer than the lever at 0.9 m. On a detected layer the ray stops at it
// although it is a trigger, and as it is untagged nothing is offered. On the other layer the ray
// passes through to the lever.
TEST_F(InteractionTest, ATriggerInFrontHidesTheInteractableOnlyOnADetectedLayer) {
    for (const int triggerLayer : {kItemLayer, kOtherLayer}) {
        SCOPED_TRACE(triggerLayer);
        buildRoom([&](engine::Scene& s) {
            addPanel(s, "Lever", 0.9f, "Interactables");
            engine::GameObject& zone = addPanel(s, "TriggerZone", 0.4f, "Untagged", false);
            // Replaces the item layer that addPanel has set.
            zone.setLayer(triggerLayer);
            zone.getComponent<engine::BoxCollider>()->isTrigger = true;
        });
        EXPECT_EQ(showsInteraction(), triggerLayer == kOtherLayer);
    }
}

TEST_F(InteractionTest, TheCrosshairGrowsAndShrinksOnlyWhenTheStateChanges) {
    engine::GameObject* ahead = nullptr;
    engine::GameObject* right = nullptr;
    buildRoom([&](engine::Scene& s) {
        ahead = &addPanel(s, "LeverAhead", 0.5f, "Interactables");
        right = &addPanel(s, "LeverRight", 0.5f, "Interactables", true, {1.0f, 0.0f, 0.0f});
    });
    EXPECT_EQ(remembered(), ahead);
    EXPECT_EQ(crosshair_->sprite, "CircleInteraction");
    runFor(0.1);
    // The scale goes from 2 to 4 * 2 = 8 in 0.2 s, so after 0.1 s it is 2 + 6 / 2 = 5.
    EXPECT_NEAR(crosshair_->transform().localScale().x, 5.0f, 1e-3f);  // in-out sine: halfway at half time
    runFor(0.1);
    EXPECT_EQ(crosshair_->transform().localScale(), 4.0f * kCrosshairScale);
    EXPECT_EQ(engine_.tweens().activeCount(), 0);

    // From one lever straight to the other: the remembered item changes, but something stays on
    // offer, so no new tween may start.
    turnPlayer(90.0f);
    step();
    EXPECT_EQ(remembered(), right);
    EXPECT_TRUE(showsInteraction());
    EXPECT_EQ(engine_.tweens().activeCount(), 0);

    // Faces -z, where no panel stands, so the offer ends and the crosshair shrinks back.
    turnPlayer(180.0f);
    step();
    EXPECT_EQ(remembered(), nullptr);
    EXPECT_FALSE(button_->isButtonEnabled());
    EXPECT_EQ(crosshair_->sprite, "Circle");
    runFor(0.2);
    EXPECT_EQ(crosshair_->transform().localScale(), kCrosshairScale);
}

TEST_F(InteractionTest, TheOnScreenButtonIsPolledOnlyWithMobileInputWhileTheActionAlwaysWorks) {
    for (const bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "mobile input" : "desktop input");
        // Both rooms are built within one test and share the counter, so it is reset by hand.
        presses_ = 0;
        buildRoom([&](engine::Scene& s) { addPanel(s, "Lever", 0.5f, "Interactables"); }, mobile);
        EXPECT_EQ(manager_->UseMobileInput, mobile);
        // The button is polled during frames, hence the steps before the check. Two frames still
        // make one activation.
        button_->press();
        step(2);
        EXPECT_EQ(presses_, mobile ? 1 : 0);
        pressInteractAction();
        EXPECT_EQ(presses_, mobile ? 2 : 1);
    }
}

TEST_F(InteractionTest, ARememberedItemDestroyedSinceTheRayIsNotCalled) {
    engine::GameObject* panel = nullptr;
    DestroyAfterTheRay* destroyer = nullptr;
    buildRoom([&](engine::Scene& s) {
        panel = &addPanel(s, "Lever", 0.5f, "Interactables");
        destroyer = &s.createObject("Destroyer").addComponent<DestroyAfterTheRay>();
    });
    manager_->isDebugInteraction = true;
    // Armed after the room is built: in the next frame the ray still finds the panel and remembers
    // it, and then the panel goes. The press below comes before another ray could clear the
    // memory.
    destroyer->target = panel;
    step();
    EXPECT_FALSE(manager_->RaycastedInteractiveItem);
    pressInteractAction();
    EXPECT_EQ(presses_, 0);
    EXPECT_TRUE(engine::Log::contains("OnInteraction RaycastedInteractiveItem = "));
}

TEST_F(InteractionTest, DebugLinesNameTheHitObjectAndTheActivatedItem) {
    buildRoom([&](engine::Scene& s) { addPanel(s, "Lever", 0.5f, "Interactables"); });
    manager_->isDebugInteraction = true;
    step();
    EXPECT_TRUE(engine::Log::contains("Lever"));
    pressInteractAction();
    // The hit line may come again in later frames, but the activation line has to appear once per
    // press.
    EXPECT_EQ(engine::Log::count("OnInteraction RaycastedInteractiveItem = Lever"), 1);
    EXPECT_EQ(presses_, 1);
}

TEST_F(InteractionTest, WithInteractionDisabledNothingIsOfferedOrActivated) {
    buildRoom([&](engine::Scene& s) { addPanel(s, "Lever", 0.5f, "Interactables"); }, true);
    // Shows that the lever was on offer, so the empty state below is due to the switch and not to
    // a panel out of reach.
    ASSERT_TRUE(showsInteraction());
    manager_->isDebugInteraction = true;
    manager_->SetInteractionIsEnabled(false);
    step();
    EXPECT_EQ(remembered(), nullptr);
    EXPECT_FALSE(button_->isButtonEnabled());
    EXPECT_EQ(crosshair_->sprite, "Circle");
    button_->press();  // disabled: ignored
    pressInteractAction();
    // The direct call is a third way in, next to the button and the action, and has to respect the
    // switch as well.
    manager_->OnInteraction();
    step(2);
    EXPECT_EQ(presses_, 0);
    // Debug output is on, so a call that got past the switch would leave an "OnInteraction" line
    // even if it activated nothing.
    for (const auto& entry : engine::Log::entries())
        EXPECT_EQ(entry.text.find("OnInteraction"), std::string::npos) << entry.text;
}

}  // namespace
