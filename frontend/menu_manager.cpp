#include "frontend/menu_manager.h"

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/shared_instance.h"
#include "engine/engine.h"
#include "frontend/cross_promotion_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"

namespace {

constexpr std::string_view kGameScene = "Game";
constexpr int kTargetFrameRate = 60;
constexpr float kMenuOpeningSeconds = 2.0f;
constexpr float kLaunchFadeSeconds = 2.0f;

engine::Engine& app() { return engine::Engine::current(); }

// The shared services come from an earlier scene or the menu's own copies;
// a menu built on its own in a test may lack one.
constexpr std::string_view kSkipped = "the menu skips its step";

}  // namespace

void MenuManager::whenCreated() {
    AudioSource = gameObject().getComponent<engine::AudioSource>();
    GlobalVariablesManager::CurrentGameState = GameState::Menu;
}

void MenuManager::beforeFirstFrame() { startRoutine(OpenMenu()); }

engine::Routine MenuManager::OpenMenu() {
    app().setTargetFrameRate(kTargetFrameRate);
    // Asked once per visit: a service that gets ready later shows no banner here.
    engine::Advertising& ads = app().advertising();
    if (ads.isInitialized()) ads.showBanner(engine::BannerPosition::Top, engine::BannerSize::Adaptive);
    MainMenu->setActive(false);
    if (FadeManager* fader = engine::sharedOrLogged(FadeManager::instance, "FadeManager", kSkipped))
        fader->Start_FirstFadeToWhite();
    if (AudioManager* audio = engine::sharedOrLogged(AudioManager::instance, "AudioManager", kSkipped))
        audio->PlayMusic_Menu();
    co_await engine::waitForSeconds(kMenuOpeningSeconds);
    MainMenu->setActive(true);
    CrossPromotionManager::instance->SetButtonMoreGames_InMenu_IsShowing(true);
}

void MenuManager::OnClickButton_PLAY() {
    if (AudioSource) AudioSource->playOneShot(Click_Confirm);
    // Hidden at once, so that a second press cannot launch a second time.
    MainMenu->setActive(false);
    if (AudioManager* audio = engine::sharedOrLogged(AudioManager::instance, "AudioManager", kSkipped)) {
        audio->StopMusic_Menu();
        audio->Menu_Cave->stop();
    }
    CrossPromotionManager::instance->SetButtonMoreGames_InMenu_IsShowing(false);
    startRoutine(LaunchGame());
}

engine::Routine MenuManager::LaunchGame() {
    if (FadeManager* fader = engine::sharedOrLogged(FadeManager::instance, "FadeManager", kSkipped))
        fader->FadeToBlack(kLaunchFadeSeconds);
    co_await engine::waitForSeconds(kLaunchFadeSeconds);
    app().loadScene(kGameScene);
}
