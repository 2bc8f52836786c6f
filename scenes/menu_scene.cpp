#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/water_surface.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "frontend/menu_manager.h"
#include "scenes/cross_promotion_prefab.h"
#include "scenes/interface_pieces.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr int kMenuSortOrder = 0;

void addMainMenu(Scene& scene) {
    GameObject& canvas = prefabs::addCanvas(scene, "CanvasMenu", kMenuSortOrder);
    GameObject& mainMenu = scene.createObject("MainMenu", &canvas);
    engine::Button& play =
        prefabs::addButton(scene, "Button_PLAY", mainMenu, {{0.4f, 0.42f}, {0.6f, 0.54f}}, "Menu_PLAY");

    GameObject& managerObject = scene.createObject("MenuManager");
    managerObject.addComponent<engine::AudioSource>();
    auto& menu = managerObject.addComponent<MenuManager>();
    menu.MainMenu = &mainMenu;
    menu.Click_Confirm = engine::makeClip("Click_Confirm", 0.3f);
    const engine::Handle<MenuManager> handle(menu);
    play.onClick.push_back([handle] {
        if (handle) handle->OnClickButton_PLAY();
    });
}

// Behind the menu the storm goes on: a view over the sea in the rain.
void addBackdrop(Scene& scene) {
    GameObject& camera = scene.createObject("MenuCamera");
    camera.transform().setPosition({0.0f, 2.5f, 0.0f});
    camera.transform().setEulerAngles({-4.0f, 0.0f, 0.0f});
    camera.addComponent<engine::VirtualCamera>();
    scene.createObject("MenuSea").addComponent<engine::WaterSurface>().waveHeight = 0.6f;
    GameObject& rain = scene.createObject("MenuRain");
    rain.transform().setPosition(camera.transform().position());
    auto& particles = rain.addComponent<engine::ParticleSystem>();
    particles.look = engine::ParticleSystem::Look::Rain;
    particles.startSize = 0.05f;
    particles.playOnAwake = true;
}

}  // namespace

// The main menu. The menu may be the first scene opened: the fader and the
// sound service then come from here, and otherwise these copies remove
// themselves. The cave ambience is the sound service's own.
void buildMenu(Scene& scene) {
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);
    prefabs::addCrossPromotion(scene);
    addBackdrop(scene);
    addMainMenu(scene);
}

}  // namespace scenes
