/*
 * Assembles the playable level and connects its parts by setting pointers on the components.
 * buildGame sets the order: the input actions come early, because the player and the boat take
 * theirs from the same map; then the controls, the player, the boat, the sounds and the rain; then
 * the director, which is given what was made before it. The interface is built into the director's
 * fields, the pause menu and the camera effects follow, and the world comes last. Callbacks of
 * buttons and of the cinematic timeline hold handles and test them before use.
 */
#include "core/cam_fx_manager.h"
#include "core/follow_player.h"
#include "core/game_manager.h"
#include "core/props/button_panel_door.h"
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
#include "engine/tween/tween.h"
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
#include "scenes/interface_pieces.h"
#include "scenes/level_world.h"
#include "scenes/pause_options_prefab.h"
#include "scenes/places/build.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Scene;

// Carries the controls from addPlayerControls to the components that use them. The pointers own
// nothing: the objects belong to the scene.
struct PlayerControls {
    engine::OnScreenJoystick* joystick = nullptr;
    engine::OnScreenTouchpad* touchpad = nullptr;
    engine::OnScreenButton* interact = nullptr;
    engine::OnScreenButton* crouch = nullptr;
    engine::HoldArea* sprint = nullptr;
    engine::Image* crouchIcon = nullptr;
    engine::Image* crosshair = nullptr;
    engine::Image* eyeIcon = nullptr;
    engine::GameObject* staminaGroup = nullptr;
    engine::Image* staminaFill = nullptr;
};

// The zoom button: a white almond with a dark pupil, of one shape at any
// screen size. The almond is the icon that the zoom greys.
engine::Image& addEyeButton(Scene& scene, GameObject& canvas) {
    constexpr glm::vec2 kCentre{0.935f, 0.75f};
    engine::Image& icon = prefabs::addTouchControl(scene, "Button_Eye", canvas, kCentre, {80.0f, 48.0f});
    icon.setColor(glm::vec4(1.0f));
    // The click is connected in addPlayer, once the zoom manager exists.
    icon.gameObject().addComponent<engine::Button>();
    engine::Image& pupil =
        prefabs::addTouchControl(scene, "Button_Eye_Pupil", icon.gameObject(), kCentre, glm::vec2(28.0f));
    pupil.setColor({0.08f, 0.1f, 0.14f, 1.0f});
    // The pupil covers the middle of the eye, so it lets the pointer through to the button on the
    // icon.
    pupil.catchesPointer = false;
    return icon;
}

// The on-screen controls of the mobile interface, and the crosshair.
PlayerControls addPlayerControls(Scene& scene, GameObject& canvas) {
    PlayerControls c;
    c.joystick = &prefabs::addTouchControl(scene, "MoveJoystick", canvas, {0.14f, 0.23f}, glm::vec2(250.0f))
                      .gameObject()
                      .addComponent<engine::OnScreenJoystick>();
    // A drag area for looking, not a picture: it must not veil the view.
    c.touchpad = &prefabs::addPanel(scene, "LookTouchpad", canvas, {{0.5f, 0.0f}, {1.0f, 0.8f}}, prefabs::kClear)
                      .gameObject()
                      .addComponent<engine::OnScreenTouchpad>();
    // This button and the crouch, sprint and eye buttons below lie within the touchpad's area,
    // which spans the right half of the screen up to 0.8.
    c.interact = &prefabs::addTouchControl(scene, "Button_Interact", canvas, {0.89f, 0.375f}, glm::vec2(110.0f))
                      .gameObject()
                      .addComponent<engine::OnScreenButton>();
    // PlayerMovement takes both the picture and the button of this control, so both pointers are
    // kept.
    c.crouchIcon = &prefabs::addTouchControl(scene, "Button_Crouch", canvas, {0.89f, 0.175f}, glm::vec2(110.0f));
    c.crouch = &c.crouchIcon->gameObject().addComponent<engine::OnScreenButton>();
    c.sprint = &prefabs::addTouchControl(scene, "Button_Sprint", canvas, {0.77f, 0.175f}, glm::vec2(110.0f))
                    .gameObject()
                    .addComponent<engine::HoldArea>();
    c.crosshair = &prefabs::addTouchControl(scene, "Crosshair", canvas, {0.5f, 0.5f}, glm::vec2(14.0f));
    // The crosshair stands on the left edge of the touchpad's area and must not stop a drag that
    // begins there.
    c.crosshair->catchesPointer = false;
    c.crosshair->sprite = "Circle";
    c.eyeIcon = &addEyeButton(scene, canvas);
    c.staminaGroup = &scene.createObject("StaminaBarGrp", &canvas);
    c.staminaFill = &prefabs::addPanel(scene, "StaminaBar_Fill", *c.staminaGroup, {{0.4f, 0.04f}, {0.6f, 0.06f}},
                                       {1.0f, 1.0f, 1.0f, 0.35f});
    c.staminaFill->cornerRadius = 1000.0f;  // a pill
    // The bar reaches from 0.4 to 0.6 across, so its right half lies over the touchpad.
    c.staminaFill->catchesPointer = false;
    return c;
}

