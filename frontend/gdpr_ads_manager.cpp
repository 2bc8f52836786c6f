/*
 * Takes the program from launch to the menu and carries the user's privacy answer to the mediation
 * network. One routine serves both the launch and the options window, and the current game state
 * picks the branch. A launch waits a limited time for advertising, starts the consent check and
 * loads the menu without waiting for its answer; a request from the options shows a popup on
 * mobile, then hands the window back. The check is a chain of callbacks, each holding a handle
 * that it tests before use, and it ends by setting the mediation flags.
 */
#include "frontend/gdpr_ads_manager.h"

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/shared_instance.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "frontend/languages.h"
#include "frontend/options_manager.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"
#include "level/global_variables_manager.h"

namespace {

constexpr std::string_view kStartScreenScene = "StartScreen";
constexpr std::string_view kMenuScene = "Menu";
constexpr int kTargetFrameRate = 60;
// How long the start screen waits for the advertising service before it opens
// the menu without it.
constexpr double kAdsReadyTimeoutSeconds = 10.0;

engine::Engine& app() { return engine::Engine::current(); }

// The menu and the level ask from the options window; any other state is a
// launch, whichever scene the program opened first.
bool IsLaunch(GameState state) { return state != GameState::Menu && state != GameState::InGame; }

// The shared services are scene pieces: a scene opened on its own may lack one.
constexpr std::string_view kSkipped = "the consent manager skips its step";

// Picks the device's language if the localisation has it, else English. OptionsManager sets the
// language again when it loads its saved settings.
void SetLaunchLanguage() {
    engine::Localization& localization = app().localization();
    const std::string& deviceLanguage = app().device().systemLanguage;
    localization.setLanguage(localization.hasLanguage(deviceLanguage) ? std::string_view(deviceLanguage)
                                                                      : languageName(Languages::English));
}

}  // namespace

void GDPR_Ads_Manager::whenCreated() {
    if (!instance) {
        instance = this;
        app().keepAcrossSceneLoads(gameObject());
    } else {
        app().destroy(gameObject());
    }
    // Done at creation because beforeFirstFrame reads the state to tell a launch from a request. A
    // duplicate being destroyed sets it too.
    if (app().activeSceneName() == kStartScreenScene) GlobalVariablesManager::CurrentGameState = GameState::StartScreen;
}

void GDPR_Ads_Manager::beforeFirstFrame() {
    SetCanvasEnabled(false);
    SetLoadingShown(false);
    if (IsLaunch(GlobalVariablesManager::CurrentGameState)) PrepareStartScreen();
    startRoutine(InitializeAdsOrShowPopup());
}

void GDPR_Ads_Manager::OpenGDPR_FromOptions(int /*CurrentLanguageSetInOptions*/) {
    // From the menu or the level the state is no launch, so the routine takes the popup or the
    // direct return.
    startRoutine(InitializeAdsOrShowPopup());
}

void GDPR_Ads_Manager::PrepareStartScreen() {
    SetCanvasEnabled(true);
    if (FadeManager* fader = engine::sharedOrLogged(FadeManager::instance, "FadeManager", kSkipped))
        fader->FadeToBlack(0.0f);
    app().setTargetFrameRate(kTargetFrameRate);
    SetLaunchLanguage();
}

engine::Routine GDPR_Ads_Manager::InitializeAdsOrShowPopup() {
    if (IsLaunch(GlobalVariablesManager::CurrentGameState)) {
        co_await WaitForAdsThenLoadMenu();
    } else if (app().device().isMobilePlatform) {
        co_await engine::nextFrame();
        // The popup may close after this manager is gone, so the callback keeps a handle and tests
        // it.
        const engine::Handle<GDPR_Ads_Manager> self(this);
        app().advertising().showConsentPopup([self] {
            if (self) self->OnCloseConsentPopupAds_InGameOptions();
        });
    } else {
        // No popup here, but the options window hid itself before asking and needs the event to
        // show again.
        startRoutine(DelayedReturnToOptions());
    }
}

