#include "scenes/boat_prefab.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "player/rubber_boat_controller.h"
#include "player/water/boat_at_water_level.h"
#include "player/water/trigger_disembark_zone.h"
#include "scenes/interface_pieces.h"

namespace prefabs {

namespace {

using engine::GameObject;
using engine::Scene;

// With the controller's force of 10 and water drag 0.5 the boat settles at
// 10 / (0.5 * 4.5), about 4.4 m/s; the hull's footprint gives it a turn on
// the spot of about 20 degrees a second.
constexpr float kBoatMass = 4.5f;
constexpr glm::vec3 kHullSize{1.2f, 0.5f, 2.4f};
constexpr glm::vec3 kHullCenter{0.0f, 0.1f, 0.0f};
// Feet below the water line, so that the eyes sit about a metre above it.
constexpr glm::vec3 kSeatPosition{0.0f, -0.45f, -0.4f};
constexpr float kSeatedRadius = 0.3f;
constexpr float kSeatedHeight = 1.0f;
constexpr glm::vec3 kSeatedCenter{0.0f, 0.95f, 0.0f};
// A column through the hull, up past a standing player's eyes: the
// interaction ray (1 m from the eyes) reaches it from up to 1.9 m away, from
// the shore or a jetty alongside, and the eyes never lie inside it.
constexpr float kInteractionRadius = 0.9f;
constexpr float kInteractionHeight = 4.0f;
constexpr glm::vec3 kInteractionCenter{0.0f, 0.6f, 0.0f};

constexpr float kStrokeSeconds = 1.2f;
constexpr float kStrokeFoleyAt = 0.15f;
constexpr float kStrokeSplashAt = 0.6f;
constexpr float kOarsAtRest = 0.1f;

GameObject& addShape(Scene& scene, const char* name, GameObject& parent, engine::Shape shape, glm::vec3 position,
                     glm::vec3 scale, glm::vec4 color) {
    GameObject& object = scene.createObject(name, &parent);
    object.transform().setLocalPosition(position);
    object.transform().setLocalScale(scale);
    auto& renderer = object.addComponent<engine::Renderer>();
    renderer.shape = shape;
    renderer.material->setColor("_BaseColor", color);
    return object;
}

// Any stick or key away from rest starts the stroke; all back at rest ends it.
engine::AnimatorControllerRef oarStrokes() {
    using Test = engine::AnimatorController::Test;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {
        {"Idle", 1.0f, true, {}},
        {"Row",
         kStrokeSeconds,
         true,
         {{kStrokeFoleyAt, "AnimEvent_PlayAudioRowingFoley"}, {kStrokeSplashAt, "AnimEvent_PlayAudioRowingWater"}}},
    };
    for (const char* parameter : {"SpeedZ", "SpeedX"}) {
        controller->transitions.push_back({"Idle", "Row", {{parameter, Test::Greater, kOarsAtRest}}});
        controller->transitions.push_back({"Idle", "Row", {{parameter, Test::Less, -kOarsAtRest}}});
    }
    controller->transitions.push_back({"Row",
                                       "Idle",
                                       {{"SpeedZ", Test::Less, kOarsAtRest},
                                        {"SpeedZ", Test::Greater, -kOarsAtRest},
                                        {"SpeedX", Test::Less, kOarsAtRest},
                                        {"SpeedX", Test::Greater, -kOarsAtRest}}});
    return controller;
}

void addBody(GameObject& boat) {
    auto& body = boat.addComponent<engine::Rigidbody>();
    body.mass = kBoatMass;
    body.useGravity = false;
    // Held on the water by the holder and kept upright: no buoyancy to right it.
    body.constraints = engine::FreezePositionY | engine::FreezeRotationX | engine::FreezeRotationZ;
    body.setKinematic(true);

    auto& hull = boat.addComponent<engine::BoxCollider>();
    hull.size = kHullSize;
    hull.center = kHullCenter;

    auto& interaction = boat.addComponent<engine::CapsuleCollider>();
    interaction.isTrigger = true;
    interaction.radius = kInteractionRadius;
    interaction.height = kInteractionHeight;
    interaction.center = kInteractionCenter;
}

engine::Collider& addSeatedPlayer(Scene& scene, GameObject& seat) {
    GameObject& seated = scene.createObject("SeatedPlayer", &seat);
    seated.setTag("Player");
    // Like the player's body: off the ray layers.
    seated.setLayer(engine::kIgnoreRaycastLayer);
    auto& capsule = seated.addComponent<engine::CapsuleCollider>();
    capsule.radius = kSeatedRadius;
    capsule.height = kSeatedHeight;
    capsule.center = kSeatedCenter;
    capsule.setEnabled(false);
    return capsule;
}

void bindExitButton(engine::OnScreenButton& button, RubberBoatController& boat) {
    const engine::Handle<RubberBoatController> handle(boat);
    button.onClick.push_back([handle] {
        if (handle) handle->OnClickButton_ExitBoat();
    });
}

}  // namespace

GameObject& addRubberBoat(Scene& scene, const RubberBoatControls& controls, float waterLevelY) {
    GameObject& boat = scene.createObject("RubberBoat");
    boat.setTag("RubberBoat");
    boat.transform().setPosition({0.0f, waterLevelY, 0.0f});
    addBody(boat);
    boat.addComponent<engine::AudioSource>().spatialBlend = 1.0f;
    boat.addComponent<BoatAtWaterLevel>().waterLevelY = waterLevelY;
    auto& oars = boat.addComponent<engine::Animator>();
    oars.controller = oarStrokes();

    // The pivot that the visual tilt turns.
    GameObject& visual = scene.createObject("BoatVisual", &boat);
    addShape(scene, "Hull", visual, engine::Shape::Capsule, kHullCenter, kHullSize, {0.9f, 0.35f, 0.1f, 1.0f});
    addShape(scene, "Oars", visual, engine::Shape::Box, {0.0f, 0.4f, -0.1f}, {1.8f, 0.06f, 0.1f},
             {0.3f, 0.3f, 0.3f, 1.0f});
    GameObject& seat = scene.createObject("PlayerPositionInBoat", &boat);
    seat.transform().setLocalPosition(kSeatPosition);
    GameObject& probe = scene.createObject("ReflectionProbe", &boat);

    auto& controller = boat.addComponent<RubberBoatController>();
    controller.boatVisual = &visual;
    controller.PlayerPositionInBoat = &seat;
    controller.SeatedPlayerCollider = &addSeatedPlayer(scene, seat);
    controller.Animator_Oars = &oars;
    controller.ReflectionProbe = &probe.addComponent<engine::ReflectionProbe>();
    controller.Movement_Action = controls.move;
    controller.MoveJoystick = controls.joystick;
    controller.Button_ExitBoat = controls.exitButton;
    controller.ExitBoat_Action = controls.exitKey;
    if (controls.exitButton) bindExitButton(*controls.exitButton, controller);
    controller.Audio_RowingWaterSplash = engine::makeClip("RowingWaterSplash", 0.8f);
    controller.Audio_RowingFoley = engine::makeClip("RowingFoley", 0.6f);
    controller.Audio_ClimbInBoat = engine::makeClip("ClimbInBoat", 1.0f);
    controller.Audio_ImpactCollision = engine::makeClip("ImpactCollision", 0.5f);
    return boat;
}

engine::OnScreenButton& addExitBoatButton(Scene& scene, GameObject& canvas) {
    return addTouchControl(scene, "Button_ExitBoat", canvas, {0.89f, 0.575f}, glm::vec2(110.0f))
        .gameObject()
        .addComponent<engine::OnScreenButton>();
}

GameObject& addDisembarkZone(Scene& scene, const std::string& name, glm::vec3 center, glm::vec3 size, Spot player,
                             Spot boat) {
    GameObject& zone = scene.createObject(name);
    zone.transform().setPosition(center);
    // Off the ray layers, so that the zone does not hide the boat from the interaction ray.
    zone.setLayer(engine::kIgnoreRaycastLayer);
    auto& volume = zone.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = size;
    const auto addSpot = [&](const char* suffix, Spot spot) {
        GameObject& marker = scene.createObject(name + suffix, &zone);
        marker.transform().setPosition(spot.position);
        marker.transform().setEulerAngles({0.0f, spot.yawDegrees, 0.0f});
        return &marker;
    };
    auto& trigger = zone.addComponent<Trigger_DisembarkZone>();
    trigger.PlayerSpawnPositionOnDisembark = addSpot("_PlayerSpot", player);
    trigger.RubberBoatPositionOnDisembark = addSpot("_BoatSpot", boat);
    return zone;
}

}  // namespace prefabs
