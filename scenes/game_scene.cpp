#include "core/audio_manager.h"
#include "core/fade_manager.h"
#include "core/follow_player.h"
#include "core/game_manager.h"
#include "core/rain_fx.h"
#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_source.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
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

GameObject& addPlayer(Scene& scene) {
    GameObject& player = scene.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({0.0f, 1.0f, -6.0f});
    auto& controller = player.addComponent<engine::CharacterController>();
    controller.height = 1.8f;
    controller.radius = 0.35f;
    GameObject& camera = scene.createObject("PlayerCamera", &player);
    camera.transform().setLocalPosition({0.0f, 0.7f, 0.0f});
    player.addComponent<PlayerManager>();
    player.addComponent<PlayerMovement>();
    player.addComponent<MouseLook>().VirtualCamera = &camera;
    player.addComponent<SimpleInteractManager>();
    return player;
}

GameObject& addBoat(Scene& scene) {
    GameObject& boat = scene.createObject("RubberBoat");
    boat.setTag("RubberBoat");
    boat.addComponent<RubberBoatController>();
    addShape(scene, "Hull", engine::Shape::Capsule, {0.0f, 0.2f, 0.0f}, {1.2f, 0.4f, 2.6f}, {0.9f, 0.35f, 0.1f, 1.0f},
             &boat);
    return boat;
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
    rain.addComponent<engine::ParticleSystem>().startSize = 0.05f;
    rain.addComponent<FollowPlayer>();
    return rain;
}

GameObject& addInterfaceObject(Scene& scene, const char* name, GameObject& canvas) {
    GameObject& object = scene.createObject(name, &canvas);
    object.addComponent<engine::Image>().catchesPointer = false;
    return object;
}

void addPauseMenu(Scene& scene) {
    GameObject& canvas = prefabs::addCanvas(scene, "CanvasPause", 10);
    GameObject& button = scene.createObject("Button_Pause", &canvas);
    auto& image = button.addComponent<engine::Image>();
    image.rect = {{0.92f, 0.88f}, {0.98f, 0.98f}};
    button.addComponent<engine::Button>();
    auto& pause = scene.createObject("PauseManager").addComponent<PauseManager>();
    pause.CanvasPause = &canvas;
    pause.Button_Pause = &button;
    button.setActive(false);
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
    director.CongratulationsText = &addInterfaceObject(scene, "CongratulationsText", *director.EndGameUI);
}

}  // namespace

// The level: a jetty by the sea, the boat beside it, rain, wind and water.
void buildGame(Scene& scene) {
    engine::Engine::current().renderSettings() = {.fog = true, .fogStartDistance = 15.0f, .fogEndDistance = 220.0f};

    // The level may be the first scene opened: these copies then serve it,
    // and otherwise remove themselves.
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);

    addShape(scene, "Sea", engine::Shape::Plane, {0.0f, 0.0f, 0.0f}, {400.0f, 1.0f, 400.0f}, {0.1f, 0.2f, 0.3f, 1.0f});
    addShape(scene, "Jetty", engine::Shape::Box, {0.0f, 0.4f, -6.0f}, {3.0f, 0.3f, 12.0f}, {0.4f, 0.3f, 0.2f, 1.0f});
    addShape(scene, "Lighthouse", engine::Shape::Cylinder, {40.0f, 10.0f, 60.0f}, {5.0f, 20.0f, 5.0f},
             {0.9f, 0.9f, 0.85f, 1.0f});

    GameObject& player = addPlayer(scene);
    addBoat(scene);
    GameObject& playerSpawn = addMarker(scene, "StartSpawn_Player", {0.0f, 1.5f, -10.0f}, 0.0f);
    GameObject& boatSpawn = addMarker(scene, "StartSpawn_RubberBoat", {3.0f, 0.0f, 2.0f}, 90.0f);

    GameObject& ambience = scene.createObject("Ambience");
    auto& wind = addAmbience(scene, ambience, "AreaAudio_SoftWind", 0.6f);
    auto& water = addAmbience(scene, ambience, "AreaAudio_WaterFlowing", 0.5f);
    auto& rainSound = addAmbience(scene, ambience, "AreaAudio_RainExterior", 0.8f);

    GameObject& mainRain = addRain(scene, "RainFX");
    mainRain.addComponent<RainFX>();
    GameObject& lighthouseRain = addRain(scene, "RainFX_Follow_Vertical_Lighthouse");

    addPauseMenu(scene);
    scene.createObject("OptionsManager").addComponent<OptionsManager>();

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
}

}  // namespace scenes
