// The end area: a walled harbour on the water whose only ways in are six
// coloured doors, each opened by its button; the end music, the end zone and
// the sea monster that rises in front of whoever comes near.
#include <memory>

#include "core/game_manager.h"
#include "core/landmarks/door_end.h"
#include "core/monster_manager.h"
#include "core/timeline_cinematic_manager.h"
#include "core/triggers/trigger_monster_appear.h"
#include "core/zones/trigger_end_music.h"
#include "engine/audio/area_audio_source.h"
#include "level/triggers/base_scene_events.h"
#include "level/triggers/on_trigger_events_scene_events.h"
#include "scenes/places/places.h"

namespace level {

namespace {

using engine::AnimatorController;

// Fills the scene under one anchor object and, as it goes, stores pointers to the new objects in
// the game and monster managers, which work through them once the level runs. addEndArea calls
// five helpers in turn; none reads what another has built, but they share the layout constants
// below, so walls, doors and volumes stay aligned when one number changes. The manager references
// must outlive the scene's triggers, because events are bound to them here. The west side carries
// the doors, and a visitor from there meets the triggers by falling distance from the wall.
constexpr float kHalf = 20.0f;
constexpr float kWallBottom = -2.0f;
constexpr float kWallTop = 6.0f;
constexpr float kDoorHalfWidth = 2.0f;
// Must stay above twice kDoorHalfWidth: 6 between centres less 4 of door leaves a strip of wall 2
// wide between neighbours.
constexpr float kDoorSpacing = 6.0f;

struct DoorSpec {
    const char* name;
    // A pointer to member, so one loop can fill six differently named handles of the manager.
    engine::Handle<DoorEnd> GameManager::*field;
    glm::vec4 color;
};

// Spreads indices 0 to 5 evenly about the middle: 2.5 is halfway between them, so the centres run
// -15, -9, -3, 3, 9, 15. Another number of doors needs another midpoint.
constexpr float doorCentre(int i) { return kDoorSpacing * (static_cast<float>(i) - 2.5f); }

void addWalls(Scene& scene, GameObject& area) {
    const float h = kHalf + 0.5f;
    block(scene, "EndArea_Wall_North", {-h, kWallBottom, kHalf - 0.5f}, {h, kWallTop, h}, colour::rock, &area);
    block(scene, "EndArea_Wall_South", {-h, kWallBottom, -h}, {h, kWallTop, -kHalf + 0.5f}, colour::rock, &area);
    block(scene, "EndArea_Wall_East", {kHalf - 0.5f, kWallBottom, -h}, {h, kWallTop, h}, colour::rock, &area);
    // The west wall stands between the doors.
    float from = -h;
    // Six doors leave seven pieces of wall, hence the inclusive bound. The first piece runs from
    // -20.5 to -17, then the next starts past the door at -13 and ends at -11; the last has no
    // door after it and runs from 17 to the corner at 20.5.
    for (int i = 0; i <= 6; ++i) {
        const float to = i < 6 ? doorCentre(i) - kDoorHalfWidth : h;
        block(scene, "EndArea_Wall_West_" + std::to_string(i), {-h, kWallBottom, from}, {-kHalf + 0.5f, kWallTop, to},
              colour::rock, &area);
        from = to + 2.0f * kDoorHalfWidth;
    }
}

void addDoors(Scene& scene, GameManager& director, GameObject& area) {
    const DoorSpec doors[] = {{"Door_Red", &GameManager::Door_Red, {0.8f, 0.1f, 0.1f, 1.0f}},
                              {"Door_Yellow", &GameManager::Door_Yellow, {0.9f, 0.8f, 0.1f, 1.0f}},
                              {"Door_Green", &GameManager::Door_Green, {0.1f, 0.8f, 0.2f, 1.0f}},
                              {"Door_Blue", &GameManager::Door_Blue, {0.2f, 0.35f, 0.9f, 1.0f}},
                              {"Door_Purple", &GameManager::Door_Purple, {0.55f, 0.2f, 0.8f, 1.0f}},
                              {"Door_White", &GameManager::Door_White, {0.9f, 0.9f, 0.9f, 1.0f}}};
    for (int i = 0; i < 6; ++i) {
        const float z = doorCentre(i);
        // Half as thick as the wall, 0.5 against 1, and centred in it, so the door sits recessed
        // in its gap. It uses the same doorCentre and half width as addWalls, which keeps it
        // filling the gap.
        GameObject& door = block(scene, doors[i].name, {-kHalf - 0.25f, -1.0f, z - kDoorHalfWidth},
                                 {-kHalf + 0.25f, kWallTop - 0.5f, z + kDoorHalfWidth}, doors[i].color, &area);
        door.getComponent<engine::Renderer>()->material->setColor("_EmissionColor", doors[i].color * 0.3f);
        door.addComponent<engine::Animator>().controller = boolAnimation("isOpen", "Closed", "Open", 2.0f, true);
        // The lift of 6.5 equals the door's own height, from -1 to 5.5, so an opened door clears
        // its whole former place.
        addOpeningLook(door, {0.0f, kWallTop + 0.5f, 0.0f}, 2.0f);
        // Subscript and dot bind tighter than the member-pointer operator, so this reads the field
        // from the table first and then assigns that handle in the manager.
        director.*doors[i].field = &door.addComponent<DoorEnd>();
    }
    director.AudioSource_DoorsEnd =
        &sound(place(scene, "AudioSource_DoorsEnd", {-kHalf, 4.0f, 0.0f}, &area), "DoorsEnd", 3.0f, false, 20.0f);
}

// The music fades in past the doors; its area source is heard in the end zone.
void addMusicAndZones(Scene& scene, GameManager& director, GameObject& area) {
    // 38 by 38 keeps the zones 0.5 clear of the walls' inner faces at 19.5. With a height of 8
    // about y 2 they reach from wall bottom to wall top.
    const glm::vec3 inside{2.0f * kHalf - 2.0f, 8.0f, 2.0f * kHalf - 2.0f};
    GameObject& audioZone = volume(scene, "AreaAudioZone_End", {0.0f, 2.0f, 0.0f}, inside, &area);
    director.AreaAudioZone_End = &audioZone;
    director.AreaZone_End = &volume(scene, "AreaZone_End", {0.0f, 2.0f, 0.0f}, inside, &area);
    GameObject& music = place(scene, "AudioSource_EndMusic", {0.0f, 2.0f, 0.0f}, &area);
    auto& source = sound(music, "EndMusic", 150.0f, true);
    source.spatialBlend = 0.0f;  // music is heard flat
    // Starts silent, so that the looping source is not heard before something raises its volume.
    source.setVolume(0.0f);
    auto& areaSource = music.addComponent<engine::AreaAudioSource>();
    areaSource.baseVolume = 0.7f;
    // The list holds the address of the zone made above, so the zone has to be created before this
    // line.
    areaSource.zones = {&audioZone};
    director.AudioSource_EndMusic = &source;
    // A strip 2 thick, 4 inside the west wall and 38 long, so it lies across the way in from
    // whichever door was opened.
    volume(scene, "TriggerEndMusic", {-kHalf + 4.0f, 2.0f, 0.0f}, {2.0f, 8.0f, 2.0f * kHalf - 2.0f}, &area)
        .addComponent<TriggerEndMusic>()
        .AudioSource_EndMusic = &source;
    // On the far side from the doors, x 11 to 17, so the whole harbour has to be crossed to reach
    // it. emplace creates the event that the listener is then added to.
    volume(scene, "Trigger_End", {kHalf - 6.0f, 2.0f, 0.0f}, {6.0f, 8.0f, 2.0f * kHalf - 2.0f}, &area)
        .addComponent<OnTriggerEvents_SceneEvents>()
        .EventOnEnterTrigger.emplace()
        .add(director, &GameManager::OnEnterTriggerEnd);
    director.Click_Confirm = engine::makeClip("Click_Confirm", 0.3f);
}

// Builds a two-state controller in which the trigger parameter and the state it starts share one
// name. With "Dive" and 1.2, firing Dive enters a Dive state 1.2 long that does not loop. The one
// transition leads into that state; none is listed back to the idle one.
engine::AnimatorControllerRef oneShot(const char* idle, bool loops, const char* trigger, float length) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{idle, 2.0f, loops, {}}, {trigger, length, false, {}}};
    c->transitions = {{"", trigger, {{trigger, AnimatorController::Test::Trigger}}}};
    return c;
}