// The on-screen crouch button toggles crouching; holding the sprint area runs.
void bindCrouchAndSprint(const PlayerControls& controls, PlayerMovement& movement) {
    const engine::Handle<PlayerMovement> handle(movement);
    // Makes a handler from a member function. The inner lambda copies the handle and the
    // operation, because both are gone once this function returns, while the handlers stay on the
    // controls.
    const auto call = [handle](void (PlayerMovement::*operation)()) {
        return [handle, operation] {
            if (handle) (handle.get()->*operation)();
        };
    };
    controls.crouch->onClick.push_back(call(&PlayerMovement::OnButtonCrouch));
    // This handler and the next belong together: without the one for the release, nothing here
    // would end the sprint.
    controls.sprint->onPointerDown.push_back(call(&PlayerMovement::OnButtonHoverStart_Sprint));
    controls.sprint->onPointerUp.push_back(call(&PlayerMovement::OnButtonHoverStop_Sprint));
}

// For "Metal" the clips are Footstep_Metal_1 and Footstep_Metal_2, 0.35 seconds each. The name
// picks the recipe in the clip bank, and a name that fits no recipe gives an empty sound.
std::vector<engine::AudioClipRef> stepClips(const char* surface) {
    return {engine::makeClip(std::string("Footstep_") + surface + "_1", 0.35f),
            engine::makeClip(std::string("Footstep_") + surface + "_2", 0.35f)};
}

void setUpFootsteps(PlayerMovement& movement, GameObject& player) {
    auto& source = player.addComponent<engine::AudioSource>();
    source.setVolume(0.6f);
    movement.AudioSource_Footsteps = &source;
    movement.useFootsteps = true;
    // Left and right share one list per surface, made once and assigned to both.
    movement.footstepsSoundsLeft_Concrete = movement.footstepsSoundsRight_Concrete = stepClips("Concrete");
    movement.footstepsSoundsLeft_Water_Shallow = movement.footstepsSoundsRight_Water_Shallow = stepClips("Shallow");
    movement.footstepsSoundsLeft_Water_Deep = movement.footstepsSoundsRight_Water_Deep = stepClips("Deep");
    movement.footstepsSoundsLeft_Gravel = movement.footstepsSoundsRight_Gravel = stepClips("Gravel");
    movement.footstepsSoundsLeft_Metal = movement.footstepsSoundsRight_Metal = stepClips("Metal");
}

}  // namespace

