#include "scenes/level_world.h"

#include <memory>

#include "core/ambient/audio_random_play.h"
#include "core/ambient/look_at_cam.h"
#include "core/falls/trigger_player_fall_in_hole.h"
#include "core/falls/trigger_player_fall_in_maelstrom.h"
#include "core/falls/trigger_player_fall_side_detection.h"
#include "core/falls/trigger_side_detection_maelstrom.h"
#include "core/game_manager.h"
#include "core/landmarks/button_door_end.h"
#include "core/landmarks/door_end.h"
#include "core/landmarks/particle_light_landmark.h"
#include "core/landmarks/stay_at_player_radius.h"
#include "core/monster_manager.h"
#include "core/props/door_cave_lever.h"
#include "core/props/door_office.h"
#include "core/props/drawer_mech.h"
#include "core/props/radio.h"
#include "core/zones/trigger_end_music.h"
#include "core/zones/trigger_rain_fx.h"
#include "core/zones/trigger_set_fog_parameters.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "frontend/in_app_review_manager.h"
#include "level/triggers/base_scene_events.h"
#include "level/triggers/on_trigger_events_scene_events.h"

namespace prefabs {

namespace {

using engine::AnimatorController;
using engine::GameObject;
using engine::Scene;

GameObject& place(Scene& scene, const char* name, glm::vec3 position, GameObject* parent = nullptr) {
    GameObject& object = scene.createObject(name, parent);
    object.transform().setLocalPosition(position);
    return object;
}

GameObject& shown(Scene& scene, const char* name, engine::Shape shape, glm::vec3 position, glm::vec3 size,
                  glm::vec4 color, GameObject* parent = nullptr) {
    GameObject& object = place(scene, name, position, parent);
    object.transform().setLocalScale(size);
    auto& renderer = object.addComponent<engine::Renderer>();
    renderer.shape = shape;
    renderer.material->setColor("_BaseColor", color);
    return object;
}

GameObject& solid(Scene& scene, const char* name, engine::Shape shape, glm::vec3 position, glm::vec3 size,
                  glm::vec4 color, GameObject* parent = nullptr) {
    GameObject& object = shown(scene, name, shape, position, size, color, parent);
    object.addComponent<engine::BoxCollider>();
    return object;
}

// A trigger volume of the given size; the component that reacts is added after it.
GameObject& volume(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size) {
    GameObject& object = place(scene, name, position);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    object.setLayer(engine::kIgnoreRaycastLayer);
    return object;
}

// Two states switched by one bool parameter.
engine::AnimatorControllerRef boolAnimation(const char* parameter, const char* off, const char* on, float length) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{off, length, false, {}}, {on, length, false, {}}};
    c->transitions = {{off, on, {{parameter, AnimatorController::Test::IsTrue}}},
                      {on, off, {{parameter, AnimatorController::Test::IsFalse}}}};
    return c;
}

engine::AnimatorControllerRef triggerAnimation(const char* trigger, const char* state, float length) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Idle", length, false, {}}, {state, length, false, {}}};
    c->transitions = {{"Idle", state, {{trigger, AnimatorController::Test::Trigger}}}};
    return c;
}

engine::ParticleSystem& rain(Scene& scene, const char* name, glm::vec3 position) {
    auto& particles = place(scene, name, position).addComponent<engine::ParticleSystem>();
    particles.startSize = 0.05f;
    particles.look = engine::ParticleSystem::Look::Rain;
    return particles;
}

// A sound heard from where its object stands, at full volume within `heardWithin` metres.
engine::AudioSource& sound(GameObject& object, const char* clip, float length, bool loop = false, float heardWithin = 3.0f) {
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = engine::makeClip(clip, length);
    source.loop = loop;
    source.spatialBlend = 1.0f;
    source.minDistance = heardWithin;
    return source;
}

