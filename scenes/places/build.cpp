/*
 * Builds scene objects in layers: an empty object is placed under a parent, then drawn, then made
 * to block, each step calling the one before and returning the object so that callers can add to
 * it. The animation helpers make controllers whose clip events addOpeningLook listens for, so a
 * door needs both in order to move. The button, landing and buoy are assembled from these pieces.
 * Door movement and landing spots are worked out from transforms as they stand at the call, so the
 * parents must be in their final place first.
 */
#include "scenes/places/build.h"

#include <memory>

#include "core/landmarks/button_door_end.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/tween/tween.h"
#include "level/triggers/anim_event_scene_event.h"
#include "player/water/floating_object.h"
#include "scenes/boat_prefab.h"

namespace level {

namespace {
using engine::AnimatorController;

constexpr float kEventAtStart = 0.05f;
// The boat's hull is 1.2 m wide: its centre lies this far out from a deck's
// edge, clear of it, and the player stands this far in, so that the
// interaction ray reaches the boat from where he lands.
constexpr float kBoatOffEdge = 0.9f;
constexpr float kPlayerInFromEdge = 0.45f;
// Laid out for a deck edge that runs along z: 2.6 across the edge and 6 along it. addLanding swaps
// x and z for an edge that runs along x.
constexpr glm::vec3 kDisembarkZoneSize{2.6f, 3.0f, 6.0f};
constexpr float kButtonHeight = 1.1f;
}  // namespace

GameObject& place(Scene& scene, const std::string& name, glm::vec3 position, GameObject* parent, float yawDegrees) {
    GameObject& object = scene.createObject(name, parent);
    object.transform().setLocalPosition(position);
    if (yawDegrees != 0.0f) object.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    return object;
}

GameObject& shown(Scene& scene, const std::string& name, engine::Shape shape, glm::vec3 position, glm::vec3 size,
                  glm::vec4 color, GameObject* parent) {
    GameObject& object = place(scene, name, position, parent);
    // The scale sits on the object itself, so a child would inherit it. Pieces with parts hang
    // them on an unscaled object from place instead, as the button's stand does.
    object.transform().setLocalScale(size);
    auto& renderer = object.addComponent<engine::Renderer>();
    renderer.shape = shape;
    renderer.material->setColor("_BaseColor", color);
    return object;
}

GameObject& solid(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                  GameObject* parent, const char* tag) {
    GameObject& object = shown(scene, name, engine::Shape::Box, position, size, color, parent);
    object.setTag(tag);
    object.addComponent<engine::BoxCollider>();
    return object;
}

GameObject& block(Scene& scene, const std::string& name, glm::vec3 min, glm::vec3 max, glm::vec4 color,
                  GameObject* parent, const char* tag) {
    // Each corner of `min` must lie below that of `max`, or the size turns negative. The cave's
    // ledge, from (1.6, -1, -6) to (4, 0.55, 12), gets its centre at (2.8, -0.225, 3) and a size
    // of (2.4, 1.55, 18).
    return solid(scene, name, (min + max) * 0.5f, max - min, color, parent, tag);
}

GameObject& volume(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size, GameObject* parent) {
    GameObject& object = place(scene, name, position, parent);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // The size goes on the collider and not on the transform, so the object stays unscaled and
    // children keep their own measures.
    box.size = size;
    object.setLayer(engine::kIgnoreRaycastLayer);
    return object;
}

engine::AudioSource& sound(GameObject& object, const char* clip, float length, bool loop, float heardWithin) {
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = engine::makeClip(clip, length);
    source.loop = loop;
    source.spatialBlend = 1.0f;
    source.minDistance = heardWithin;
    return source;
}

engine::AnimatorControllerRef boolAnimation(const char* parameter, const char* off, const char* on, float length,
                                            bool sendsEvents) {
    auto c = std::make_shared<AnimatorController>();
    using Events = std::vector<AnimatorController::Event>;
    c->states = {{off, length, false, sendsEvents ? Events{{kEventAtStart, "SendEvent2"}} : Events{}},
                 {on, length, false, sendsEvents ? Events{{kEventAtStart, "SendEvent1"}} : Events{}}};
    // Both transitions test the same bool, so only one of them can hold at a time and the state
    // follows the parameter in either direction.
    c->transitions = {{off, on, {{parameter, AnimatorController::Test::IsTrue}}},
                      {on, off, {{parameter, AnimatorController::Test::IsFalse}}}};
    return c;
}

engine::AnimatorControllerRef triggerAnimation(const char* trigger, const char* state, float length, bool sendsEvents) {
    auto c = std::make_shared<AnimatorController>();
    using Events = std::vector<AnimatorController::Event>;
    c->states = {{"Idle", length, false, {}},
                 {state, length, false, sendsEvents ? Events{{kEventAtStart, "SendEvent1"}} : Events{}}};
    // There is no transition back, so a second trigger finds nothing to leave Idle for and the
    // state's event is not sent again by it.
    c->transitions = {{"Idle", state, {{trigger, AnimatorController::Test::Trigger}}}};
    return c;
}

void addOpeningLook(GameObject& door, glm::vec3 openOffset, float seconds) {
    auto& events = door.addComponent<AnimEvent_SceneEvent>();
    // Read once, here: the door has to stand in its closed place when this is called. Moving it or
    // its parent later leaves both targets behind.
    const glm::vec3 closed = door.transform().position();
    engine::Handle<GameObject> handle(door);
    // The targets are fixed points and not steps, so a repeated event cannot push the door
    // further. The handle is tested when the event arrives, because the door may be gone by then.
    const auto moveTo = [handle, seconds](glm::vec3 to) {
        return [handle, seconds, to] {
            if (handle) engine::tween::move(handle->transform(), to, seconds)->setEase(engine::Ease::InOutSine);
        };
    };
    events.EventToSend1.emplace().add(moveTo(closed + openOffset));
    events.EventToSend2.emplace().add(moveTo(closed));
}

GameObject& addLandmarkButton(Scene& scene, GameObject& parent, const char* name, Button_Color color, glm::vec3 foot,
                              glm::vec4 tint) {
    GameObject& stand = place(scene, std::string("ButtonStand_") + name, foot, &parent);
    // The post's centre is at 0.45 and its height is 0.9, so it reaches from the foot up to 0.9,
    // just under the button centred at 1.1.
    solid(scene, std::string("ButtonPost_") + name, {0.0f, kButtonHeight * 0.5f - 0.1f, 0.0f},
          {0.25f, kButtonHeight - 0.2f, 0.25f}, colour::metal, &stand, "Metal");
    GameObject& button = place(scene, std::string("Landmark_Button_") + name, {0.0f, kButtonHeight, 0.0f}, &stand);
    button.setTag("Interactables");
    button.transform().setLocalScale({0.3f, 0.3f, 0.3f});
    button.addComponent<engine::BoxCollider>();
    auto& renderer = button.addComponent<engine::Renderer>();
    renderer.material->setColor("_BaseColor", {0.6f, 0.6f, 0.6f, 1.0f});
    // The glow starts black; `tint` is only handed to Button_DoorEnd as its activated colour.
    renderer.material->setColor("_EmissionColor", {0.0f, 0.0f, 0.0f, 1.0f});
    button.addComponent<engine::Animator>().controller = boolAnimation("isPressed", "Up", "Pressed", 0.3f);
    sound(button, "ButtonPress", 0.4f);
    auto& press = button.addComponent<Button_DoorEnd>();
    press.ButtonColor = color;
    press.EmissionColor_Activated = tint;
    return button;
}

GameObject& addLanding(Scene& scene, GameObject& anchor, const std::string& name, const LandingSpec& spec) {
    block(scene, name + "_Deck", spec.min, spec.max, colour::wood, &anchor);
    const glm::vec3 centre = (spec.min + spec.max) * 0.5f;
    const glm::vec3 halfSize = (spec.max - spec.min) * 0.5f;
    const glm::vec3 alongAxis{-spec.side.z, 0.0f, spec.side.x};
    // `side` must be a horizontal unit axis, since the dot product then picks the half size in
    // that direction. For the cave, the deck's centre (1.3, 0.4, -2) and half width 0.3 with side
    // -x give an edge at x = 1.0. The boat then lies at (0.1, 0, -2) and the player stands at
    // (1.45, 0.55, -2). A positive `along` runs towards +z for side +x, but towards -z for side
    // -x.
    const glm::vec3 edge = centre + spec.side * glm::dot(halfSize, glm::abs(spec.side)) + alongAxis * spec.along;
    const glm::vec3 boat{edge.x + spec.side.x * kBoatOffEdge, kWaterLineY, edge.z + spec.side.z * kBoatOffEdge};
    const glm::vec3 feet{edge.x - spec.side.x * kPlayerInFromEdge, spec.max.y,
                         edge.z - spec.side.z * kPlayerInFromEdge};
    const engine::Transform& frame = anchor.transform();
    const float yaw = frame.eulerAngles().y;
    const bool alongX = spec.side.z != 0.0f;
    const glm::vec3 zoneSize =
        alongX ? glm::vec3(kDisembarkZoneSize.z, kDisembarkZoneSize.y, kDisembarkZoneSize.x) : kDisembarkZoneSize;
    // The zone is centred on the boat's spot, not on the deck. Spots and headings are passed in
    // world terms, with the anchor's yaw added to the local ones.
    GameObject& zone = prefabs::addDisembarkZone(scene, "Trigger_DisembarkZone_" + name, frame.transformPoint(boat),
                                                 zoneSize, {frame.transformPoint(feet), yaw + spec.playerYaw},
                                                 {frame.transformPoint(boat), yaw + spec.boatYaw});
    // Parented only after it was placed in world space; the flag keeps that placement.
    zone.transform().setParent(&anchor.transform(), true);
    return zone;
}

GameObject& addBuoy(Scene& scene, const std::string& name, glm::vec3 position, GameObject& parent) {
    GameObject& buoy = shown(scene, name, engine::Shape::Cylinder, position, {0.5f, 0.8f, 0.5f}, colour::red, &parent);
    buoy.getComponent<engine::Renderer>()->material->setColor("_EmissionColor", {0.4f, 0.05f, 0.05f, 1.0f});
    auto& floating = buoy.addComponent<FloatingObject>();
    // The float level is 0.2 above the sea's surface, and it is set before the two calls that
    // follow.
    floating.waterLevel = kWaterLineY + 0.2f;
    floating.SetUpComponents();
    floating.SetHeightToWaterLevel();
    return buoy;
}

}  // namespace level
