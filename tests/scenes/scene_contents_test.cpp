/*
 * Starts the game's registered scenes and checks what they hold: that listed component classes are
 * present, and that listed references in the Game scene are set. Both tests start a scene, flatten
 * its components into one list with everyComponent, and hand that list to stored predicates. The
 * predicates come from two templates, placed and required, which fix a class at compile time and
 * find its components through ofClass. The scene must be started before the list is taken, and the
 * engine must outlive the list's use.
 */
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "core/ambient/audio_random_play.h"
#include "core/ambient/auto_disable.h"
#include "core/ambient/button_spawn.h"
#include "core/ambient/copy_transform_target.h"
#include "core/ambient/delay_audio_loop_start.h"
#include "core/ambient/disable_on_create.h"
#include "core/ambient/look_at_cam.h"
#include "core/cam_fx_manager.h"
#include "core/falls/respawn_below_world.h"
#include "core/falls/trigger_player_fall_in_hole.h"
#include "core/falls/trigger_player_fall_in_maelstrom.h"
#include "core/falls/trigger_player_fall_side_detection.h"
#include "core/falls/trigger_side_detection_maelstrom.h"
#include "core/follow_player.h"
#include "core/game_manager.h"
#include "core/landmarks/button_door_end.h"
#include "core/landmarks/door_end.h"
#include "core/landmarks/particle_light_landmark.h"
#include "core/landmarks/stay_at_player_radius.h"
#include "core/monster_manager.h"
#include "core/props/button_panel_door.h"
#include "core/props/door_cave_lever.h"
#include "core/props/door_mech.h"
#include "core/props/door_office.h"
#include "core/props/drawer_mech.h"
#include "core/props/main_door_office.h"
#include "core/props/panel_door.h"
#include "core/props/radio.h"
#include "core/rain_fx.h"
#include "core/timeline_cinematic_manager.h"
#include "core/triggers/trigger_monster_appear.h"
#include "core/zones/trigger_end_music.h"
#include "core/zones/trigger_rain_fx.h"
#include "core/zones/trigger_set_fog_parameters.h"
#include "frontend/button_cross_promotion_download.h"
#include "frontend/cross_promotion_manager.h"
#include "frontend/debug_manager.h"
#include "frontend/gdpr_ads_manager.h"
#include "frontend/in_app_review_manager.h"
#include "frontend/menu_manager.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "frontend/start_screen_manager.h"
#include "frontend/test_robo.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/triggers/anim_event_scene_event.h"
#include "level/triggers/base_scene_events.h"
#include "level/triggers/on_trigger_events_scene_events.h"
#include "player/climbing_manager.h"
#include "player/input_manager.h"
#include "player/input_replay.h"
#include "player/ladder.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
#include "player/trigger_set_walk_speed.h"
#include "player/water/boat_at_water_level.h"
#include "player/water/edge_teleporter.h"
#include "player/water/floating_object.h"
#include "player/water/trigger_disembark_zone.h"
#include "player/zoom_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using Components = std::vector<const engine::Component*>;

// Every component of the scene and of the objects kept across loads,
// switched-off objects included.
Components everyComponent(engine::Engine& engine) {
    // The pointers are borrowed from the objects, which keep ownership. Take the list again after
    // anything that may load a scene or destroy an object, or it may point at components that are
    // gone.
    Components all;
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (const auto& object : scene->objects())
            for (const auto& component : object->components()) all.push_back(component.get());
    return all;
}

// The components of exactly this class (not of a class derived from it).
template <class T>
std::vector<const T*> ofClass(const Components& all) {
    std::vector<const T*> found;
    // typeid on the dereferenced pointer gives the object's run-time class, so a match is exact
    // and the static_cast down to T needs no further check. A dynamic_cast would also accept
    // derived classes, and a base class could then count as placed when only its subclass is. The
    // list must hold no null pointer, since typeid throws on one.
    for (const engine::Component* c : all)
        if (typeid(*c) == typeid(T)) found.push_back(static_cast<const T*>(c));
    return found;
}

// One expected class: the name goes into the failure message, and the predicate answers for the
// whole component list. std::function hides the class, so that entries for unrelated classes fit
// in one vector.
struct Placed {
    const char* name;
    std::function<bool(const Components&)> placed;
};

// Ties a class to its predicate. T can't be deduced and must be written out by the caller, and the
// text is not checked against it: a wrong name would still test T but report something else. One
// component of the class is enough to pass.
template <class T>
Placed placed(const char* name) {
    return {name, [](const Components& all) { return !ofClass<T>(all).empty(); }};
}