void addMonsterBody(Scene& scene, MonsterManager& monster, GameObject& area) {
    // Waits 50 below the area's origin, out of sight, until the manager moves it. Movement clips
    // belong to this root and the roar to the body under it, so the two animators can run at the
    // same time.
    GameObject& root = place(scene, "Parent_Monster", {10.0f, -50.0f, 5.0f}, &area);
    root.addComponent<engine::Animator>().controller = oneShot("Swim", true, "Dive", 1.2f);
    GameObject& body = place(scene, "Monster_Body", {0.0f, 0.0f, 0.0f}, &root);
    // The scale is on the body and not on the root, so the sound sources placed under the root are
    // not stretched with it.
    body.transform().setLocalScale({6.0f, 6.0f, 18.0f});
    body.addComponent<engine::Animator>().controller = oneShot("Idle", true, "RoarAndCrawl", 4.0f);
    auto& skin = body.addComponent<engine::Renderer>();
    skin.shape = engine::Shape::Capsule;
    skin.skinned = true;
    skin.material->setColor("_BaseColor", {0.1f, 0.25f, 0.2f, 1.0f});
    skin.material->setColor("_EmissionColor", {0.02f, 0.08f, 0.05f, 1.0f});
    // The body's own size: a unit box under its scale.
    volume(scene, "Trigger_MonsterReached_Player", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), &body)
        .addComponent<OnTriggerEvents_SceneEvents>()
        .EventOnEnterTrigger.emplace()
        .add(monster, &MonsterManager::OnEnterTrigger_MonsterReached_Player);
    monster.Parent_Monster = &root;
    monster.Animator_Monster = root.getComponent<engine::Animator>();
    monster.Animator_Monster_Mesh = body.getComponent<engine::Animator>();
    monster.List_SkinnedMeshRenderers = {&skin};
    monster.AudioSource_Monster_Far_Roar_EndArea =
        &sound(place(scene, "Monster_Roar_EndArea", {}, &root), "MonsterRoarEnd", 4.0f, false, 40.0f);
    monster.AudioSource_Monster_Swimming_Loop =
        &sound(place(scene, "Monster_Swimming_Loop", {}, &root), "MonsterSwim", 6.0f, true, 40.0f);
    monster.Audio_Monster_Roar1 = engine::makeClip("MonsterRoar1", 3.0f);
    monster.Audio_Monster_Roar2 = engine::makeClip("MonsterRoar2", 3.0f);
    monster.Audio_Monster_Roar3 = engine::makeClip("MonsterRoar3", 3.0f);
    monster.Audio_Dive1 = engine::makeClip("MonsterDive", 2.0f);
}

