#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "frontend/gdpr_ads_manager.h"
#include "frontend/start_screen_manager.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

constexpr int kStartScreenSortOrder = 100;

engine::Image& addPicture(engine::Scene& scene, const char* name, engine::GameObject& parent, engine::ScreenRect rect) {
    auto& image = scene.createObject(name, &parent).addComponent<engine::Image>();
    image.rect = rect;
    image.sprite = name;
    image.catchesPointer = false;
    return image;
}

}  // namespace

// The first scene: it brings the services that live for the whole run, and
// the consent manager, which starts advertising and opens the menu.
void buildStartScreen(engine::Scene& scene) {
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);

    engine::GameObject& canvas = prefabs::addCanvas(scene, "Canvas_StartScreen", kStartScreenSortOrder);
    addPicture(scene, "StartScreen_Background", canvas, {});
    engine::GameObject& loading = addPicture(scene, "Loading", canvas, {{0.45f, 0.1f}, {0.55f, 0.2f}}).gameObject();

    // Before the start-screen manager: its fade-in clears the black that this one sets.
    auto& consent = scene.createObject("GDPR_Ads_Manager").addComponent<GDPR_Ads_Manager>();
    consent.Loading = &loading;
    consent.Canvas_StartScreen = canvas.getComponent<engine::Canvas>();
    scene.createObject("StartScreenManager").addComponent<StartScreenManager>();
}

}  // namespace scenes
