#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "frontend/gdpr_ads_manager.h"
#include "frontend/start_screen_manager.h"
#include "scenes/interface_pieces.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

constexpr int kStartScreenSortOrder = 100;

constexpr glm::vec4 kBackgroundColor{0.03f, 0.05f, 0.09f, 1.0f};

}  // namespace

// The first scene: it brings the services that live for the whole run, and
// the consent manager, which starts advertising and opens the menu.
void buildStartScreen(engine::Scene& scene) {
    prefabs::addFader(scene);
    prefabs::addSoundService(scene);

    engine::GameObject& canvas = prefabs::addCanvas(scene, "Canvas_StartScreen", kStartScreenSortOrder);
    prefabs::addPanel(scene, "StartScreen_Background", canvas, {}, kBackgroundColor).catchesPointer = false;
    engine::GameObject& loading =
        prefabs::addLabel(scene, "Loading", canvas, {{0.3f, 0.08f}, {0.7f, 0.18f}}, "StartScreen_LOADING").gameObject();

    // Before the start-screen manager: its fade-in clears the black that this one sets.
    auto& consent = scene.createObject("GDPR_Ads_Manager").addComponent<GDPR_Ads_Manager>();
    consent.Loading = &loading;
    consent.Canvas_StartScreen = canvas.getComponent<engine::Canvas>();
    scene.createObject("StartScreenManager").addComponent<StartScreenManager>();
}

}  // namespace scenes