struct SceneCase {
    // Passed to the engine as the scene to start and also used as the last part of the test's
    // name, so it must be unique and made of letters, digits or underscores.
    const char* scene;
    std::vector<Placed> classes;
};

const std::vector<SceneCase>& sceneCases() {
    // Built on the first call and shared by later ones. GoogleTest asks for the test names before
    // any test body runs, and a local static is ready whenever that happens, without depending on
    // the order in which globals are set up.
    static const std::vector<SceneCase> cases = {
        {"StartScreen",
         {placed<StartScreenManager>("StartScreenManager"), placed<GDPR_Ads_Manager>("GDPR_Ads_Manager")}},
        {"Menu",
         {placed<MenuManager>("MenuManager"), placed<CrossPromotionManager>("CrossPromotionManager"),
          placed<Button_CrossPromotion_Download>("Button_CrossPromotion_Download")}},
        {"GameDev", {placed<DebugManager>("DebugManager"), placed<InputReplay>("InputReplay")}},
        {"GameTestRun", {placed<TestRobo>("TestRobo")}},
        {"Game",
         {placed<AnimEvent_SceneEvent>("AnimEvent_SceneEvent"),
          placed<AudioManager>("AudioManager"),
          placed<AudioRandomPlay>("AudioRandomPlay"),
          placed<AutoDisable>("AutoDisable"),
          placed<Base_SceneEvents>("Base_SceneEvents"),
          placed<BoatAtWaterLevel>("BoatAtWaterLevel"),
          placed<ButtonPanelDoor>("ButtonPanelDoor"),
          placed<Button_DoorEnd>("Button_DoorEnd"),
          placed<Button_Spawn>("Button_Spawn"),
          placed<CamFXManager>("CamFXManager"),
          placed<ClimbingManager>("ClimbingManager"),
          placed<CopyTransformTarget>("CopyTransformTarget"),
          placed<CrossPromotionManager>("CrossPromotionManager"),
          placed<DelayAudioLoopStart>("DelayAudioLoopStart"),
          placed<DisableOnCreate>("DisableOnCreate"),
          placed<DoorCave_Lever>("DoorCave_Lever"),
          placed<DoorEnd>("DoorEnd"),
          placed<DoorMech>("DoorMech"),
          placed<Door_Office>("Door_Office"),
          placed<DrawerMech>("DrawerMech"),
          placed<EdgeTeleporter>("EdgeTeleporter"),
          placed<FadeManager>("FadeManager"),
          placed<FloatingObject>("FloatingObject"),
          placed<FollowPlayer>("FollowPlayer"),
          placed<GameManager>("GameManager"),
          placed<InAppReviewManager>("InAppReviewManager"),
          placed<InputManager>("InputManager"),
          placed<Ladder>("Ladder"),
          placed<LookAtCam>("LookAtCam"),
          placed<MainDoor_Office>("MainDoor_Office"),
          placed<MonsterManager>("MonsterManager"),
          placed<MouseLook>("MouseLook"),
          placed<OnTriggerEvents_SceneEvents>("OnTriggerEvents_SceneEvents"),
          placed<OptionsManager>("OptionsManager"),
          placed<Panel_Door>("Panel_Door"),
          placed<ParticleLightLandmark>("ParticleLightLandmark"),
          placed<PauseManager>("PauseManager"),
          placed<PlayerManager>("PlayerManager"),
          placed<PlayerMovement>("PlayerMovement"),
          placed<Radio>("Radio"),
          placed<RainFX>("RainFX"),
          placed<RespawnBelowWorld>("RespawnBelowWorld"),
          placed<RubberBoatController>("RubberBoatController"),
          placed<SimpleInteractManager>("SimpleInteractManager"),
          placed<StayAtPlayerRadius>("StayAtPlayerRadius"),
          placed<TimelineCinematicManager>("TimelineCinematicManager"),
          placed<TriggerEndMusic>("TriggerEndMusic"),
          placed<TriggerPlayerFall_InHole>("TriggerPlayerFall_InHole"),
          placed<TriggerPlayerFall_InMaelstrom>("TriggerPlayerFall_InMaelstrom"),
          placed<TriggerSideDetection_Maelstrom>("TriggerSideDetection_Maelstrom"),
          placed<Trigger_DisembarkZone>("Trigger_DisembarkZone"),
          placed<Trigger_MonsterAppear>("Trigger_MonsterAppear"),
          placed<Trigger_PlayerFall_SideDetection>("Trigger_PlayerFall_SideDetection"),
          placed<Trigger_RainFX>("Trigger_RainFX"),
          placed<Trigger_SetFogParameters>("Trigger_SetFogParameters"),
          placed<Trigger_SetWalkSpeed>("Trigger_SetWalkSpeed"),
          placed<ZoomManager>("ZoomManager")}},
    };
    return cases;
}

