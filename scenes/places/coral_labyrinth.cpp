// The coral labyrinth: two rings of coral with the maelstrom at their heart.
// The outer ring opens on all four sides, the inner one only to the north; a
// coral islet inside holds the green button, whose press leads the boat out
// again at the side it came in by.
#include "core/falls/trigger_player_fall_in_maelstrom.h"
#include "core/falls/trigger_side_detection_maelstrom.h"
#include "core/game_manager.h"
#include "core/monster_manager.h"
#include "core/zones/trigger_set_fog_parameters.h"
#include "level/triggers/on_trigger_events_scene_events.h"
#include "scenes/places/places.h"

namespace level {

namespace {

constexpr float kOuter = 24.0f;
constexpr float kInner = 12.0f;
constexpr float kOuterGapHalf = 4.0f;
constexpr float kInnerGapHalf = 3.0f;
constexpr float kCoralBottom = -2.0f;
constexpr float kCoralTop = 2.5f;
constexpr float kRespawnDistance = 30.0f;

constexpr glm::vec4 kCorals[] = {
    {0.85f, 0.35f, 0.45f, 1.0f}, {0.95f, 0.55f, 0.2f, 1.0f}, {0.55f, 0.3f, 0.75f, 1.0f}, {0.2f, 0.7f, 0.65f, 1.0f}};

// A coral wall along x (or along z when `alongZ`) from `from` to `to`, at `at`.
void coral(Scene& scene, GameObject& labyrinth, int index, float from, float to, float at, bool alongZ) {
    const glm::vec3 min = alongZ ? glm::vec3(at - 0.5f, kCoralBottom, from) : glm::vec3(from, kCoralBottom, at - 0.5f);
    const glm::vec3 max = alongZ ? glm::vec3(at + 0.5f, kCoralTop, to) : glm::vec3(to, kCoralTop, at + 0.5f);
    block(scene, "Coral_" + std::to_string(index), min, max, kCorals[index % 4], &labyrinth);
}

void addCoralWalls(Scene& scene, GameObject& labyrinth) {
    int i = 0;
    const float o = kOuter + 0.5f, g = kOuterGapHalf;
    for (const float at : {-kOuter, kOuter})
        for (const bool alongZ : {false, true}) {
            coral(scene, labyrinth, i++, -o, -g, at, alongZ);
            coral(scene, labyrinth, i++, g, o, at, alongZ);
        }
    const float n = kInner + 0.5f, in = kInner - 0.5f;
    coral(scene, labyrinth, i++, -n, n, -kInner, false);
    coral(scene, labyrinth, i++, -in, in, -kInner, true);
    coral(scene, labyrinth, i++, -in, in, kInner, true);
    coral(scene, labyrinth, i++, -n, -kInnerGapHalf, kInner, false);
    coral(scene, labyrinth, i++, kInnerGapHalf, n, kInner, false);
}

struct Side {
    TriggerSides side;
    glm::vec3 direction;  // from the centre out through the side's gap
    engine::Handle<GameObject> GameManager::*respawn;
    const char* name;
};

constexpr float kFacingIn[] = {0.0f, 270.0f, 180.0f, 90.0f};

// At each gap of the outer ring: the volume that records the side, the fog
// that thickens inside and clears outside, and the boat's respawn point
// outside, facing in.
void addSides(Scene& scene, GameManager& director, GameObject& labyrinth) {
    const Side sides[] = {{TriggerSides::TriggerSideA, {0.0f, 0.0f, -1.0f}, &GameManager::Respawn_SideA, "A"},
                          {TriggerSides::TriggerSideB, {1.0f, 0.0f, 0.0f}, &GameManager::Respawn_SideB, "B"},
                          {TriggerSides::TriggerSideC, {0.0f, 0.0f, 1.0f}, &GameManager::Respawn_SideC, "C"},
                          {TriggerSides::TriggerSideD, {-1.0f, 0.0f, 0.0f}, &GameManager::Respawn_SideD, "D"}};
    for (int i = 0; i < 4; ++i) {
        const Side& s = sides[i];
        const glm::vec3 across = glm::abs(glm::vec3(s.direction.z, 0.0f, s.direction.x));
        const glm::vec3 gapSize = across * (2.0f * kOuterGapHalf) + glm::abs(s.direction) * 3.0f + glm::vec3(0, 4, 0);
        const std::string side = s.name;
        volume(scene, "TriggerSideDetection_Labyrinth_" + side, s.direction * kOuter + glm::vec3(0, 1, 0), gapSize,
               &labyrinth)
            .addComponent<TriggerSideDetection_Maelstrom>()
            .TriggerSide = s.side;
        volume(scene, "Trigger_LowFog_Labyrinth_" + side, s.direction * (kOuter - 2.5f) + glm::vec3(0, 1, 0),
               across * (2.0f * kOuterGapHalf) + glm::abs(s.direction) * 2.0f + glm::vec3(0, 4, 0), &labyrinth)
            .addComponent<Trigger_SetFogParameters>()
            .SetToLowFog = true;
        volume(scene, "Trigger_NormalFog_Labyrinth_" + side, s.direction * kRespawnDistance + glm::vec3(0, 1, 0),
               across * 12.0f + glm::abs(s.direction) * 5.0f + glm::vec3(0, 4, 0), &labyrinth)
            .addComponent<Trigger_SetFogParameters>();
        director.*s.respawn =
            &place(scene, "Respawn_Side" + side, s.direction * kRespawnDistance, &labyrinth, kFacingIn[i]);
    }
}

void addMaelstrom(Scene& scene, GameManager& director, GameObject& labyrinth) {
    GameObject& whirl = shown(scene, "Maelstrom", engine::Shape::Cylinder, {0.0f, kWaterLineY + 0.02f, 0.0f},
                              {10.0f, 0.05f, 10.0f}, {0.03f, 0.06f, 0.1f, 1.0f}, &labyrinth);
    whirl.getComponent<engine::Renderer>()->material->setColor("_EmissionColor", {0.02f, 0.08f, 0.12f, 1.0f});
    volume(scene, "TriggerPlayerFall_InMaelstrom", {0.0f, 0.0f, 0.0f}, {10.0f, 6.0f, 10.0f}, &labyrinth)
        .addComponent<TriggerPlayerFall_InMaelstrom>();
    director.DeathByMaelstrom = engine::makeClip("DeathByMaelstrom", 2.0f);
}

// The buoys mark the way in: round the corridor and through the inner gap to the islet.
void addIsletAndBuoys(Scene& scene, GameObject& labyrinth) {
    block(scene, "Coral_Islet", {-11.5f, -2.0f, -11.5f}, {-8.6f, 0.55f, -7.5f}, kCorals[0], &labyrinth, "Gravel");
    addLanding(scene, labyrinth, "CoralLabyrinth",
               {{-8.6f, 0.25f, -11.5f}, {-8.0f, 0.55f, -7.5f}, {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 270.0f});
    addLandmarkButton(scene, labyrinth, "Green", Button_Color::Green, {-10.4f, 0.55f, -9.5f}, {0.1f, 1.0f, 0.2f, 1.0f});
    const glm::vec3 buoys[] = {{0.0f, 0.0f, -18.0f}, {18.0f, 0.0f, -18.0f}, {18.0f, 0.0f, 18.0f},
                               {0.0f, 0.0f, 18.0f},  {0.0f, 0.0f, 9.0f},    {-9.0f, 0.0f, 6.0f}};
    for (std::size_t i = 0; i < std::size(buoys); ++i)
        addBuoy(scene, "Buoy_Labyrinth_" + std::to_string(i + 1), buoys[i] + glm::vec3(0, kWaterLineY, 0), labyrinth);
}

// Armed by the blue button: the monster's roar, heard on the way here from the cave.
void addFarRoar(LevelContext& level, GameObject& labyrinth) {
    Scene& scene = level.scene;
    MonsterManager& monster = level.monster;
    GameObject& event = place(scene, "Event_Monster_Audio_RoarOnly", {0.0f, 0.0f, -40.0f}, &labyrinth);
    volume(scene, "Trigger_Monster_Audio_Roar", {0.0f, 1.0f, 0.0f}, {80.0f, 8.0f, 4.0f}, &event)
        .addComponent<OnTriggerEvents_SceneEvents>()
        .EventOnEnterTrigger.emplace()
        .add(monster, &MonsterManager::OnEnterTrigger_Monster_Audio_Roar);
    monster.Event_Monster_Audio_RoarOnly = &event;
    monster.AudioSource_Monster_Far_Roar = &sound(place(scene, "Monster_Far_Roar", {-30.0f, 5.0f, -10.0f}, &labyrinth),
                                                  "MonsterRoarFar", 4.0f, false, 60.0f);
}

}  // namespace

void addCoralLabyrinth(LevelContext& level, GameObject& anchor) {
    addCoralWalls(level.scene, anchor);
    addSides(level.scene, level.director, anchor);
    addMaelstrom(level.scene, level.director, anchor);
    addIsletAndBuoys(level.scene, anchor);
    addFarRoar(level, anchor);
}

}  // namespace level
