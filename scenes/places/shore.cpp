// The shore where the game starts: the jetty with the boat, the yellow
// button, the hole, shallows all round and a ring of rocks beyond them.
#include "core/ambient/audio_random_play.h"
#include "core/ambient/auto_disable.h"
#include "core/ambient/button_spawn.h"
#include "core/ambient/delay_audio_loop_start.h"
#include "core/ambient/disable_on_create.h"
#include "core/ambient/look_at_cam.h"
#include "core/falls/trigger_player_fall_in_hole.h"
#include "core/falls/trigger_player_fall_side_detection.h"
#include "core/game_manager.h"
#include "level/triggers/base_scene_events.h"
#include "player/trigger_set_walk_speed.h"
#include "scenes/places/places.h"

namespace level {

namespace {

constexpr float kLandTop = 0.2f;
constexpr float kShallowsTop = -0.05f;
constexpr float kRockTop = 1.2f;
constexpr float kDeckTop = 0.55f;
constexpr float kGroundBottom = -7.0f;  // deep enough for the hole's pit

// The land is 40 by 30 m; the hole's 3 m opening lies at (-8, -1).
void addLand(Scene& scene, GameObject& shore) {
    const struct {
        const char* name;
        glm::vec2 min, max;
    } pieces[] = {{"Shore_West", {-20.0f, -15.0f}, {-9.5f, 15.0f}},
                  {"Shore_East", {-6.5f, -15.0f}, {20.0f, 15.0f}},
                  {"Shore_North", {-9.5f, 0.5f}, {-6.5f, 15.0f}},
                  {"Shore_South", {-9.5f, -15.0f}, {-6.5f, -2.5f}}};
    for (const auto& p : pieces)
        block(scene, p.name, {p.min.x, kGroundBottom, p.min.y}, {p.max.x, kLandTop, p.max.y}, colour::sand, &shore,
              "Gravel");
}

// Where the player wades (slowly) before the rocks stop him.
void addShallowsAndRocks(Scene& scene, GameObject& shore) {
    const struct {
        const char* name;
        glm::vec2 min, max;
        glm::vec2 bandMin, bandMax;  // the strip of land where he walks at full speed again
    } strips[] = {{"North", {-24.0f, 15.0f}, {24.0f, 19.0f}, {-20.0f, 13.0f}, {20.0f, 14.5f}},
                  {"South", {-24.0f, -19.0f}, {24.0f, -15.0f}, {-20.0f, -14.5f}, {20.0f, -13.0f}},
                  {"West", {-24.0f, -15.0f}, {-20.0f, 15.0f}, {-19.5f, -13.0f}, {-18.0f, 13.0f}},
                  {"East", {20.0f, -15.0f}, {24.0f, 15.0f}, {18.0f, -13.0f}, {19.5f, 13.0f}}};
    for (const auto& s : strips) {
        const std::string name = s.name;
        block(scene, "Shallows_" + name, {s.min.x, kShallowsTop - 0.6f, s.min.y}, {s.max.x, kShallowsTop, s.max.y},
              colour::shallowWater, &shore, "Water_Shallow");
        const glm::vec2 centre = (s.min + s.max) * 0.5f, size = s.max - s.min;
        // Only as high as the water: not over the jetty's planks.
        volume(scene, "Trigger_WalkSlow_" + name, {centre.x, kShallowsTop + 0.25f, centre.y}, {size.x, 0.5f, size.y},
               &shore)
            .addComponent<Trigger_SetWalkSpeed>()
            .SetToSlow = true;
        const glm::vec2 bandCentre = (s.bandMin + s.bandMax) * 0.5f, bandSize = s.bandMax - s.bandMin;
        volume(scene, "Trigger_WalkNormal_" + name, {bandCentre.x, 1.2f, bandCentre.y}, {bandSize.x, 2.0f, bandSize.y},
               &shore)
            .addComponent<Trigger_SetWalkSpeed>();
    }
    const struct {
        const char* name;
        glm::vec2 min, max;
    } rocks[] = {{"Rocks_NorthWest", {-26.0f, 19.0f}, {-1.5f, 21.0f}},
                 {"Rocks_NorthEast", {1.5f, 19.0f}, {26.0f, 21.0f}},
                 {"Rocks_South", {-26.0f, -21.0f}, {26.0f, -19.0f}},
                 {"Rocks_West", {-26.0f, -19.0f}, {-24.0f, 19.0f}},
                 {"Rocks_East", {24.0f, -19.0f}, {26.0f, 19.0f}}};
    for (const auto& r : rocks)
        block(scene, r.name, {r.min.x, -3.0f, r.min.y}, {r.max.x, kRockTop, r.max.y}, colour::rock, &shore, "Gravel");
}

// Up a step from the shore, over the shallows and the rocks, out to the boat.
GameObject& addJetty(LevelContext& level, GameObject& shore) {
    Scene& scene = level.scene;
    block(scene, "Jetty_Step", {-1.5f, -1.0f, 13.5f}, {1.5f, 0.38f, 15.0f}, colour::wood, &shore);
    solid(scene, "Jetty_Pier", {0.0f, 0.4f, 18.0f}, {3.0f, 0.3f, 6.0f}, colour::wood, &shore);
    GameObject& zone =
        addLanding(scene, shore, "Jetty",
                   {{-1.5f, 0.25f, 21.0f}, {1.5f, kDeckTop, 30.0f}, {1.0f, 0.0f, 0.0f}, 1.5f, 0.0f, 180.0f});
    // Rails everywhere but alongside the boat.
    block(scene, "Jetty_Rail_West", {-1.6f, kDeckTop, 13.5f}, {-1.5f, kDeckTop + 1.0f, 30.1f}, colour::wood, &shore);
    block(scene, "Jetty_Rail_East", {1.5f, kDeckTop, 13.5f}, {1.6f, kDeckTop + 1.0f, 24.0f}, colour::wood, &shore);
    block(scene, "Jetty_Rail_End", {-1.6f, kDeckTop, 30.0f}, {1.6f, kDeckTop + 1.0f, 30.1f}, colour::wood, &shore);
    addBuoy(scene, "Buoy_Jetty", {5.0f, kWaterLineY, 31.0f}, shore);
    return zone;
}

// The hole with its pit, a respawn point on each side it can be approached from.
void addHole(Scene& scene, GameObject& shore) {
    block(scene, "Hole_Bottom", {-9.5f, kGroundBottom - 1.0f, -2.5f}, {-6.5f, kGroundBottom, 0.5f}, colour::rock,
          &shore);
    auto& hole = volume(scene, "TriggerPlayerFall_InHole", {-8.0f, -3.0f, -1.0f}, {3.0f, 4.0f, 3.0f}, &shore)
                     .addComponent<TriggerPlayerFall_InHole>();
    hole.RespawnPosition_SideA = &place(scene, "Hole_Respawn_SideA", {-8.0f, kLandTop, -5.0f}, &shore, 0.0f);
    hole.RespawnPosition_SideB = &place(scene, "Hole_Respawn_SideB", {-4.0f, kLandTop, -1.0f}, &shore, 270.0f);
    hole.RespawnPosition_SideC = &place(scene, "Hole_Respawn_SideC", {-12.0f, kLandTop, -1.0f}, &shore, 90.0f);
    const std::pair<glm::vec3, TriggerSides> sides[] = {{{-8.0f, 1.0f, -4.0f}, TriggerSides::TriggerSideA},
                                                        {{-5.0f, 1.0f, -1.0f}, TriggerSides::TriggerSideB},
                                                        {{-11.0f, 1.0f, -1.0f}, TriggerSides::TriggerSideC}};
    for (const auto& [position, side] : sides) {
        auto& detection = volume(scene, "Hole_SideDetection", position, {2.0f, 2.0f, 2.0f}, &shore)
                              .addComponent<Trigger_PlayerFall_SideDetection>();
        detection.TriggerPlayerFall = &hole;
        detection.TriggerSide = side;
    }
}

// The yellow button: at its usual stand until the game has been finished once,
// then at one of its stands at random.
void addYellowButton(Scene& scene, GameObject& shore) {
    GameObject& button = addLandmarkButton(scene, shore, "Yellow", Button_Color::Yellow, {-10.0f, kLandTop, 5.0f},
                                           {1.0f, 0.9f, 0.1f, 1.0f});
    auto& spawn = button.transform().parent()->gameObject().addComponent<Button_Spawn>();
    spawn.List_SpawnPositions = {&place(scene, "YellowSpawn_Usual", {-10.0f, kLandTop, 5.0f}, &shore),
                                 &place(scene, "YellowSpawn_Dunes", {-15.0f, kLandTop, -8.0f}, &shore),
                                 &place(scene, "YellowSpawn_Point", {14.0f, kLandTop, 8.0f}, &shore)};
}

void addAmbience(LevelContext& level, GameObject& shore, const GameObject& boatZone) {
    Scene& scene = level.scene;
    GameObject& gulls = place(scene, "Seagulls", {10.0f, 12.0f, 20.0f}, &shore);
    sound(gulls, "Seagull", 1.2f, false, 10.0f);
    auto& random = gulls.addComponent<AudioRandomPlay>();
    random.isEnabled = true;
    random.MinDelay = 6.0f;
    random.MaxDelay = 14.0f;

    sound(place(scene, "Audio_ShoreWater", {0.0f, 0.5f, 17.0f}, &shore), "ShoreWater", 12.0f, true);
    scene.find("Audio_ShoreWater")->addComponent<DelayAudioLoopStart>().DelayBeforeStart = 1.5f;

    // A sign that turns to whoever walks near the jetty.
    GameObject& sign = shown(scene, "Billboard_Jetty", engine::Shape::Plane, {3.0f, 2.2f, 12.0f}, {1.6f, 1.0f, 1.0f},
                             colour::plaster, &shore);
    auto& look = sign.addComponent<LookAtCam>();
    look.OnlyY = true;
    auto& near = volume(scene, "Trigger_Billboard_Jetty", {2.0f, 1.5f, 12.0f}, {14.0f, 4.0f, 14.0f}, &shore)
                     .addComponent<Base_SceneEvents>();
    near.EventOnEnterTrigger.emplace().add(look, &LookAtCam::SetIsUpdating, true);
    near.EventOnExitTrigger.emplace().add(look, &LookAtCam::SetIsUpdating, false);

    // Over the boat for the first minute, for whoever does not see it.
    GameObject& hint = shown(scene, "Hint_BoatArrow", engine::Shape::Sphere,
                             boatZone.transform().localPosition() + glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.4f),
                             colour::lamp, &shore);
    hint.getComponent<engine::Renderer>()->material->setColor("_EmissionColor", colour::lamp);
    hint.addComponent<AutoDisable>().DisableAfterThisTimer = 60.0f;

    // Where the player appears, seen only while the level is being edited.
    shown(scene, "Gizmo_StartSpawn", engine::Shape::Capsule, {0.0f, 1.1f, 10.0f}, {0.7f, 1.8f, 0.7f}, colour::lamp,
          &shore)
        .addComponent<DisableOnCreate>();
}

}  // namespace

void addShore(LevelContext& level, GameObject& anchor) {
    Scene& scene = level.scene;
    addLand(scene, anchor);
    addShallowsAndRocks(scene, anchor);
    GameObject& jetty = addJetty(level, anchor);
    addHole(scene, anchor);
    addYellowButton(scene, anchor);
    addAmbience(level, anchor, jetty);
    level.director.StartSpawn_Player = &place(scene, "StartSpawn_Player", {0.0f, kLandTop, 10.0f}, &anchor);
    level.director.StartSpawn_RubberBoat = jetty.transform().find("Trigger_DisembarkZone_Jetty_BoatSpot")->gameObject();
}

}  // namespace level