void addCave(Scene& scene, GameManager& director) {
    GameObject& cave = place(scene, "Cave", {-50.0f, 0.0f, 80.0f});
    // Its outer walls are only the look from outside, hidden while the player is in.
    director.Cave_ExteriorWalls = &shown(scene, "Cave_ExteriorWalls", engine::Shape::Box, {0.0f, 6.0f, 0.0f},
                                         {24.0f, 12.0f, 30.0f}, {0.3f, 0.3f, 0.32f, 1.0f}, &cave);
    director.RainFX_FrontCaveEntrance = &rain(scene, "RainFX_FrontCaveEntrance", {-50.0f, 8.0f, 62.0f});
    director.ListRainFX_WhenInsideCave = {&rain(scene, "RainFX_InsideCave_1", {-52.0f, 8.0f, 64.0f}),
                                          &rain(scene, "RainFX_InsideCave_2", {-48.0f, 8.0f, 64.0f})};
    auto& entrance = volume(scene, "Trigger_CaveEntrance", {-50.0f, 2.0f, 68.0f}, {10.0f, 6.0f, 2.0f})
                         .addComponent<Base_SceneEvents>();
    entrance.EventOnEnterTrigger.emplace().add(director, &GameManager::EnterCave);
    auto& exit = volume(scene, "Trigger_CaveExit", {-50.0f, 2.0f, 64.0f}, {10.0f, 6.0f, 2.0f})
                     .addComponent<Base_SceneEvents>();
    exit.EventOnEnterTrigger.emplace().add(director, &GameManager::ExitCave);
}

void addLighthouse(Scene& scene, GameManager& director) {
    auto& inside = volume(scene, "Trigger_LighthouseInside", {40.0f, 2.0f, 60.0f}, {4.0f, 4.0f, 4.0f})
                       .addComponent<Base_SceneEvents>();
    inside.EventOnEnterTrigger.emplace().add(director, &GameManager::OnEnterLightHouse, false);
    inside.EventOnExitTrigger.emplace().add(director, &GameManager::OnExitLightHouse, false);
    auto& balcony = volume(scene, "Trigger_LighthouseBalcony", {40.0f, 19.0f, 60.0f}, {7.0f, 2.0f, 7.0f})
                        .addComponent<Base_SceneEvents>();
    balcony.EventOnEnterTrigger.emplace().add(director, &GameManager::OnExitLightHouse, true);
    balcony.EventOnExitTrigger.emplace().add(director, &GameManager::OnEnterLightHouse, true);
}

void addWeatherZones(Scene& scene) {
    volume(scene, "Trigger_LowFog_Labyrinth", {30.0f, 2.0f, 130.0f}, {40.0f, 8.0f, 4.0f})
        .addComponent<Trigger_SetFogParameters>()
        .SetToLowFog = true;
    volume(scene, "Trigger_NormalFog_Labyrinth", {30.0f, 2.0f, 170.0f}, {40.0f, 8.0f, 4.0f})
        .addComponent<Trigger_SetFogParameters>();
    volume(scene, "Trigger_Rain_Shelter", {-20.0f, 2.0f, -30.0f}, {6.0f, 4.0f, 6.0f})
        .addComponent<Trigger_RainFX>()
        .DisableRainFX = true;
    volume(scene, "Trigger_Rain_Open", {-20.0f, 2.0f, -22.0f}, {6.0f, 4.0f, 2.0f}).addComponent<Trigger_RainFX>();
}

void addEndMusic(Scene& scene, GameManager& director) {
    GameObject& zone = volume(scene, "TriggerEndMusic", {0.0f, 2.0f, 240.0f}, {60.0f, 8.0f, 4.0f});
    GameObject& music = place(scene, "AudioSource_EndMusic", {0.0f, 2.0f, 260.0f});
    auto& source = sound(music, "EndMusic", 150.0f, true);
    source.spatialBlend = 0.0f;  // music is heard flat
    source.setVolume(0.0f);
    director.AudioSource_EndMusic = &source;
    zone.addComponent<TriggerEndMusic>().AudioSource_EndMusic = &source;
}

struct Landmark {
    const char* name;
    Button_Color color;
    glm::vec3 button;
    glm::vec3 marker;
    glm::vec4 tint;
};

constexpr Landmark kLandmarks[] = {
    {"Red", Button_Color::Red, {40.0f, 1.0f, 57.0f}, {40.0f, 25.0f, 60.0f}, {1.0f, 0.1f, 0.1f, 1.0f}},
    {"Yellow", Button_Color::Yellow, {-15.0f, 1.0f, -28.0f}, {-15.0f, 6.0f, -28.0f}, {1.0f, 0.9f, 0.1f, 1.0f}},
    {"Green", Button_Color::Green, {30.0f, 1.0f, 150.0f}, {30.0f, 8.0f, 150.0f}, {0.1f, 1.0f, 0.2f, 1.0f}},
    {"Blue", Button_Color::Blue, {-50.0f, 1.0f, 85.0f}, {-50.0f, 14.0f, 80.0f}, {0.2f, 0.4f, 1.0f, 1.0f}},
};

