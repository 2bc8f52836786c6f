#include "core/cam_fx_manager.h"
#include "core/follow_player.h"
#include "core/game_manager.h"
#include "core/rain_fx.h"
#include "core/timeline_cinematic_manager.h"
#include "engine/animation/timeline.h"
#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_source.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/input/input_action.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/water_surface.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "player/input_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
#include "player/zoom_manager.h"
#include "scenes/boat_prefab.h"
#include "scenes/cross_promotion_prefab.h"
#include "scenes/level_world.h"
#include "scenes/pause_options_prefab.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Scene;

GameObject& addMarker(Scene& scene, const char* name, glm::vec3 position, float yawDegrees) {
    GameObject& marker = scene.createObject(name);
    marker.transform().setPosition(position);
    marker.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    return marker;
}

GameObject& addShape(Scene& scene, const char* name, engine::Shape shape, glm::vec3 position, glm::vec3 scale,
                     glm::vec4 color, GameObject* parent = nullptr) {
    GameObject& object = scene.createObject(name, parent);
    object.transform().setLocalPosition(position);
    object.transform().setLocalScale(scale);
    auto& renderer = object.addComponent<engine::Renderer>();
    renderer.shape = shape;
    renderer.material->setColor("_BaseColor", color);
    return object;
}

struct PlayerControls {
    engine::OnScreenJoystick* joystick = nullptr;
    engine::OnScreenTouchpad* touchpad = nullptr;
    engine::OnScreenButton* interact = nullptr;
    engine::OnScreenButton* crouch = nullptr;
    engine::Image* crouchIcon = nullptr;
    engine::Image* crosshair = nullptr;
    engine::Image* eyeIcon = nullptr;
    engine::GameObject* staminaGroup = nullptr;
    engine::Image* staminaFill = nullptr;
};

GameObject& addControl(Scene& scene, const char* name, GameObject& canvas, engine::ScreenRect rect) {
    GameObject& control = scene.createObject(name, &canvas);
    auto& image = control.addComponent<engine::Image>();
    image.rect = rect;
    image.setColor({1.0f, 1.0f, 1.0f, 0.35f});
    return control;
}

// The on-screen controls of the mobile interface, and the crosshair.
PlayerControls addPlayerControls(Scene& scene, GameObject& canvas) {
    PlayerControls c;
    c.joystick = &addControl(scene, "MoveJoystick", canvas, {{0.04f, 0.06f}, {0.24f, 0.4f}})
                      .addComponent<engine::OnScreenJoystick>();
    c.touchpad = &addControl(scene, "LookTouchpad", canvas, {{0.5f, 0.0f}, {1.0f, 0.8f}})
                      .addComponent<engine::OnScreenTouchpad>();
    c.interact = &addControl(scene, "Button_Interact", canvas, {{0.84f, 0.3f}, {0.94f, 0.45f}})
                      .addComponent<engine::OnScreenButton>();
    GameObject& crouch = addControl(scene, "Button_Crouch", canvas, {{0.84f, 0.1f}, {0.94f, 0.25f}});
    c.crouch = &crouch.addComponent<engine::OnScreenButton>();
    c.crouchIcon = crouch.getComponent<engine::Image>();
    addControl(scene, "Button_Sprint", canvas, {{0.72f, 0.1f}, {0.82f, 0.25f}}).addComponent<engine::HoldArea>();
    GameObject& crosshair = addControl(scene, "Crosshair", canvas, {{0.495f, 0.49f}, {0.505f, 0.51f}});
    c.crosshair = crosshair.getComponent<engine::Image>();
    c.crosshair->catchesPointer = false;
    c.crosshair->sprite = "Circle";
    GameObject& eye = addControl(scene, "Button_Eye", canvas, {{0.9f, 0.7f}, {0.97f, 0.8f}});
    eye.addComponent<engine::Button>();
    c.eyeIcon = eye.getComponent<engine::Image>();
    c.staminaGroup = &scene.createObject("StaminaBarGrp", &canvas);
    GameObject& fill = addControl(scene, "StaminaBar_Fill", *c.staminaGroup, {{0.4f, 0.04f}, {0.6f, 0.06f}});
    c.staminaFill = fill.getComponent<engine::Image>();
    c.staminaFill->catchesPointer = false;
    return c;
}

