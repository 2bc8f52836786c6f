#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/services/service_queue.h"
#include "engine/ui/image.h"

// Starts the advertising service on the start screen, then opens the menu and
// passes the user's privacy consent on to the mediation network. The first
// manager of the run is kept across scene loads, so that the consent check
// finishes over the menu and the options window can ask again later.
class GDPR_Ads_Manager : public engine::Component {
public:
    static inline engine::Handle<GDPR_Ads_Manager> instance;

    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::Canvas> Canvas_StartScreen;

    // The options window's consent button. The language is not read.
    void OpenGDPR_FromOptions(int CurrentLanguageSetInOptions);

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    void PrepareStartScreen();
    engine::Routine InitializeAdsOrShowPopup();
    engine::Routine WaitForAdsThenLoadMenu();
    void CheckConsentForMediation();
    void OnConsentInfoUpdated(const engine::ServiceError& consentError);
    void OnConsentFormClosed(const engine::ServiceError& formError);
    void SetMediationConsent(bool obtained);
    void LoadMenuFast_NoFade();
    void OnCloseConsentPopupAds_InGameOptions();
    engine::Routine DelayedReturnToOptions();
    void SetCanvasEnabled(bool isEnabled);
    void SetLoadingShown(bool isShown);
};