GameObject& addPlayer(Scene& scene, GameObject& canvas, engine::InputActionMap& inGame) {
    // The quality test run looks the player up by this name.
    GameObject& player = scene.createObject("Player");
    player.setTag("Player");
    // Off the ray layers: the player's own rays start inside his capsule.
    player.setLayer(engine::kIgnoreRaycastLayer);
    player.transform().setPosition({0.0f, 0.56f, -6.0f});
    auto& controller = player.addComponent<engine::CharacterController>();
    controller.height = 1.8f;
    controller.radius = 0.35f;
    // Half the height of 1.8, which puts the bottom of the capsule at the object's origin, so a
    // position given to the player is that of his feet.
    controller.center = {0.0f, 0.9f, 0.0f};
    // The camera hangs below an object of its own for the bobbing, so that moving this one sways
    // the view without moving the capsule. buildGame finds the camera by the names HeadBob and
    // PlayerCamera.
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
    // The lens component is wanted here, while MouseLook and the interaction take the camera's
    // object, in spite of the similar field names.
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
    bindCrouchAndSprint(controls, movement);

    auto& interact = player.addComponent<SimpleInteractManager>();
    interact.PlayerVirtualCam = &camera;
    interact.Interact_Action = inGame.findAction("Interact");
    interact.Button_Interact = controls.interact;
    interact.Crosshair_Image = controls.crosshair;
    // The same sprite that the crosshair starts with in addPlayerControls; change both together.
    interact.Sprite_Circle = "Circle";
    interact.Sprite_Circle_Interaction = "Circle_Interaction";

    // A separate object keeps the zoom's audio source apart from the footstep source on the
    // player.
    GameObject& zoomObject = scene.createObject("ZoomManager");
    zoomObject.addComponent<engine::AudioSource>();
    auto& zoom = zoomObject.addComponent<ZoomManager>();
    zoom.UseZoom = true;
    zoom.PlayerCam_VirtualCamComponent = &lens;
    zoom.EyeIcon = controls.eyeIcon;
    zoom.Audio_ZoomIn = engine::makeClip("ZoomIn", 0.3f);
    zoom.Audio_ZoomOut = engine::makeClip("ZoomOut", 0.3f);
    zoom.Zoom_Action = inGame.findAction("Zoom");
    // PlayerControls holds the icon but not its button, so the button is fetched from the same
    // object.
    if (auto* eye = controls.eyeIcon->gameObject().getComponent<engine::Button>()) {
        engine::Handle<ZoomManager> handle(zoom);
        eye->onClick.push_back([handle] {
            if (handle) handle->OnClick_Zoom();
        });
    }
    return player;
}