GameObject& addButton(Scene& scene, const Landmark& landmark) {
    GameObject& button = place(scene, (std::string("Landmark_Button_") + landmark.name).c_str(), landmark.button);
    button.setTag("Interactables");
    button.transform().setLocalScale({0.3f, 0.3f, 0.3f});
    button.addComponent<engine::BoxCollider>();
    auto& renderer = button.addComponent<engine::Renderer>();
    renderer.material->setColor("_BaseColor", {0.6f, 0.6f, 0.6f, 1.0f});
    renderer.material->setColor("_EmissionColor", {0.0f, 0.0f, 0.0f, 1.0f});
    button.addComponent<engine::Animator>().controller = boolAnimation("isPressed", "Up", "Pressed", 0.3f);
    sound(button, "ButtonPress", 0.4f);
    auto& press = button.addComponent<Button_DoorEnd>();
    press.ButtonColor = landmark.color;
    press.EmissionColor_Activated = landmark.tint;
    return button;
}

engine::Handle<engine::GameObject> addMarker(Scene& scene, const Landmark& landmark, GameObject& player) {
    GameObject& marker = place(scene, (std::string("Landmark_") + landmark.name).c_str(), landmark.marker);
    marker.addComponent<engine::ParticleSystem>().startSize = 2.0f;
    GameObject& target = place(scene, (std::string("LandmarkTarget_") + landmark.name).c_str(), landmark.marker);
    auto& stay = marker.addComponent<StayAtPlayerRadius>();
    stay.PlayerTransform = &player;
    stay.TargetObjectTransform = &target;
    stay.isEnabled = true;
    stay.ChangeSizeBasedOnDistance = true;
    return &marker;
}

void addLandmarks(Scene& scene, GameManager& director, GameObject& player) {
    engine::Handle<engine::GameObject>* markers[] = {&director.Landmark_Red, &director.Landmark_Yellow,
                                                     &director.Landmark_Green, &director.Landmark_Blue};
    for (std::size_t i = 0; i < std::size(kLandmarks); ++i) {
        GameObject& button = addButton(scene, kLandmarks[i]);
        if (kLandmarks[i].color == Button_Color::Blue) director.Landmark_Button_Blue_Cave = &button;
        *markers[i] = addMarker(scene, kLandmarks[i], player);
        GameObject& light = volume(scene, (std::string("LandmarkLight_") + kLandmarks[i].name).c_str(),
                                   kLandmarks[i].button, {6.0f, 4.0f, 6.0f});
        light.addComponent<engine::ParticleSystem>();
        light.addComponent<ParticleLightLandmark>();
    }
}

void addEndDoors(Scene& scene, GameManager& director) {
    engine::Handle<DoorEnd>* doors[] = {&director.Door_Red,   &director.Door_Yellow, &director.Door_Green,
                                        &director.Door_Blue,  &director.Door_Purple, &director.Door_White};
    const char* names[] = {"Door_Red", "Door_Yellow", "Door_Green", "Door_Blue", "Door_Purple", "Door_White"};
    for (int i = 0; i < 6; ++i) {
        GameObject& door = shown(scene, names[i], engine::Shape::Box, {-15.0f + 6.0f * static_cast<float>(i), 4.0f, 230.0f},
                                 {5.0f, 8.0f, 0.5f}, {0.5f, 0.5f, 0.5f, 1.0f});
        door.addComponent<engine::Animator>().controller = boolAnimation("isOpen", "Closed", "Open", 2.0f);
        *doors[i] = &door.addComponent<DoorEnd>();
    }
    director.AudioSource_DoorsEnd =
        &sound(place(scene, "AudioSource_DoorsEnd", {0.0f, 4.0f, 230.0f}), "DoorsEnd", 3.0f, false, 20.0f);
}

