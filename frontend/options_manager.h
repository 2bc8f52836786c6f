#pragma once

#include <cstdint>

#include "engine/audio/audio_mixer.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/languages.h"

// The options window and the four saved settings (graphics quality, master
// volume, look sensitivity, language), read and applied when the scene starts.
// Each change takes effect at once; OK, or Yes in the apply-changes popup,
// saves them, and No puts back what held when the window opened.
class OptionsManager : public engine::Component {
public:
    static inline engine::Handle<OptionsManager> instance;

    engine::Handle<engine::GameObject> CanvasOptions;
    engine::Handle<engine::GameObject> MainMenu;
    engine::Handle<engine::GameObject> CreditsMenu;
    engine::Handle<engine::GameObject> Window;
    engine::Handle<engine::GameObject> PopupApplyChanges;
    engine::Handle<engine::CanvasGroup> CanvasGroup_WindowOptions;
    engine::Handle<engine::Text> Graphics_CurrentText;
    engine::Handle<engine::Slider> Slider_Sensitivity;
    engine::Handle<engine::Slider> Slider_Volume;
    // Receives the volume in its exposed "MasterVolume", in decibels.
    engine::AudioMixer* AudioMixer = nullptr;
    Languages DebugLanguage = Languages::English;

    void OnClick_Button_Menu_OK();
    void OnClick_Button_Menu_Close();
    void OnClick_Button_ApplyChanges_Yes();
    void OnClick_Button_ApplyChanges_No();
    void OnClick_Button_ConsentAds();
    void OnClick_Button_Credits();
    void OnClick_Button_Back_Credits();
    void OnClick_Button_Graphics_FlecheDroite();
    void OnClick_Button_Graphics_FlecheGauche();
    void OnClick_Button_Language_FlecheDroite();
    void OnClick_Button_Language_FlecheGauche();
    void OnSliderValueChanged_CameraSensitivity();
    void OnSliderValueChanged_Volume();

    void OpenOptionsMenu();
    // The consent manager's way back once its popup has closed.
    void Event_OnFinishGDPR();

    // Drops to quality level 0 for one frame, then back: clears ghosting
    // left by the previous scene's frames.
    engine::Routine ForceChangeGraphicsLevel_FixGhosting();

protected:
    void whenCreated() override { instance = this; }
    void beforeFirstFrame() override;

private:
    void CloseOptionsMenu();
    bool CheckIfAnythingChanged() const;
    void CancelChanges();
    void UpdateQuality();
    void UpdateMouseLookOptionsSensitivityMultiplier();
    void ApplyMasterVolume();
    void UpdateLanguage();
    void SetLanguage(Languages LanguagesToSet);
    void LoadPlayerData();
    void SavePlayerData();
    void Debug_ChangeLanguage();

    std::int32_t Previous_QualityIndex = 0;
    std::int32_t Current_QualityLevelIndex = 0;
    std::int32_t MaxQualityLevelIndex = 0;
    std::int32_t DefaultQualityLevel = 0;
    float Previous_OptionsSensitivity_Multiplier = 1.0f;
    float Previous_MasterVolume = 0.0f;
    float Current_OptionsSensitivity_Multiplier = 1.0f;
    float Current_MasterVolume = 0.0f;
    std::int32_t Current_LanguageIndex = 0;
    std::int32_t Previous_LanguageIndex = 0;
    Languages CurrentLanguage = Languages::English;
    std::int32_t MaxAvailableLanguages = kLanguagesCount;
};