// On the way in: first the hidden monster is moved to its second far point,
// then, once three buttons are pressed, it rises inside the harbour, in
// sight of the doors, and the cinematic plays.
void addMonsterEvents(Scene& scene, MonsterManager& monster, GameObject& area) {
    // Same x and z as the root's resting place, but 8 up. The yaw of 270 turns it towards negative
    // x, the side of the doors.
    monster.Spawn_Monster_Appear_Far_EndArea1 =
        &place(scene, "Spawn_Monster_Appear_Far_EndArea1", {10.0f, 8.0f, 5.0f}, &area, 270.0f);
    monster.Spawn_Monster_Appear_Far2 =
        &place(scene, "Spawn_Monster_Appear_Far2", {40.0f, -20.0f, 0.0f}, &area, 270.0f);

    auto& far2 = volume(scene, "Trigger_Monster_Appear_Far2", {-kHalf - 18.0f, 1.0f, -8.0f}, {2.0f, 8.0f, 30.0f}, &area)
                     .addComponent<Base_SceneEvents>();
    // Starts off and is switched on through the approach trigger, which lies further out: x -45
    // against -38. Someone leaving the harbour therefore crosses this one without effect unless
    // the approach was passed before.
    far2.DisableOnStart = true;
    far2.DisableOnTriggerEvent = true;
    far2.EventOnEnterTrigger.emplace().add(monster, &MonsterManager::OnEnterTrigger_Monster_Appear_Far2);
    auto& approach = volume(scene, "Trigger_MonsterAppear", {-kHalf - 25.0f, 1.0f, -8.0f}, {2.0f, 8.0f, 30.0f}, &area)
                         .addComponent<Trigger_MonsterAppear>();
    approach.DisableOnTriggerEvent = true;
    approach.OtherTriggerToEnable = &far2;

    GameObject& event = place(scene, "Event_Monster_Far_EndArea", {-kHalf - 9.0f, 0.0f, 0.0f}, &area);
    auto& relay =
        volume(scene, "Trigger_Monster_Appear_Far_EndArea", {0.0f, 1.0f, 0.0f}, {6.0f, 8.0f, 2.0f * kHalf}, &event)
            .addComponent<OnTriggerEvents_SceneEvents>();
    // One pass is enough: without this, crossing the strip again would call both listeners again.
    relay.DisableAfterTriggerEvent = true;
    auto& enter = relay.EventOnEnterTrigger.emplace();
    enter.add(monster, &MonsterManager::OnEnterTrigger_Monster_Appear_Far_EndArea);
    // Looked up by name, so the cinematic manager has to be in the scene before this runs; if it
    // is not found, the monster still appears but no cinematic is bound. An object of that name
    // must carry the component, as the result is used directly.
    if (GameObject* cinematic = scene.find("TimelineCinematicManager"))
        enter.add(*cinematic->getComponent<TimelineCinematicManager>(),
                  &TimelineCinematicManager::PlayCinematic_MonsterAppear);
    // The manager gets the parent, not the volume, so it can act on the whole event through one
    // object.
    monster.Event_Monster_Far_EndArea = &event;
}

}  // namespace

// The anchor becomes the parent of the parts, so moving it moves the harbour together with its
// triggers and spawn points.
void addEndArea(LevelContext& level, GameObject& anchor) {
    Scene& scene = level.scene;
    addWalls(scene, anchor);
    addDoors(scene, level.director, anchor);
    addMusicAndZones(scene, level.director, anchor);
    addMonsterBody(scene, level.monster, anchor);
    addMonsterEvents(scene, level.monster, anchor);
}

}  // namespace level