void addProps(Scene& scene) {
    GameObject& gate = solid(scene, "Metal_Gate", engine::Shape::Box, {-50.0f, 2.0f, 90.0f}, {6.0f, 4.0f, 0.3f},
                             {0.35f, 0.35f, 0.38f, 1.0f});
    gate.addComponent<engine::Animator>().controller = triggerAnimation("Open", "Opened", 2.0f);
    auto& gateSound = sound(gate, "MetalGate", 2.0f);
    GameObject& lever = place(scene, "DoorCave_Lever", {-47.0f, 1.2f, 88.0f});
    lever.setTag("Interactables");
    lever.transform().setLocalScale({0.2f, 0.6f, 0.2f});
    lever.addComponent<engine::BoxCollider>();
    lever.addComponent<engine::Animator>().controller = triggerAnimation("Activate", "Pulled", 0.5f);
    sound(lever, "Lever", 0.5f);
    auto& pull = lever.addComponent<DoorCave_Lever>();
    pull.Animator_Metal_Gate = gate.getComponent<engine::Animator>();
    pull.AudioSource_Metal_Gate = &gateSound;

    GameObject& office = solid(scene, "Door_Office", engine::Shape::Box, {-12.0f, 1.0f, -34.0f}, {1.0f, 2.0f, 0.1f},
                               {0.45f, 0.3f, 0.2f, 1.0f});
    office.setTag("Interactables");
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Closed", 1.0f, false, {}}, {"Open", 1.0f, false, {}}, {"Closing", 1.0f, false, {{0.95f, "Anim_EventCloseDoor"}}}};
    c->transitions = {{"Closed", "Open", {{"isOpen", AnimatorController::Test::IsTrue}}},
                      {"Open", "Closing", {{"isOpen", AnimatorController::Test::IsFalse}}},
                      {"Closing", "Open", {{"isOpen", AnimatorController::Test::IsTrue}}}};
    office.addComponent<engine::Animator>().controller = c;
    office.addComponent<engine::AudioSource>().spatialBlend = 1.0f;
    auto& door = office.addComponent<Door_Office>();
    door.Audio_Open = engine::makeClip("DoorOpen", 1.0f);
    door.Audio_Close = engine::makeClip("DoorClose", 1.0f);
    door.Audio_TryLockedDoor = engine::makeClip("DoorLocked", 0.6f);

    GameObject& drawer = volume(scene, "Drawer", {-14.0f, 0.8f, -33.0f}, {1.5f, 1.5f, 1.5f});
    auto& slide = drawer.addComponent<DrawerMech>();
    slide.ClosePosition = {-14.0f, 0.8f, -33.0f};
    slide.OpenPosition = {-14.0f, 0.8f, -32.6f};
}

void addAmbience(Scene& scene, GameObject& player) {
    GameObject& gulls = place(scene, "Seagulls", {10.0f, 12.0f, -5.0f});
    sound(gulls, "Seagull", 1.2f, false, 10.0f);
    auto& random = gulls.addComponent<AudioRandomPlay>();
    random.isEnabled = true;
    random.MinDelay = 6.0f;
    random.MaxDelay = 14.0f;
    GameObject& sign = place(scene, "Billboard_Jetty", {1.5f, 2.0f, -2.0f});
    sign.addComponent<engine::Renderer>().shape = engine::Shape::Plane;
    sign.addComponent<LookAtCam>().OnlyY = true;
    (void)player;
}

// A player volume whose entry calls a method of the monster.
void monsterEvent(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size, MonsterManager& monster,
                  void (MonsterManager::*hook)(), GameObject* parent = nullptr) {
    GameObject& object = volume(scene, name, position, size);
    if (parent != nullptr) object.transform().setParent(&parent->transform(), true);
    auto& relay = object.addComponent<OnTriggerEvents_SceneEvents>();
    relay.EventOnEnterTrigger.emplace().add(monster, hook);
}