std::vector<engine::AudioClipRef> stepClips(const char* surface) {
    return {engine::makeClip(std::string("Footstep_") + surface + "_1", 0.35f),
            engine::makeClip(std::string("Footstep_") + surface + "_2", 0.35f)};
}

void setUpFootsteps(PlayerMovement& movement, GameObject& player) {
    auto& source = player.addComponent<engine::AudioSource>();
    source.setVolume(0.6f);
    movement.AudioSource_Footsteps = &source;
    movement.useFootsteps = true;
    movement.footstepsSoundsLeft_Concrete = movement.footstepsSoundsRight_Concrete = stepClips("Concrete");
    movement.footstepsSoundsLeft_Water_Shallow = movement.footstepsSoundsRight_Water_Shallow = stepClips("Shallow");
    movement.footstepsSoundsLeft_Water_Deep = movement.footstepsSoundsRight_Water_Deep = stepClips("Deep");
    movement.footstepsSoundsLeft_Gravel = movement.footstepsSoundsRight_Gravel = stepClips("Gravel");
    movement.footstepsSoundsLeft_Metal = movement.footstepsSoundsRight_Metal = stepClips("Metal");
}

// The body at the root of the level with its capsule (feet at its origin),
// the head-bob object at eye height and the camera beneath it.
GameObject& addPlayer(Scene& scene, GameObject& canvas, engine::InputActionMap& inGame) {
    GameObject& player = scene.createObject("Player");
    player.setTag("Player");
    // Off the ray layers: the player's own rays start inside his capsule.
    player.setLayer(engine::kIgnoreRaycastLayer);
    player.transform().setPosition({0.0f, 0.56f, -6.0f});
    auto& controller = player.addComponent<engine::CharacterController>();
    controller.height = 1.8f;
    controller.radius = 0.35f;
    controller.center = {0.0f, 0.9f, 0.0f};
    GameObject& headBob = scene.createObject("HeadBob", &player);
    headBob.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    GameObject& camera = scene.createObject("PlayerCamera", &headBob);
    auto& lens = camera.addComponent<engine::VirtualCamera>();
    camera.addComponent<engine::CameraNoise>().amplitudeGain = 0.4f;

    const PlayerControls controls = addPlayerControls(scene, canvas);
    player.addComponent<PlayerManager>();
    auto& look = player.addComponent<MouseLook>();
    look.VirtualCamera = &camera;
    look.LookAction = inGame.findAction("Look");
    look.LookTouchpad = controls.touchpad;

    auto& movement = player.addComponent<PlayerMovement>();
    movement.MovementAction = inGame.findAction("Move");
    movement.SprintAction = inGame.findAction("Sprint");
    movement.CrouchAction = inGame.findAction("Crouch");
    movement.MoveJoystick = controls.joystick;
    movement.PlayerVirtualCam = &lens;
    movement.HeadBobGo = &headBob;
    movement.WalkSpeed = 2.5f;
    movement.hasAbilityToCrouch = true;
    movement.CrouchImageIcon = controls.crouchIcon;
    movement.Button_Crouch = controls.crouch;
    movement.UseStamina = true;
    movement.StaminaBar_Fill = controls.staminaFill;
    movement.StaminaBarGrp = controls.staminaGroup;
    movement.LayerToDetectForFootsteps = engine::kDefaultRaycastLayers;
    setUpFootsteps(movement, player);

    auto& interact = player.addComponent<SimpleInteractManager>();
    interact.PlayerVirtualCam = &camera;
    interact.Interact_Action = inGame.findAction("Interact");
    interact.Button_Interact = controls.interact;
    interact.Crosshair_Image = controls.crosshair;
    interact.Sprite_Circle = "Circle";
    interact.Sprite_Circle_Interaction = "Circle_Interaction";

    GameObject& zoomObject = scene.createObject("ZoomManager");
    zoomObject.addComponent<engine::AudioSource>();
    auto& zoom = zoomObject.addComponent<ZoomManager>();
    zoom.UseZoom = true;
    zoom.PlayerCam_VirtualCamComponent = &lens;
    zoom.EyeIcon = controls.eyeIcon;
    zoom.Audio_ZoomIn = engine::makeClip("ZoomIn", 0.3f);
    zoom.Audio_ZoomOut = engine::makeClip("ZoomOut", 0.3f);
    zoom.Zoom_Action = inGame.findAction("Zoom");
    if (auto* eye = controls.eyeIcon->gameObject().getComponent<engine::Button>()) {
        engine::Handle<ZoomManager> handle(zoom);
        eye->onClick.push_back([handle] {
            if (handle) handle->OnClick_Zoom();
        });
    }
    return player;
}

