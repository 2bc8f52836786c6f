// The sea cave: rock walls the boat paddles in between, a ledge inside with
// the lever, and behind the metal gate the chamber of the blue button.
#include "core/ambient/copy_transform_target.h"
#include "core/game_manager.h"
#include "core/props/door_cave_lever.h"
#include "engine/render/particle_system.h"
#include "level/triggers/base_scene_events.h"
#include "scenes/places/places.h"

namespace level {

namespace {

// The one walking height shared by the ledge, chamber floor, landing deck, gate foot and button
// stand. Changing it moves them together, but not the lever, whose height is a number of its own.
constexpr float kLedgeTop = 0.55f;
constexpr float kRockTop = 8.0f;
// The cave opens towards -z. The triggers, the rain and the buoy are placed relative to this.
constexpr float kMouthZ = -10.0f;
constexpr float kGateZ = 8.0f;
constexpr float kGateHalfWidth = 1.5f;

// The east wall comes in three pieces around a doorway from z = 6.5 to 9.5 and up to y = 3.6,
// which leads into the chamber. No rock closes the end at kMouthZ, and the walls go down to -3,
// well below the water line.
void addWalls(Scene& scene, GameObject& cave) {
    const struct {
        const char* name;
        glm::vec3 min, max;
    } rocks[] = {
        {"Cave_Wall_West", {-6.0f, -3.0f, kMouthZ}, {-4.0f, kRockTop, 14.0f}},
        {"Cave_Wall_East", {4.0f, -3.0f, kMouthZ}, {6.0f, kRockTop, kGateZ - kGateHalfWidth}},
        {"Cave_Wall_EastInner", {4.0f, -3.0f, kGateZ + kGateHalfWidth}, {6.0f, kRockTop, 14.0f}},
        {"Cave_Wall_OverGate", {4.0f, 3.6f, kGateZ - kGateHalfWidth}, {6.0f, kRockTop, kGateZ + kGateHalfWidth}},
        {"Cave_Wall_Back", {-6.0f, -3.0f, 12.0f}, {6.0f, kRockTop, 14.0f}},
        {"Cave_Chamber_South", {6.0f, -3.0f, 4.5f}, {10.0f, kRockTop, 5.5f}},
        {"Cave_Chamber_North", {6.0f, -3.0f, 10.5f}, {10.0f, kRockTop, 11.5f}},
        {"Cave_Chamber_East", {9.0f, -3.0f, 5.5f}, {10.0f, kRockTop, 10.5f}},
        {"Cave_Roof", {-6.0f, kRockTop, kMouthZ}, {10.0f, kRockTop + 1.0f, 14.0f}}};
    for (const auto& r : rocks) block(scene, r.name, r.min, r.max, colour::rock, &cave, "Gravel");
    // The ledge's inner side at x = 1.6 leaves the water between it and the west wall at x = -4
    // for the boat.
    block(scene, "Cave_Ledge", {1.6f, -1.0f, -6.0f}, {4.0f, kLedgeTop, 12.0f}, colour::rock, &cave, "Gravel");
    // Starts at x = 4, where the ledge ends, so the floor runs on under the doorway without a gap.
    block(scene, "Cave_Chamber_Floor", {4.0f, -1.0f, 5.5f}, {9.0f, kLedgeTop, 10.5f}, colour::rock, &cave, "Gravel");
}

// Going in passes the entrance, which then arms the exit outside it; coming
// out passes the exit, which arms the entrance again: each way calls its hook once.
void addEntranceAndExit(Scene& scene, GameManager& director, GameObject& cave) {
    // Covers z from -9 to -7, inside the mouth, while the exit covers -14 to -12 outside it. The
    // two never overlap, so one crossing meets them one after the other.
    auto& entrance = volume(scene, "Trigger_CaveEntrance", {0.0f, 1.5f, kMouthZ + 2.0f}, {8.0f, 5.0f, 2.0f}, &cave)
                         .addComponent<Base_SceneEvents>();
    entrance.EventOnEnterTrigger.emplace().add(director, &GameManager::EnterCave);
    auto& exit = volume(scene, "Trigger_CaveExit", {0.0f, 1.5f, kMouthZ - 3.0f}, {12.0f, 5.0f, 2.0f}, &cave)
                     .addComponent<Base_SceneEvents>();
    exit.EventOnEnterTrigger.emplace().add(director, &GameManager::ExitCave);
    // Off at first, so that the first approach from outside does not call ExitCave before the cave
    // was entered.
    exit.DisableOnStart = true;
    entrance.DisableOnTriggerEvent = exit.DisableOnTriggerEvent = true;
    entrance.OtherTriggerToEnable = &exit;
    exit.OtherTriggerToEnable = &entrance;
    // addLooks finds this object by its name and uses the result unchecked, so it must exist
    // before addLooks runs.
    place(scene, "Cave_Mouth", {0.0f, 0.0f, kMouthZ}, &cave);
    // Out past the rocks, the way on to the labyrinth.
    addBuoy(scene, "Buoy_Cave", {6.0f, kWaterLineY, kMouthZ - 8.0f}, cave);
}

engine::ParticleSystem& rain(Scene& scene, const char* name, glm::vec3 position, GameObject& cave) {
    auto& particles = place(scene, name, position, &cave).addComponent<engine::ParticleSystem>();
    particles.startSize = 0.05f;
    particles.look = engine::ParticleSystem::Look::Rain;
    return particles;
}

// The exterior shell reaches half a metre beyond the rock on each side in x and z, and up to 10.5,
// above the roof's 9. It is drawn without a collider, so the boat passes through it.
void addLooks(Scene& scene, GameManager& director, GameObject& cave) {
    // Seen from outside only: the player inside sees the inner rock.
    director.Cave_ExteriorWalls = &shown(scene, "Cave_ExteriorWalls", engine::Shape::Box, {2.0f, 5.0f, 2.0f},
                                         {17.0f, 11.0f, 25.0f}, {0.26f, 0.26f, 0.28f, 1.0f}, &cave);
    auto& front = rain(scene, "RainFX_FrontCaveEntrance", {0.0f, 0.0f, 0.0f}, cave);
    front.gameObject().addComponent<CopyTransformTarget>().Target = &cave.transform().find("Cave_Mouth")->gameObject();
    director.RainFX_FrontCaveEntrance = &front;
    // Both stand one metre outside the mouth, at x = -2 and 2.
    director.ListRainFX_WhenInsideCave = {&rain(scene, "RainFX_InsideCave_1", {-2.0f, 6.0f, kMouthZ - 1.0f}, cave),
                                          &rain(scene, "RainFX_InsideCave_2", {2.0f, 6.0f, kMouthZ - 1.0f}, cave)};
}

void addLeverAndGate(Scene& scene, GameObject& cave) {
    GameObject& gate = block(scene, "Metal_Gate", {4.9f, kLedgeTop, kGateZ - kGateHalfWidth},
                             {5.1f, kLedgeTop + 3.0f, kGateZ + kGateHalfWidth}, colour::metal, &cave, "Metal");
    // The last argument makes the clip send SendEvent1, which addOpeningLook turns into the lift;
    // without it the gate would animate but stay in the way.
    gate.addComponent<engine::Animator>().controller = triggerAnimation("Open", "Opened", 2.0f, true);
    // The gate's foot rises from 0.55 to 3.75, just past the doorway's top at 3.6.
    addOpeningLook(gate, {0.0f, 3.2f, 0.0f}, 2.0f);
    auto& gateSound = sound(gate, "MetalGate", 2.0f);
    place(scene, "Cave_GateWay", {3.0f, kLedgeTop, kGateZ}, &cave);

    // Hangs 0.1 off the east wall, its centre 0.95 above the ledge, where the player can walk up
    // to it.
    GameObject& lever = solid(scene, "DoorCave_Lever", {3.8f, 1.5f, 3.0f}, {0.2f, 0.6f, 0.2f}, colour::metal, &cave);
    lever.setTag("Interactables");
    lever.addComponent<engine::Animator>().controller = triggerAnimation("Activate", "Pulled", 0.5f);
    sound(lever, "Lever", 0.5f);
    auto& pull = lever.addComponent<DoorCave_Lever>();
    // The lever works the gate through these references, so the gate and its sound are built
    // first.
    pull.Animator_Metal_Gate = gate.getComponent<engine::Animator>();
    pull.AudioSource_Metal_Gate = &gateSound;
}

}  // namespace

// The anchor must already have its final position and heading, because the gate's targets and the
// landing's spots are computed during this call.
void addCave(LevelContext& level, GameObject& anchor) {
    Scene& scene = level.scene;
    addWalls(scene, anchor);
    addEntranceAndExit(scene, level.director, anchor);
    addLooks(scene, level.director, anchor);
    addLeverAndGate(scene, anchor);
    // The deck continues the ledge by 0.6 towards the water at the same height. The boat's heading
    // of 180 points it back at the mouth, and the player's 90 faces the ledge.
    addLanding(scene, anchor, "Cave",
               {{1.0f, 0.25f, -6.0f}, {1.6f, kLedgeTop, 2.0f}, {-1.0f, 0.0f, 0.0f}, 0.0f, 180.0f, 90.0f});
    // Stands in the middle of the chamber, straight behind the gate.
    level.director.Landmark_Button_Blue_Cave = &addLandmarkButton(scene, anchor, "Blue", Button_Color::Blue,
                                                                  {7.5f, kLedgeTop, kGateZ}, {0.2f, 0.4f, 1.0f, 1.0f});
}

}  // namespace level