class SceneContentsTest : public EngineTest, public ::testing::WithParamInterface<std::size_t> {};

// Runs once per scene, with a fresh engine from the fixture. The test steps no frame of its own
// after the start, so it looks at the scene as the start leaves it. Only the listed classes are
// looked for: an unlisted one in the scene changes nothing.
TEST_P(SceneContentsTest, EveryComponentClassOfTheGameIsPlaced) {
    const SceneCase& c = sceneCases()[GetParam()];
    scenes::registerGame(engine_);
    engine_.start(c.scene);
    const Components all = everyComponent(engine_);
    for (const Placed& p : c.classes) EXPECT_TRUE(p.placed(all)) << p.name << " is not placed in " << c.scene;
}

// Range leaves out its end, so 0 to 5 gives the indices 0 to 4 for the five scenes. Keep the end
// equal to the size of the list: a sixth scene would not run until it is raised, and with four
// scenes the index 4 would read past the end. The lambda swaps the index for the scene's name, so
// index 1 runs as a test ending in /Menu.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneContentsTest, ::testing::Range<std::size_t>(0, 5),
                         [](const auto& info) { return std::string(sceneCases()[info.param].scene); });

// A reference that the level must set, checked on every component of its class.
struct Reference {
    // Names the group of references in the failure message, since the predicate gives back only a
    // bool and does not tell which component or field was unset.
    const char* name;
    std::function<bool(const Components&)> setEverywhere;
};

// Wraps a check of one component into a check of the whole list. T is given by the caller, while
// Check is deduced from the lambda, which takes one component and returns true when its references
// are set.
template <class T, class Check>
Reference required(const char* name, Check check) {
    // check is captured by value because the returned Reference outlives this call's parameter.
    return {name, [check](const Components& all) {
                const auto found = ofClass<T>(all);
                // One bad component fails the group: with three ladders, the second lacking its
                // TopExit, the check returns false there and the third is not looked at.
                for (const T* component : found)
                    if (!check(*component)) return false;
                // With no component of the class the loop has nothing to reject, so this turns the
                // empty case into a failure. The class must therefore be in the scene as well.
                return !found.empty();
            }};
}