// Solid ground that also shows: a box with its collider and surface tag.
void addGround(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color, const char* tag) {
    GameObject& ground = addShape(scene, name, engine::Shape::Box, position, size, color);
    ground.setTag(tag);
    ground.addComponent<engine::BoxCollider>();
}


engine::AreaAudioSource& addAmbience(Scene& scene, GameObject& parent, const char* name, float baseVolume) {
    GameObject& object = scene.createObject(name, &parent);
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = engine::makeClip(name, 45.0f);
    source.loop = true;
    auto& area = object.addComponent<engine::AreaAudioSource>();
    area.baseVolume = baseVolume;
    return area;
}

GameObject& addRain(Scene& scene, const char* name) {
    GameObject& rain = scene.createObject(name);
    auto& particles = rain.addComponent<engine::ParticleSystem>();
    particles.startSize = 0.05f;
    particles.look = engine::ParticleSystem::Look::Rain;
    rain.addComponent<FollowPlayer>();
    return rain;
}

GameObject& addInterfaceObject(Scene& scene, const char* name, GameObject& canvas) {
    GameObject& object = scene.createObject(name, &canvas);
    // A holder of what the screen shows, not a picture itself.
    auto& image = object.addComponent<engine::Image>();
    image.catchesPointer = false;
    image.setColor(glm::vec4(0.0f));
    return object;
}


void addEndButton(Scene& scene, GameObject& parent, const char* name, engine::ScreenRect rect, GameManager& director,
                  void (GameManager::*onClick)()) {
    GameObject& button = scene.createObject(name, &parent);
    button.addComponent<engine::Image>().rect = rect;
    const engine::Handle<GameManager> target(director);
    button.addComponent<engine::Button>().onClick.push_back([target, onClick] {
        if (GameManager* d = target.get()) (d->*onClick)();
    });
}

void setUpInterface(Scene& scene, GameManager& director) {
    GameObject& inGame = prefabs::addCanvas(scene, "CanvasInGame", 0);
    director.CanvasGroup_CanvasInGame = &inGame.addComponent<engine::CanvasGroup>();
    director.InGameUI = &addInterfaceObject(scene, "InGameUI", inGame);
    director.Item_BoltCutterUI = &addInterfaceObject(scene, "Item_BoltCutterUI", inGame);
    director.Dialog_INeedSthToCutTheChains = &addInterfaceObject(scene, "Dialog_INeedSthToCutTheChains", inGame);
    director.DialogBoxToShowOnClick_BoltCutter = &addInterfaceObject(scene, "DialogBoxToShowOnClick_BoltCutter", inGame);
    director.PanelDoorUI = &addInterfaceObject(scene, "PanelDoorUI", inGame);
    director.ChairSittingUI = &addInterfaceObject(scene, "ChairSittingUI", inGame);
    director.LoadingScreen = &addInterfaceObject(scene, "LoadingScreen", inGame);
    GameObject& endCanvas = prefabs::addCanvas(scene, "CanvasEndGame", 20);
    director.EndGameUI = &addInterfaceObject(scene, "EndGameUI", endCanvas);
    director.EndGame_Buttons = &addInterfaceObject(scene, "EndGame_Buttons", *director.EndGameUI);
    addEndButton(scene, *director.EndGame_Buttons, "Button_PlayAgain", {{0.3f, 0.2f}, {0.48f, 0.3f}}, director,
                 &GameManager::OnClickButton_EndGame_PlayAgain);
    addEndButton(scene, *director.EndGame_Buttons, "Button_QuitToMenu", {{0.52f, 0.2f}, {0.7f, 0.3f}}, director,
                 &GameManager::OnClickButton_EndGame_QuitToMenu);
    director.CongratulationsText = &addInterfaceObject(scene, "CongratulationsText", *director.EndGameUI);
}