engine::Routine GDPR_Ads_Manager::WaitForAdsThenLoadMenu() {
    SetLoadingShown(true);
    engine::Advertising& ads = app().advertising();
    if (!ads.isInitialized()) ads.initialize();
    // A service that never answers must not keep the player on the start screen.
    const engine::Ticks deadline = app().realTicks() + engine::ticksFromSeconds(kAdsReadyTimeoutSeconds);
    bool ready = false;
    bool outOfTime = false;
    // Both conditions are sampled before the frame is given up, so readiness is tested at least
    // once and even a ready service costs one frame. If both turn true in the same pass, the
    // service counts as ready.
    do {
        ready = ads.isInitialized();
        outOfTime = app().realTicks() >= deadline;
        co_await engine::nextFrame();
    } while (!ready && !outOfTime);
    if (!ready) engine::Log::error("The advertising service is not ready after 10 s: the menu opens without it");
    // Runs after a timeout too. Only the request starts here; the answer may arrive once the menu
    // is loaded.
    CheckConsentForMediation();
    SetLoadingShown(false);
    LoadMenuFast_NoFade();
}

void GDPR_Ads_Manager::LoadMenuFast_NoFade() {
    SetCanvasEnabled(false);
    app().loadScene(kMenuScene);
}

// First step of the chain: update the consent info, show a form if one is required, then read the
// status. An error at either callback ends it with consent set to false.
void GDPR_Ads_Manager::CheckConsentForMediation() {
    const engine::Handle<GDPR_Ads_Manager> self(this);
    app().services().consent.requestInfoUpdate([self](const engine::ServiceError& consentError) {
        if (self) self->OnConsentInfoUpdated(consentError);
    });
}

void GDPR_Ads_Manager::OnConsentInfoUpdated(const engine::ServiceError& consentError) {
    if (consentError) {
        engine::Log::error(*consentError);
        SetMediationConsent(false);
        return;
    }
    const engine::Handle<GDPR_Ads_Manager> self(this);
    app().services().consent.loadAndShowFormIfRequired([self](const engine::ServiceError& formError) {
        if (self) self->OnConsentFormClosed(formError);
    });
}

void GDPR_Ads_Manager::OnConsentFormClosed(const engine::ServiceError& formError) {
    if (formError) {
        engine::Log::error(*formError);
        SetMediationConsent(false);
        return;
    }
    // Only Obtained counts as a yes; any other status sends false.
    SetMediationConsent(app().services().consent.status() == engine::ConsentStatus::Obtained);
}

// A failed check may follow a withdrawal of consent, so an error counts as no
// consent rather than leaving an earlier yes with the network.
void GDPR_Ads_Manager::SetMediationConsent(bool obtained) {
    engine::Mediation& mediation = app().services().mediation;
    // Both flags get one value, so they cannot disagree after this call.
    mediation.setConsentFlag("gdpr.consent", obtained);
    mediation.setConsentFlag("privacy.consent", obtained);
}

void GDPR_Ads_Manager::OnCloseConsentPopupAds_InGameOptions() {
    if (AudioManager* audio = engine::sharedOrLogged(AudioManager::instance, "AudioManager", kSkipped))
        audio->Play_Click_Select();
    // The window does not wait for this check: it returns a frame later, whatever the answer.
    CheckConsentForMediation();
    startRoutine(DelayedReturnToOptions());
}

engine::Routine GDPR_Ads_Manager::DelayedReturnToOptions() {
    co_await engine::nextFrame();
    // Looked up after the wait, since the manager may have changed during that frame.
    if (OptionsManager* options = engine::sharedOrLogged(OptionsManager::instance, "OptionsManager", kSkipped))
        options->Event_OnFinishGDPR();
}

void GDPR_Ads_Manager::SetCanvasEnabled(bool isEnabled) {
    if (Canvas_StartScreen) Canvas_StartScreen->setEnabled(isEnabled);
}

void GDPR_Ads_Manager::SetLoadingShown(bool isShown) {
    if (Loading) Loading->setActive(isShown);
}