namespace {

engine::AreaAudioSource& addAmbience(Scene& scene, GameObject& parent, const char* name, float baseVolume) {
    GameObject& object = scene.createObject(name, &parent);
    auto& source = object.addComponent<engine::AudioSource>();
    // The object's name is also the clip's name, so renaming the object changes which sound is
    // asked for.
    source.clip = engine::makeClip(name, 45.0f);
    source.loop = true;
    auto& area = object.addComponent<engine::AreaAudioSource>();
    area.baseVolume = baseVolume;
    return area;
}

// What the two rains have in common. The caller adds RainFX to one of them and hands the particles
// of the other to the director.
GameObject& addRain(Scene& scene, const char* name) {
    GameObject& rain = scene.createObject(name);
    auto& particles = rain.addComponent<engine::ParticleSystem>();
    particles.startSize = 0.05f;
    particles.look = engine::ParticleSystem::Look::Rain;
    rain.addComponent<FollowPlayer>();
    return rain;
}

// An interface object that is a container: it shows nothing itself.
GameObject& addInterfaceObject(Scene& scene, const char* name, GameObject& canvas, glm::vec4 color = prefabs::kClear) {
    engine::Image& image = prefabs::addPanel(scene, name, canvas, {}, color);
    // A container can lie over other parts of the interface, and even a clear image could take the
    // pointer from what is below.
    image.catchesPointer = false;
    return image.gameObject();
}

void addEndButton(Scene& scene, GameObject& parent, const char* name, engine::ScreenRect rect, const char* term,
                  GameManager& director, void (GameManager::*onClick)()) {
    const engine::Handle<GameManager> target(director);
    prefabs::addButton(scene, name, parent, rect, term).onClick.push_back([target, onClick] {
        if (GameManager* d = target.get()) (d->*onClick)();
    });
}

// A key of the office door's keypad window.
void addKeypadKey(Scene& scene, GameObject& panel) {
    // A child of the panel, so the key comes and goes with the keypad window.
    GameObject& key = scene.createObject("ButtonPanelDoor", &panel);
    key.addComponent<engine::Image>().rect = {{0.45f, 0.4f}, {0.55f, 0.5f}};
    const engine::Handle<ButtonPanelDoor> handle(key.addComponent<ButtonPanelDoor>());
    key.addComponent<engine::Button>().onClick.push_back([handle] {
        if (handle) handle->OnClick();
    });
}

// Fills the director's interface fields. Later steps of buildGame rely on two of them, InGameUI
// and CanvasGroup_CanvasInGame, so this has to run before those steps.
void setUpInterface(Scene& scene, GameManager& director) {
    GameObject& inGame = prefabs::addCanvas(scene, "CanvasInGame", 0);
    director.CanvasGroup_CanvasInGame = &inGame.addComponent<engine::CanvasGroup>();
    director.InGameUI = &addInterfaceObject(scene, "InGameUI", inGame);
    director.Item_BoltCutterUI = &addInterfaceObject(scene, "Item_BoltCutterUI", inGame);
    director.Dialog_INeedSthToCutTheChains = &addInterfaceObject(scene, "Dialog_INeedSthToCutTheChains", inGame);
    director.DialogBoxToShowOnClick_BoltCutter =
        &addInterfaceObject(scene, "DialogBoxToShowOnClick_BoltCutter", inGame);
    director.PanelDoorUI = &addInterfaceObject(scene, "PanelDoorUI", inGame);
    addKeypadKey(scene, *director.PanelDoorUI);
    director.ChairSittingUI = &addInterfaceObject(scene, "ChairSittingUI", inGame);
    director.LoadingScreen = &addInterfaceObject(scene, "LoadingScreen", inGame, {0.0f, 0.0f, 0.0f, 1.0f});
    prefabs::addLabel(scene, "LoadingScreen_Text", *director.LoadingScreen, {{0.3f, 0.08f}, {0.7f, 0.18f}},
                      "StartScreen_LOADING");
    // Order 20 lies above the in-game canvas at 0 and the controls at 5.
    GameObject& endCanvas = prefabs::addCanvas(scene, "CanvasEndGame", 20);
    director.EndGameUI = &addInterfaceObject(scene, "EndGameUI", endCanvas, prefabs::kDimColor);
    // The buttons have a container of their own, so the director can show them apart from the
    // text.
    director.EndGame_Buttons = &addInterfaceObject(scene, "EndGame_Buttons", *director.EndGameUI);
    addEndButton(scene, *director.EndGame_Buttons, "Button_PlayAgain", {{0.3f, 0.2f}, {0.48f, 0.3f}},
                 "EndGame_PLAY_AGAIN", director, &GameManager::OnClickButton_EndGame_PlayAgain);
    addEndButton(scene, *director.EndGame_Buttons, "Button_QuitToMenu", {{0.52f, 0.2f}, {0.7f, 0.3f}},
                 "EndGame_MAIN_MENU", director, &GameManager::OnClickButton_EndGame_QuitToMenu);
    // The object is kept, not the label: the tween below scales its transform.
    director.CongratulationsText =
        &prefabs::addLabel(scene, "CongratulationsText", *director.EndGameUI, {{0.2f, 0.45f}, {0.8f, 0.65f}},
                           "EndGame_CONGRATULATIONS", prefabs::kTitleSize)
             .gameObject();
    // Prepared paused; the end screen plays it.
    director.CongratulationsText_Animation =
        engine::tween::scale(director.CongratulationsText->transform(), glm::vec3(1.2f), 0.6f);
    director.CongratulationsText_Animation->pause();
}

// Sets up the two shakes used in play and, on a second object, the cinematic with a shake source
// of its own.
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
    // Two sources of one type sit on this object, so a lookup by type could not tell them apart;
    // the manager gets them by pointer.
    manager.ImpulseSource_ShortShake = &shortShake;
    manager.ImpulseSource_LongShake = &longShake;

    GameObject& cinematic = scene.createObject("TimelineCinematicManager");
    auto& timeline = cinematic.addComponent<engine::TimelinePlayer>();
    auto& cinematicShake = cinematic.addComponent<engine::ImpulseSource>();
    auto& cinematicManager = cinematic.addComponent<TimelineCinematicManager>();
    cinematicManager.Timeline_MonsterAppear = &timeline;
    cinematicManager.ImpulseSource = &cinematicShake;
    // The length matches the last signal at 8 seconds; a shorter one would leave that signal
    // beyond the end of the timeline.
    timeline.length = 8.0f;
    const engine::Handle<TimelineCinematicManager> receiver(cinematicManager);
    // The camera shakes 2 seconds in, and the manager is told of the end at 8.
    timeline.signals = {{2.0f,
                         [receiver] {
                             if (receiver) receiver->PlayCameraShake();
                         }},
                        {8.0f, [receiver] {
                             if (receiver) receiver->OnSignal_MonsterAppearEnd();
                         }}};
}

}  // namespace