void addMonster(Scene& scene) {
    GameObject& managerObject = place(scene, "MonsterManager", {0.0f, 0.0f, 280.0f});
    auto& monster = managerObject.addComponent<MonsterManager>();
    // The monster is huge: heard loud from far across the water.
    monster.AudioSource_Monster_Far_Roar =
        &sound(place(scene, "Monster_Far_Roar", {-40.0f, 5.0f, 120.0f}), "MonsterRoarFar", 4.0f, false, 60.0f);
    monster.AudioSource_Monster_Far_Roar_EndArea =
        &sound(place(scene, "Monster_Far_Roar_EndArea", {0.0f, 5.0f, 300.0f}), "MonsterRoarEnd", 4.0f, false, 40.0f);
    monster.AudioSource_Monster_Swimming_Loop =
        &sound(place(scene, "Monster_Swimming_Loop", {0.0f, 0.0f, 300.0f}), "MonsterSwim", 6.0f, true, 40.0f);
    monster.Audio_Monster_Roar1 = engine::makeClip("MonsterRoar1", 3.0f);
    monster.Audio_Monster_Roar2 = engine::makeClip("MonsterRoar2", 3.0f);
    monster.Audio_Monster_Roar3 = engine::makeClip("MonsterRoar3", 3.0f);
    monster.Audio_Dive1 = engine::makeClip("MonsterDive", 2.0f);

    GameObject& root = place(scene, "Parent_Monster", {0.0f, -20.0f, 300.0f});
    auto dive = std::make_shared<AnimatorController>();
    dive->states = {{"Swim", 2.0f, true, {}}, {"Dive", 1.2f, false, {}}};
    dive->transitions = {{"", "Dive", {{"Dive", AnimatorController::Test::Trigger}}}};
    root.addComponent<engine::Animator>().controller = dive;
    GameObject& body = place(scene, "Monster_Body", {0.0f, 0.0f, 0.0f}, &root);
    auto roar = std::make_shared<AnimatorController>();
    roar->states = {{"Idle", 2.0f, true, {}}, {"RoarAndCrawl", 4.0f, false, {}}};
    roar->transitions = {{"", "RoarAndCrawl", {{"RoarAndCrawl", AnimatorController::Test::Trigger}}}};
    body.addComponent<engine::Animator>().controller = roar;
    auto& skin = body.addComponent<engine::Renderer>();
    skin.shape = engine::Shape::Capsule;
    skin.skinned = true;
    skin.material->setColor("_BaseColor", {0.1f, 0.25f, 0.2f, 1.0f});
    body.transform().setLocalScale({6.0f, 6.0f, 18.0f});
    monster.Parent_Monster = &root;
    monster.Animator_Monster = root.getComponent<engine::Animator>();
    monster.Animator_Monster_Mesh = body.getComponent<engine::Animator>();
    monster.List_SkinnedMeshRenderers = {&skin};
    monster.Spawn_Monster_Appear_Far_EndArea1 = &place(scene, "Spawn_Monster_Appear_Far_EndArea1", {0.0f, -20.0f, 320.0f});
    monster.Spawn_Monster_Appear_Far2 = &place(scene, "Spawn_Monster_Appear_Far2", {30.0f, -20.0f, 320.0f});

    GameObject& roarEvent = place(scene, "Event_Monster_Audio_RoarOnly", {-40.0f, 0.0f, 110.0f});
    monsterEvent(scene, "Trigger_Monster_Audio_Roar", {-40.0f, 2.0f, 110.0f}, {30.0f, 8.0f, 4.0f}, monster,
                 &MonsterManager::OnEnterTrigger_Monster_Audio_Roar, &roarEvent);
    GameObject& endEvent = place(scene, "Event_Monster_Far_EndArea", {0.0f, 0.0f, 250.0f});
    monsterEvent(scene, "Trigger_Monster_Appear_Far_EndArea", {0.0f, 2.0f, 250.0f}, {60.0f, 8.0f, 4.0f}, monster,
                 &MonsterManager::OnEnterTrigger_Monster_Appear_Far_EndArea, &endEvent);
    monster.Event_Monster_Audio_RoarOnly = &roarEvent;
    monster.Event_Monster_Far_EndArea = &endEvent;
    monsterEvent(scene, "Trigger_MonsterReached_Player", {0.0f, 0.0f, 0.0f}, {8.0f, 8.0f, 20.0f}, monster,
                 &MonsterManager::OnEnterTrigger_MonsterReached_Player, &body);
}

GameObject& marker(Scene& scene, const char* name, glm::vec3 position, float yaw) {
    GameObject& object = place(scene, name, position);
    object.transform().setEulerAngles({0.0f, yaw, 0.0f});
    return object;
}