// Uses an engine of its own rather than the fixture's, so it does by hand the log clearing that
// EngineTest does in its constructor.
TEST(SceneReferences, EveryReferenceThatTheLevelMustSetIsSet) {
    engine::Log::clear();
    engine::Engine engine;
    scenes::registerGame(engine);
    engine.start("Game");
    const Components all = everyComponent(engine);
    const Reference references[] = {
        required<GameManager>("the director's scene references",
                              [](const GameManager& d) {
                                  // The && chain tests the references as conditions and yields a
                                  // bool; lambdas that return a single reference spell the
                                  // conversion out as bool(...). ListRainFX_WhenInsideCave is
                                  // tested for having entries, and the entries themselves are not
                                  // examined.
                                  return d.Player && d.StartSpawn_Player && d.StartSpawn_RubberBoat && d.Door_Red &&
                                         d.Door_Yellow && d.Door_Green && d.Door_Blue && d.Door_Purple &&
                                         d.Door_White && d.Landmark_Red && d.Landmark_Yellow && d.Landmark_Green &&
                                         d.Landmark_Blue && d.Landmark_Button_Blue_Cave && d.InGameUI && d.EndGameUI &&
                                         d.EndGame_Buttons && d.CongratulationsText &&
                                         d.CongratulationsText_Animation && d.CanvasGroup_CanvasInGame &&
                                         d.AudioSource_EndMusic && d.AreaAudioZone_End && d.AreaZone_End &&
                                         d.AudioSource_DoorsEnd && d.AreaAudio_SoftWind && d.AreaAudio_WaterFlowing &&
                                         d.AreaAudio_RainExterior && d.Cave_ExteriorWalls &&
                                         d.RainFX_FrontCaveEntrance && !d.ListRainFX_WhenInsideCave.empty() &&
                                         d.Respawn_SideA && d.Respawn_SideB && d.Respawn_SideC && d.Respawn_SideD &&
                                         d.RainFX_Follow_Vertical_LighthouseFX && d.DeathByMaelstrom && d.Click_Confirm;
                              }),
        required<MonsterManager>("the monster's parts",
                                 [](const MonsterManager& m) {
                                     return m.Event_Monster_Audio_RoarOnly && m.Event_Monster_Far_EndArea &&
                                            m.Parent_Monster && m.Spawn_Monster_Appear_Far_EndArea1 &&
                                            m.Spawn_Monster_Appear_Far2 && m.AudioSource_Monster_Far_Roar &&
                                            m.AudioSource_Monster_Far_Roar_EndArea &&
                                            m.AudioSource_Monster_Swimming_Loop && m.Animator_Monster &&
                                            m.Animator_Monster_Mesh && !m.List_SkinnedMeshRenderers.empty();
                                 }),
        required<TimelineCinematicManager>(
            "the cinematic",
            [](const TimelineCinematicManager& t) { return t.Timeline_MonsterAppear && t.ImpulseSource; }),
        required<Ladder>("the ladder's exits", [](const Ladder& l) { return l.TopExit && l.BottomExit; }),
        required<DoorCave_Lever>(
            "the lever's gate",
            [](const DoorCave_Lever& l) { return l.Animator_Metal_Gate && l.AudioSource_Metal_Gate; }),
        required<Radio>("the radio's parts",
                        [](const Radio& r) {
                            return r.AudioSource_Radio && r.AudioSource_Button && r.SphereLightRenderer &&
                                   r.Mat_LightBlack;
                        }),
        required<TriggerPlayerFall_InHole>("the hole's respawn points",
                                           [](const TriggerPlayerFall_InHole& h) {
                                               return h.RespawnPosition_SideA && h.RespawnPosition_SideB &&
                                                      h.RespawnPosition_SideC;
                                           }),
        required<Trigger_PlayerFall_SideDetection>(
            "the hole's side volumes",
            [](const Trigger_PlayerFall_SideDetection& s) { return bool(s.TriggerPlayerFall); }),
        required<TriggerEndMusic>("the end music zone's source",
                                  [](const TriggerEndMusic& t) { return bool(t.AudioSource_EndMusic); }),
        required<StayAtPlayerRadius>(
            "the markers' player and landmark",
            [](const StayAtPlayerRadius& s) { return s.PlayerTransform && s.TargetObjectTransform; }),
        required<Trigger_DisembarkZone>("every landing's two spots",
                                        [](const Trigger_DisembarkZone& z) {
                                            return z.PlayerSpawnPositionOnDisembark && z.RubberBoatPositionOnDisembark;
                                        }),
        required<CopyTransformTarget>("the copied pose's target",
                                      [](const CopyTransformTarget& c) { return bool(c.Target); }),
        required<Button_Spawn>("the spawn points",
                               [](const Button_Spawn& b) {
                                   // Here the entries are examined as well as the list: of three
                                   // spots with the second unset, the loop returns false at the
                                   // second. An empty list passes the loop and is rejected by the
                                   // line after it.
                                   for (const auto& spot : b.List_SpawnPositions)
                                       if (!spot) return false;
                                   return !b.List_SpawnPositions.empty();
                               }),
        required<RubberBoatController>("the boat's parts and controls",
                                       [](const RubberBoatController& b) {
                                           return b.boatVisual && b.PlayerPositionInBoat && b.SeatedPlayerCollider &&
                                                  b.Animator_Oars && b.Movement_Action && b.MoveJoystick &&
                                                  b.Button_ExitBoat && b.ExitBoat_Action;
                                       }),
        required<CamFXManager>("the camera effects",
                               [](const CamFXManager& c) {
                                   return c.PlayerVirtualCam && c.ImpulseSource_ShortShake && c.ImpulseSource_LongShake;
                               }),
        required<PlayerMovement>("the movement's bindings and controls",
                                 [](const PlayerMovement& m) {
                                     // PlayerVirtualCam is also asked of CamFXManager above: the
                                     // two components hold the reference separately, so setting
                                     // one does not cover the other.
                                     return m.MovementAction && m.SprintAction && m.CrouchAction && m.MoveJoystick &&
                                            m.PlayerVirtualCam && m.HeadBobGo && m.Button_Crouch;
                                 }),
    };
    // The predicates run only here, against the one list taken after the start. EXPECT_TRUE
    // carries on after a failure, so one run names all the groups with something unset.
    for (const Reference& r : references) EXPECT_TRUE(r.setEverywhere(all)) << r.name;
}

}  // namespace