// The level: a jetty by the sea, the boat beside it, rain, wind and water.
void buildGame(Scene& scene) {
    // This replaces the whole settings object: members not named here go back to their defaults,
    // whatever they held before.
    engine::Engine::current().renderSettings() = {.fog = true, .fogStartDistance = 15.0f, .fogEndDistance = 220.0f};

    // The level may be the first scene opened: these copies then serve it,
    // and otherwise remove themselves.
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);
    prefabs::addCrossPromotion(scene);

    auto& input = scene.createObject("InputManager").addComponent<InputManager>();
    input.FPSActions = engine::InputActionAsset::standard();
    // The result is used without a test, so the standard asset must have a map named InGame.
    // Player and boat take their actions from it.
    engine::InputActionMap& inGame = *input.FPSActions->findActionMap("InGame");
    GameObject& controlsCanvas = prefabs::addCanvas(scene, "CanvasControls", 5);
    GameObject& player = addPlayer(scene, controlsCanvas, inGame);
    // addPlayer returns just the player, so the joystick is found again by the name that
    // addPlayerControls gave it.
    auto* joystick =
        controlsCanvas.transform().find("MoveJoystick")->gameObject().getComponent<engine::OnScreenJoystick>();
    // The boat shares the move action, the joystick and the Interact action with the player. Its
    // exit button goes on the controls canvas, so it is hidden along with the other controls.
    prefabs::addRubberBoat(scene,
                           {inGame.findAction("Move"), joystick, &prefabs::addExitBoatButton(scene, controlsCanvas),
                            inGame.findAction("Interact")},
                           level::kWaterLineY);

    GameObject& ambience = scene.createObject("Ambience");
    auto& wind = addAmbience(scene, ambience, "AreaAudio_SoftWind", 0.6f);
    auto& water = addAmbience(scene, ambience, "AreaAudio_WaterFlowing", 0.5f);
    auto& rainSound = addAmbience(scene, ambience, "AreaAudio_RainExterior", 0.8f);

    GameObject& mainRain = addRain(scene, "RainFX");
    // RainFX goes on this rain and not on the lighthouse one, which the director gets as a
    // particle system.
    mainRain.addComponent<RainFX>();
    GameObject& lighthouseRain = addRain(scene, "RainFX_Follow_Vertical_Lighthouse");

    GameObject& directorObject = scene.createObject("GameManager");
    directorObject.addComponent<engine::AudioSource>();
    auto& director = directorObject.addComponent<GameManager>();
    director.Player = &player;
    // A nearer fog for the director to use: from 2 to 40, against the 15 to 220 set at the start
    // of buildGame.
    director.Fog_StartDistance_Low = 2.0f;
    director.Fog_EndDistance_Low = 40.0f;
    director.AreaAudio_SoftWind = &wind;
    director.AreaAudio_WaterFlowing = &water;
    director.AreaAudio_RainExterior = &rainSound;
    director.RainFX_Follow_Vertical_LighthouseFX = lighthouseRain.getComponent<engine::ParticleSystem>();
    director.ShaderVariantCollection = engine::Engine::current().assets().shaderVariants("Game");
    setUpInterface(scene, director);
    // The controls are part of the in-game interface: the pause, the end and
    // the quality test run take them off the screen with it.
    controlsCanvas.transform().setParent(&director.InGameUI->transform(), false);
    // Needs the canvas group that setUpInterface stored in the director.
    prefabs::addPauseAndOptions(scene, director.CanvasGroup_CanvasInGame);
    // The path has to match the names given in addPlayer.
    addCameraEffects(scene, *player.transform().find("HeadBob")->find("PlayerCamera"));
    // The world is given the director with its player, sounds and interface already set, so this
    // comes after the steps that set them.
    prefabs::addWorld(scene, director, player);
}

}  // namespace scenes
