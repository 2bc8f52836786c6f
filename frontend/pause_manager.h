#pragma once

#include <cstdint>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/platform/device.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"

// The pause button, the pause menu (Continue, Options, Quit) and the pause's
// rule for full-screen advertisements. Escape works the pause button and
// Continue on the desktop, where the pointer is locked during play.
class PauseManager : public engine::Component {
public:
    static inline engine::Handle<PauseManager> instance;

    engine::Handle<engine::GameObject> CanvasPause;
    engine::Handle<engine::GameObject> PauseMenu;
    engine::Handle<engine::GameObject> Button_Pause;
    engine::Handle<engine::CanvasGroup> CanvasGroup_InGameUI;
    engine::AudioClipRef Click_Select;
    // Continue's button, which Escape presses while the pause menu is open.
    engine::Handle<engine::GameObject> Button_Continue;

    void OnClick_Button_Pause();
    void OnClick_Button_Continue();
    void OnClick_Button_Options();
    void OnClick_Button_Quit();

    void SetButtonPauseIsShowing(bool isShowing);
    void OpenPauseMenu();
    void ClosePauseMenu();
    void ForceDisablePause();

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    // What the pause takes from the player and Continue gives back.
    struct HeldView {
        bool canLook = false;
        engine::CursorLock cursorLock = engine::CursorLock::None;
        bool cursorVisible = true;
    };

    void CheckCountEnterPauseToShowInterstitial();
    engine::Routine QuitToMenu();
    void PlayClickSelect();
    void HoldPlayerView();
    void RestorePlayerView();

    std::int32_t Count_PlayerEnterPause = 0;
    engine::Handle<engine::AudioSource> AudioSource;
    std::optional<HeldView> heldView;
};