void addCameraEffects(Scene& scene, engine::Transform& camera) {
    GameObject& fx = scene.createObject("CamFXManager");
    auto& shortShake = fx.addComponent<engine::ImpulseSource>();
    shortShake.amplitude = 0.6f;
    shortShake.duration = 0.3f;
    auto& longShake = fx.addComponent<engine::ImpulseSource>();
    longShake.amplitude = 1.0f;
    longShake.duration = 1.2f;
    auto& manager = fx.addComponent<CamFXManager>();
    manager.PlayerVirtualCam = &camera.gameObject();
    manager.ImpulseSource_ShortShake = &shortShake;
    manager.ImpulseSource_LongShake = &longShake;

    GameObject& cinematic = scene.createObject("TimelineCinematicManager");
    auto& timeline = cinematic.addComponent<engine::TimelinePlayer>();
    auto& cinematicShake = cinematic.addComponent<engine::ImpulseSource>();
    auto& cinematicManager = cinematic.addComponent<TimelineCinematicManager>();
    cinematicManager.Timeline_MonsterAppear = &timeline;
    cinematicManager.ImpulseSource = &cinematicShake;
    timeline.length = 8.0f;
    const engine::Handle<TimelineCinematicManager> receiver(cinematicManager);
    timeline.signals = {{2.0f, [receiver] { if (receiver) receiver->PlayCameraShake(); }},
                        {8.0f, [receiver] { if (receiver) receiver->OnSignal_MonsterAppearEnd(); }}};
}

}  // namespace

