// The harbour office on the shore: a main door with its keypad, a locked
// storeroom door, a cupboard, a drawer, the radio, its lights and the purple button.
#include <memory>

#include "core/props/door_mech.h"
#include "core/props/door_office.h"
#include "core/props/drawer_mech.h"
#include "core/props/main_door_office.h"
#include "core/props/panel_door.h"
#include "core/props/radio.h"
#include "core/zones/trigger_rain_fx.h"
#include "scenes/places/places.h"

namespace level {

namespace {

using engine::AnimatorController;

// Puts up the shell first and then the things that can be used in it, with positions relative to
// the anchor and the floor near zero. Both doors come from one template, which gives them the same
// animation, sounds and tag and leaves the caller to set what differs. The usable objects get
// their parts here, but how they respond is left to their own components. The button stands at the
// back, so the way to it leads through the main door.
constexpr float kWallHeight = 3.0f;
constexpr float kDoorHeight = 2.2f;

void addWalls(Scene& scene, GameObject& office) {
    const struct {
        const char* name;
        // The north wall is split round a gap 1.2 wide, closed above 2.2 by the piece over the
        // door. The side walls fit between the north and south ones, so the corners do not
        // overlap.
        glm::vec3 min, max;
    } walls[] = {{"Office_Wall_NorthWest", {-5.0f, 0.0f, 3.8f}, {-0.6f, kWallHeight, 4.0f}},
                 {"Office_Wall_NorthEast", {0.6f, 0.0f, 3.8f}, {5.0f, kWallHeight, 4.0f}},
                 {"Office_Wall_OverDoor", {-0.6f, kDoorHeight, 3.8f}, {0.6f, kWallHeight, 4.0f}},
                 {"Office_Wall_South", {-5.0f, 0.0f, -4.0f}, {5.0f, kWallHeight, -3.8f}},
                 {"Office_Wall_West", {-5.0f, 0.0f, -3.8f}, {-4.8f, kWallHeight, 3.8f}},
                 {"Office_Wall_East", {4.8f, 0.0f, -3.8f}, {5.0f, kWallHeight, 3.8f}},
                 {"Office_Roof", {-5.2f, kWallHeight, -4.2f}, {5.2f, kWallHeight + 0.2f, 4.2f}}};
    for (const auto& w : walls) block(scene, w.name, w.min, w.max, colour::plaster, &office);
    place(scene, "Office_Doorway", {0.0f, 0.0f, 4.6f}, &office);
    block(scene, "Office_Floor", {-4.8f, -0.1f, -3.8f}, {4.8f, 0.02f, 3.8f}, colour::wood, &office);
}

// Opens and closes on each use; the closing clip calls back for its sound,
// and both clips move the door out of the way and back.
engine::AnimatorControllerRef officeDoorAnimation() {
    auto c = std::make_shared<AnimatorController>();
    // Closed is just the starting state and has no events, so a door makes no closing sound when
    // the level loads. After the first use it alternates between Open and Closing, whose last
    // frame serves as the shut position.
    c->states = {{"Closed", 1.0f, false, {}},
                 {"Open", 1.0f, false, {{0.05f, "SendEvent1"}}},
                 {"Closing", 1.0f, false, {{0.05f, "SendEvent2"}, {0.95f, "Anim_EventCloseDoor"}}}};
    c->transitions = {{"Closed", "Open", {{"isOpen", AnimatorController::Test::IsTrue}}},
                      {"Open", "Closing", {{"isOpen", AnimatorController::Test::IsFalse}}},
                      {"Closing", "Open", {{"isOpen", AnimatorController::Test::IsTrue}}}};
    return c;
}

// Works for a component type that has the audio members assigned below; they are matched by name
// at compile time, so the door types need no common base here.
template <class Door>
Door& addDoor(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size, glm::vec3 openOffset,
              GameObject& office) {
    GameObject& object = solid(scene, name, position, size, colour::wood, &office);
    object.setTag("Interactables");
    // Animator, audio source and opening look are in place before the door component is added, so
    // it finds them on its own object from the start.
    object.addComponent<engine::Animator>().controller = officeDoorAnimation();
    auto& source = object.addComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    addOpeningLook(object, openOffset, 0.8f);
    auto& door = object.addComponent<Door>();
    door.AudioSource = &source;
    door.Audio_Open = engine::makeClip("DoorOpen", 1.0f);
    door.Audio_Close = engine::makeClip("DoorClose", 1.0f);
    door.Audio_TryLockedDoor = engine::makeClip("DoorLocked", 0.6f);
    // Returned so that the caller can set what is particular to one door, such as its lock.
    return door;
}

void addDoors(Scene& scene, GameObject& office) {
    // Fills the gap from x -0.6 to 0.6. Its offset of -1.25 takes it to -1.85 to -0.65, clear of
    // the gap and, being thinner than the wall, hidden inside the north-west piece.
    addDoor<MainDoor_Office>(scene, "MainDoor_Office", {0.0f, kDoorHeight * 0.5f, 3.9f}, {1.2f, kDoorHeight, 0.1f},
                             {-1.25f, 0.0f, 0.0f}, office);
    // Hangs on the outer side, just off the wall's face at z 4.0 and beside the gap, so it can be
    // reached while the door is shut.
    GameObject& keypad = solid(scene, "Panel_Door", {1.0f, 1.3f, 4.06f}, {0.25f, 0.35f, 0.08f}, colour::metal, &office);
    keypad.setTag("Interactables");
    keypad.addComponent<Panel_Door>();
    // Stands flat against the east wall, which has no gap behind it, so it is a door for show: it
    // has to stay locked, or it would open onto bare wall.
    addDoor<Door_Office>(scene, "Door_Office_Storeroom", {4.75f, kDoorHeight * 0.5f, 1.5f}, {0.1f, kDoorHeight, 1.0f},
                         {0.0f, 0.0f, -1.05f}, office)
        .isLocked = true;
}

// A cupboard door and a drawer, each worked with E from inside its volume.
void addFurniture(Scene& scene, GameObject& office) {
    block(scene, "Office_Cupboard", {-4.8f, 0.0f, 1.5f}, {-4.1f, 2.0f, 3.0f}, colour::wood, &office);
    // The object's origin is the hinge, at the cupboard's edge z 1.5, and the panel hangs 0.75 to
    // the side so that it covers z 1.5 to 3.0. Turning the object swings the panel about that
    // edge; a centred panel would spin in place.
    GameObject& cupboardDoor = volume(scene, "Office_CupboardDoor", {-4.0f, 1.0f, 1.5f}, {1.6f, 2.0f, 1.6f}, &office);
    shown(scene, "Office_CupboardDoor_Panel", engine::Shape::Box, {0.0f, 0.0f, 0.75f}, {0.05f, 2.0f, 1.5f},
          colour::wood, &cupboardDoor);
    auto& mech = cupboardDoor.addComponent<DoorMech>();
    mech.CloseRotation = {0.0f, 0.0f, 0.0f};
    mech.OpenRotation = {0.0f, -100.0f, 0.0f};
    mech.rotSpeed = 3.0f;

    block(scene, "Office_Cabinet", {-4.8f, 0.0f, -3.5f}, {-3.6f, 0.9f, -1.5f}, colour::wood, &office);
    // Used both as the starting place and as ClosePosition, so the two cannot drift apart and the
    // drawer does not jump on its first move. The front lies just before the cabinet's face at x
    // -3.6, and opening adds 0.4 away from it.
    const glm::vec3 closed{-3.5f, 0.6f, -2.5f};
    GameObject& drawer = volume(scene, "Drawer", closed, {1.6f, 1.6f, 1.6f}, &office);
    shown(scene, "Drawer_Front", engine::Shape::Box, {0.0f, 0.0f, 0.0f}, {0.1f, 0.25f, 0.8f}, colour::wood, &drawer);
    auto& slide = drawer.addComponent<DrawerMech>();
    slide.ClosePosition = closed;
    slide.OpenPosition = closed + glm::vec3(0.4f, 0.0f, 0.0f);
}

void addRadioAndLights(Scene& scene, GameObject& office) {
    block(scene, "Office_Desk", {2.2f, 0.0f, -3.5f}, {4.6f, 0.8f, -1.5f}, colour::wood, &office);
    // Half its height of 0.3 above the desk's top: 0.8 plus 0.15 gives 0.95, so it rests on the
    // surface.
    GameObject& radio = solid(scene, "Radio", {2.5f, 0.95f, -2.5f}, {0.4f, 0.3f, 0.2f}, colour::metal, &office);
    radio.setTag("Interactables");
    auto& broadcast = sound(radio, "RadioBroadcast", 30.0f, true);
    broadcast.playOnAwake = true;
    // The click gets a child object with a source of its own, so it can sound without stopping or
    // replacing the broadcast.
    GameObject& click = place(scene, "Radio_Button", {0.0f, 0.0f, 0.0f}, &radio);
    GameObject& light = shown(scene, "Radio_Light", engine::Shape::Sphere, {0.3f, 0.4f, 0.0f}, glm::vec3(0.2f),
                              {0.2f, 0.8f, 0.2f, 1.0f}, &radio);
    auto& sphere = *light.getComponent<engine::Renderer>();
    sphere.material->setColor("_EmissionColor", {0.2f, 1.0f, 0.2f, 1.0f});
    auto& set = radio.addComponent<Radio>();
    set.AudioSource_Radio = &broadcast;
    set.AudioSource_Button = &sound(click, "RadioClick", 0.2f);
    set.SphereLightRenderer = &sphere;
    // A separate dark material, given to the radio next to the sphere's renderer, whose own
    // material glows green; changing colours on that one instead would lose the lit look.
    set.Mat_LightBlack = std::make_shared<engine::Material>();
    set.Mat_LightBlack->setColor("_BaseColor", {0.02f, 0.02f, 0.02f, 1.0f});

    // std::pair deduces both names as const char*, so entries of different length share one type
    // and can stand in the same list.
    for (const auto& [name, position] : {std::pair{"Office_Light", glm::vec3(0.0f, 2.85f, 0.0f)},
                                         std::pair{"Office_Light_Desk", glm::vec3(4.2f, 1.0f, -3.2f)}}) {
        GameObject& lamp = shown(scene, name, engine::Shape::Sphere, position, glm::vec3(0.3f), colour::lamp, &office);
        lamp.getComponent<engine::Renderer>()->material->setColor("_EmissionColor", colour::lamp);
    }
}

}  // namespace

void addOffice(LevelContext& level, GameObject& anchor) {
    Scene& scene = level.scene;
    addWalls(scene, anchor);
    addDoors(scene, anchor);
    addFurniture(scene, anchor);
    addRadioAndLights(scene, anchor);
    addLandmarkButton(scene, anchor, "Purple", Button_Color::Purple, {0.0f, 0.0f, -3.0f}, {0.6f, 0.2f, 0.9f, 1.0f});
    // Lies within the walls, x -4.5 to 4.5 and z -3.5 to 3.5, so rain is not switched off for
    // someone standing outside against them.
    volume(scene, "Trigger_Rain_Shelter", {0.0f, 1.0f, 0.0f}, {9.0f, 2.0f, 7.0f}, &anchor)
        .addComponent<Trigger_RainFX>()
        .DisableRainFX = true;
    // Just outside the main door, z 4.75 to 6.25, with the flag left at its default. It does not
    // touch the shelter volume, so the two are never occupied at once in the doorway.
    volume(scene, "Trigger_Rain_Open", {0.0f, 1.0f, 5.5f}, {3.0f, 2.0f, 1.5f}, &anchor).addComponent<Trigger_RainFX>();
}

}  // namespace level