// The hole on the shore, with a respawn point on each side it can be approached from.
void addHole(Scene& scene) {
    auto& hole = volume(scene, "TriggerPlayerFall_InHole", {-8.0f, -3.0f, -26.0f}, {3.0f, 4.0f, 3.0f})
                     .addComponent<TriggerPlayerFall_InHole>();
    hole.RespawnPosition_SideA = &marker(scene, "Hole_Respawn_SideA", {-8.0f, 0.05f, -30.0f}, 0.0f);
    hole.RespawnPosition_SideB = &marker(scene, "Hole_Respawn_SideB", {-4.0f, 0.05f, -26.0f}, 270.0f);
    hole.RespawnPosition_SideC = &marker(scene, "Hole_Respawn_SideC", {-12.0f, 0.05f, -26.0f}, 90.0f);
    const std::pair<glm::vec3, TriggerSides> sides[] = {{{-8.0f, 1.0f, -29.0f}, TriggerSides::TriggerSideA},
                                                        {{-5.0f, 1.0f, -26.0f}, TriggerSides::TriggerSideB},
                                                        {{-11.0f, 1.0f, -26.0f}, TriggerSides::TriggerSideC}};
    for (const auto& [position, side] : sides) {
        auto& detection = volume(scene, "Hole_SideDetection", position, {2.0f, 2.0f, 2.0f})
                              .addComponent<Trigger_PlayerFall_SideDetection>();
        detection.TriggerPlayerFall = &hole;
        detection.TriggerSide = side;
    }
}

// The maelstrom out at sea, the side volumes around it and the boat's respawn points.
void addMaelstrom(Scene& scene, GameManager& director) {
    const glm::vec3 centre{60.0f, 0.0f, 200.0f};
    volume(scene, "TriggerPlayerFall_InMaelstrom", centre, {12.0f, 6.0f, 12.0f})
        .addComponent<TriggerPlayerFall_InMaelstrom>();
    const struct {
        TriggerSides side;
        glm::vec3 offset;
        float yaw;
        engine::Handle<GameObject>* respawn;
    } sides[] = {{TriggerSides::TriggerSideA, {0.0f, 0.0f, -30.0f}, 180.0f, &director.Respawn_SideA},
                 {TriggerSides::TriggerSideB, {30.0f, 0.0f, 0.0f}, 90.0f, &director.Respawn_SideB},
                 {TriggerSides::TriggerSideC, {0.0f, 0.0f, 30.0f}, 0.0f, &director.Respawn_SideC},
                 {TriggerSides::TriggerSideD, {-30.0f, 0.0f, 0.0f}, 270.0f, &director.Respawn_SideD}};
    for (const auto& s : sides) {
        volume(scene, "TriggerSideDetection_Maelstrom", centre + s.offset * 0.6f, {10.0f, 6.0f, 10.0f})
            .addComponent<TriggerSideDetection_Maelstrom>()
            .TriggerSide = s.side;
        *s.respawn = &marker(scene, "Respawn_Maelstrom", centre + s.offset, s.yaw);
    }
    director.DeathByMaelstrom = engine::makeClip("DeathByMaelstrom", 2.0f);
}

void addEndZone(Scene& scene, GameManager& director) {
    GameObject& zone = volume(scene, "Trigger_End", {0.0f, 2.0f, 270.0f}, {60.0f, 8.0f, 4.0f});
    zone.addComponent<OnTriggerEvents_SceneEvents>().EventOnEnterTrigger.emplace().add(director,
                                                                                       &GameManager::OnEnterTriggerEnd);
    director.AreaZone_End = &place(scene, "AreaZone_End", {0.0f, 0.0f, 265.0f});
    director.AreaAudioZone_End = &place(scene, "AreaAudioZone_End", {0.0f, 0.0f, 265.0f});
    director.Click_Confirm = engine::makeClip("Click_Confirm", 0.3f);
    place(scene, "InAppReviewManager", {0.0f, 0.0f, 0.0f}).addComponent<InAppReviewManager>();
}

}  // namespace

void addWorld(Scene& scene, GameManager& director, GameObject& player) {
    addCave(scene, director);
    addLighthouse(scene, director);
    addWeatherZones(scene);
    addEndMusic(scene, director);
    addLandmarks(scene, director, player);
    addEndDoors(scene, director);
    addProps(scene);
    addAmbience(scene, player);
    addMonster(scene);
    addHole(scene);
    addMaelstrom(scene, director);
    addEndZone(scene, director);
}

}  // namespace prefabs