// The level: a jetty by the sea, the boat beside it, rain, wind and water.
void buildGame(Scene& scene) {
    engine::Engine::current().renderSettings() = {.fog = true, .fogStartDistance = 15.0f, .fogEndDistance = 220.0f};

    // The level may be the first scene opened: these copies then serve it,
    // and otherwise remove themselves.
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);
    prefabs::addCrossPromotion(scene);

    addShape(scene, "Sea", engine::Shape::Plane, {0.0f, 0.0f, 0.0f}, {400.0f, 1.0f, 400.0f}, {0.1f, 0.2f, 0.3f, 1.0f})
        .addComponent<engine::WaterSurface>();
    addGround(scene, "Jetty", {0.0f, 0.4f, -6.0f}, {3.0f, 0.3f, 12.0f}, {0.4f, 0.3f, 0.2f, 1.0f}, "Untagged");
    // The shore, around the hole at (-8, -26).
    const glm::vec4 sand{0.6f, 0.55f, 0.4f, 1.0f};
    addGround(scene, "Shore_West", {-12.25f, -0.25f, -22.0f}, {5.5f, 0.5f, 20.0f}, sand, "Gravel");
    addGround(scene, "Shore_East", {4.25f, -0.25f, -22.0f}, {21.5f, 0.5f, 20.0f}, sand, "Gravel");
    addGround(scene, "Shore_North", {-8.0f, -0.25f, -18.25f}, {3.0f, 0.5f, 12.5f}, sand, "Gravel");
    addGround(scene, "Shore_South", {-8.0f, -0.25f, -29.75f}, {3.0f, 0.5f, 4.5f}, sand, "Gravel");
    addGround(scene, "Shallows", {0.0f, -0.6f, -10.0f}, {30.0f, 0.5f, 6.0f}, {0.3f, 0.4f, 0.45f, 1.0f}, "Water_Shallow");
    addGround(scene, "JettyEnd", {0.0f, 0.56f, 0.5f}, {3.0f, 0.02f, 1.0f}, {0.5f, 0.5f, 0.55f, 1.0f}, "Metal");
    addShape(scene, "Lighthouse", engine::Shape::Cylinder, {40.0f, 10.0f, 60.0f}, {5.0f, 20.0f, 5.0f},
             {0.9f, 0.9f, 0.85f, 1.0f});

    auto& input = scene.createObject("InputManager").addComponent<InputManager>();
    input.FPSActions = engine::InputActionAsset::standard();
    engine::InputActionMap& inGame = *input.FPSActions->findActionMap("InGame");
    GameObject& controlsCanvas = prefabs::addCanvas(scene, "CanvasControls", 5);
    GameObject& player = addPlayer(scene, controlsCanvas, inGame);
    auto* joystick = controlsCanvas.transform().find("MoveJoystick")->gameObject().getComponent<engine::OnScreenJoystick>();
    prefabs::addRubberBoat(scene, {inGame.findAction("Move"), joystick, &prefabs::addExitBoatButton(scene, controlsCanvas)},
                           0.0f);
    prefabs::addDisembarkZone(scene, "Trigger_DisembarkZone_Jetty", {2.6f, 0.5f, 1.0f}, {4.0f, 3.0f, 5.0f},
                              {{0.0f, 0.57f, -1.0f}, 180.0f}, {{2.6f, 0.0f, 2.0f}, 0.0f});
    GameObject& playerSpawn = addMarker(scene, "StartSpawn_Player", {0.0f, 0.56f, -10.0f}, 0.0f);
    GameObject& boatSpawn = addMarker(scene, "StartSpawn_RubberBoat", {2.6f, 0.0f, 2.0f}, 0.0f);

    GameObject& ambience = scene.createObject("Ambience");
    auto& wind = addAmbience(scene, ambience, "AreaAudio_SoftWind", 0.6f);
    auto& water = addAmbience(scene, ambience, "AreaAudio_WaterFlowing", 0.5f);
    auto& rainSound = addAmbience(scene, ambience, "AreaAudio_RainExterior", 0.8f);

    GameObject& mainRain = addRain(scene, "RainFX");
    mainRain.addComponent<RainFX>();
    GameObject& lighthouseRain = addRain(scene, "RainFX_Follow_Vertical_Lighthouse");


    GameObject& directorObject = scene.createObject("GameManager");
    directorObject.addComponent<engine::AudioSource>();
    auto& director = directorObject.addComponent<GameManager>();
    director.Player = &player;
    director.StartSpawn_Player = &playerSpawn;
    director.StartSpawn_RubberBoat = &boatSpawn;
    director.Fog_StartDistance_Low = 2.0f;
    director.Fog_EndDistance_Low = 40.0f;
    director.AreaAudio_SoftWind = &wind;
    director.AreaAudio_WaterFlowing = &water;
    director.AreaAudio_RainExterior = &rainSound;
    director.RainFX_Follow_Vertical_LighthouseFX = lighthouseRain.getComponent<engine::ParticleSystem>();
    director.ShaderVariantCollection = engine::Engine::current().assets().shaderVariants("Game");
    setUpInterface(scene, director);
    prefabs::addPauseAndOptions(scene, director.CanvasGroup_CanvasInGame);
    addCameraEffects(scene, *player.transform().find("HeadBob")->find("PlayerCamera"));
    prefabs::addWorld(scene, director, player);
}

}  // namespace scenes
