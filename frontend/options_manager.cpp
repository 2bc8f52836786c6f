/*
 * Runs the options window: it loads the saved quality, volume, sensitivity and language, applies
 * changes as they are made, and saves or reverts them on closing. Each setting has a Current value
 * and a Previous one, copied when the window opens, so that closing can detect a change and a
 * refusal can undo it. Buttons and sliders alter the Current value, then call a method that pushes
 * it to the engine, wrapping list indexes first. The save store is written only through the OK
 * path, which the popup's Yes also takes.
 */
#include "frontend/options_manager.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/shared_instance.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/save/save_store.h"
#include "frontend/gdpr_ads_manager.h"
#include "frontend/pause_manager.h"
#include "level/audio_manager.h"
#include "player/mouse_look.h"

namespace {

constexpr std::string_view kQualityKey = "QualityLevelIndex";
constexpr std::string_view kSensitivityKey = "OptionsSensitivity_Multiplier";
constexpr std::string_view kVolumeKey = "MasterVolume";
constexpr std::string_view kLanguageKey = "Language";
constexpr float kDefaultSensitivity = 1.0f;
constexpr float kDefaultMasterVolume = 0.0f;
constexpr int kTargetFrameRate = 60;
constexpr float kWindowOpacityBehindPopup = 0.4f;
// Slider moves this small count as no change.
constexpr float kChangeTolerance = 0.01f;

engine::Engine& app() { return engine::Engine::current(); }

// A piece missing from the scene is skipped, so the remaining steps of the caller still run.
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Returns null when there is no audio service, after logging it; the button then works without its
// click.
AudioManager* soundService() {
    return engine::sharedOrLogged(AudioManager::instance, "AudioManager", "the options window plays no click");
}

void playClickSelect() {
    if (AudioManager* audio = soundService()) audio->Play_Click_Select();
}

void playClickConfirm() {
    if (AudioManager* audio = soundService()) audio->Play_Click_Confirm();
}

// Levels above 2 have no term; UpdateQuality then leaves the label as it was.
const char* qualityTerm(int index) {
    switch (index) {
        case 0: return "Options_GRAPHICS_BEST_PERFORMANCE";
        case 1: return "Options_GRAPHICS_BALANCED";
        case 2: return "Options_GRAPHICS_BEST_QUALITY";
        default: return nullptr;
    }
}

// The quality level for a first run, by the device's memory; never below the
// lowest level, whatever the number of levels.
int defaultQualityLevel(int highestLevel, int systemMemoryMB) {
    // With three levels (highest 2), 6000 MB gives 2, 4000 MB gives 1 and 2000 MB gives 0. With a
    // single level, 2000 MB gives -2, which is raised to 0. Both limits are exclusive: exactly
    // 5099 MB falls in the middle band.
    const int level = systemMemoryMB > 5099   ? highestLevel
                      : systemMemoryMB > 3099 ? highestLevel - 1
                                              : highestLevel - 2;
    return level < 0 ? 0 : level;
}

void reportBadSetting(std::string_view key, const std::string& value) {
    engine::Log::error("Saved setting " + std::string(key) + " = " + value + " is out of range; its default is used");
}

// A missing key yields the fallback and passes the check without an error. A saved 5 with a
// highest level of 2, as after levels were removed, is logged and replaced.
std::int32_t loadQualityIndex(engine::SaveStore& store, int fallback, int highestLevel) {
    const std::int32_t saved = store.loadInt(kQualityKey, fallback);
    if (saved >= 0 && saved <= highestLevel) return saved;
    reportBadSetting(kQualityKey, std::to_string(saved));
    return fallback;
}

// A saved slider setting, or the fallback when the slider could not show it.
float loadSliderSetting(engine::SaveStore& store, std::string_view key, float fallback,
                        const engine::Handle<engine::Slider>& slider) {
    const float saved = store.loadFloat(key, fallback);
    // Without a slider there is no range to test, so the finite check below is the only guard
    // against an infinity or a NaN.
    const bool inRange = !slider || (saved >= slider->minValue() && saved <= slider->maxValue());
    if (std::isfinite(saved) && inRange) return saved;
    reportBadSetting(key, std::to_string(saved));
    return fallback;
}

// The device's language when the game is translated into it, else English.
Languages deviceLanguage() {
    const std::string& name = app().device().systemLanguage;
    if (!app().localization().hasLanguage(name)) return Languages::English;
    // The localisation may hold a language that the enum lacks; that case ends in English too.
    return languageNamed(name).value_or(Languages::English);
}

Languages loadLanguage(engine::SaveStore& store) {
    // A missing key is normal on a first run, so it goes to the device's language without an
    // error; only a bad stored value is reported.
    if (!store.keyExists(kLanguageKey)) return deviceLanguage();
    // A wrong type reads as the fallback, which no language has.
    const std::int32_t saved = store.loadInt(kLanguageKey, -1);
    if (isLanguagesValue(saved)) return static_cast<Languages>(saved);
    reportBadSetting(kLanguageKey, std::to_string(saved));
    return deviceLanguage();
}

// Whether the consent manager can bring the window back: on a mobile platform
// its popup needs the advertising service up, or it would never close.
GDPR_Ads_Manager* consentManagerThatReturns() {
    if (!engine::sharedOrLogged(GDPR_Ads_Manager::instance, "GDPR_Ads_Manager",
                                "the consent settings cannot be opened"))
        return nullptr;
    if (app().device().isMobilePlatform && !app().advertising().isInitialized()) {
        engine::Log::info("The advertising service is not initialised: its consent popup cannot be shown");
        return nullptr;
    }
    return GDPR_Ads_Manager::instance.get();
}

}  // namespace

void OptionsManager::beforeFirstFrame() {
    setShown(CanvasOptions, false);
    setShown(MainMenu, true);
    if (CanvasGroup_WindowOptions) CanvasGroup_WindowOptions->alpha = 1.0f;
    setShown(CreditsMenu, false);
    setShown(PopupApplyChanges, false);
    MaxAvailableLanguages = kLanguagesCount;
    // The limits must be set before LoadPlayerData, which checks the saved quality and wraps the
    // language against them. Three levels give a highest index of 2.
    MaxQualityLevelIndex = app().quality().count() - 1;
    DefaultQualityLevel = defaultQualityLevel(MaxQualityLevelIndex, app().device().systemMemoryMB);
    LoadPlayerData();
}

void OptionsManager::LoadPlayerData() {
    engine::SaveStore& store = engine::SaveStore::standard();
    Current_QualityLevelIndex = loadQualityIndex(store, DefaultQualityLevel, MaxQualityLevelIndex);
    UpdateQuality();

    // Applied here as well as by the sliders' handlers: a slider that already
    // shows the value runs no handler.
    Current_MasterVolume = loadSliderSetting(store, kVolumeKey, kDefaultMasterVolume, Slider_Volume);
    if (Slider_Volume) Slider_Volume->setValue(Current_MasterVolume);
    ApplyMasterVolume();

    Current_OptionsSensitivity_Multiplier =
        loadSliderSetting(store, kSensitivityKey, kDefaultSensitivity, Slider_Sensitivity);
    if (Slider_Sensitivity) Slider_Sensitivity->setValue(Current_OptionsSensitivity_Multiplier);
    UpdateMouseLookOptionsSensitivityMultiplier();

    CurrentLanguage = loadLanguage(store);
    Current_LanguageIndex = static_cast<std::int32_t>(CurrentLanguage);
    UpdateLanguage();
}

// Writes all four settings, changed or not, from the Current values.
void OptionsManager::SavePlayerData() {
    engine::SaveStore& store = engine::SaveStore::standard();
    store.saveInt(kQualityKey, Current_QualityLevelIndex);
    store.saveFloat(kSensitivityKey, Current_OptionsSensitivity_Multiplier);
    store.saveFloat(kVolumeKey, Current_MasterVolume);
    store.saveInt(kLanguageKey, static_cast<std::int32_t>(CurrentLanguage));
}

void OptionsManager::OpenOptionsMenu() {
    setShown(CanvasOptions, true);
    if (CanvasGroup_WindowOptions) CanvasGroup_WindowOptions->alpha = 1.0f;
    // The snapshot that the change check compares with and CancelChanges restores. It has to be
    // taken on each opening, or a later refusal would bring back values from an earlier visit.
    Previous_QualityIndex = Current_QualityLevelIndex;
    Previous_LanguageIndex = Current_LanguageIndex;
    Previous_OptionsSensitivity_Multiplier = Current_OptionsSensitivity_Multiplier;
    Previous_MasterVolume = Current_MasterVolume;
}

// Neither saves nor reverts: the callers do that first. The pause menu is reopened if there is
// one.
void OptionsManager::CloseOptionsMenu() {
    setShown(CanvasOptions, false);
    if (PauseManager* pause =
            engine::sharedOrLogged(PauseManager::instance, "PauseManager", "the options close without a pause menu"))
        pause->OpenPauseMenu();
}

void OptionsManager::OnClick_Button_Menu_OK() {
    playClickConfirm();
    SavePlayerData();
    CloseOptionsMenu();
}

void OptionsManager::OnClick_Button_Menu_Close() {
    playClickSelect();
    if (!CheckIfAnythingChanged()) {
        CloseOptionsMenu();
        return;
    }
    setShown(PopupApplyChanges, true);
    // The popup's answers do not restore the opacity, as both close the window; OpenOptionsMenu
    // sets it back to 1.
    if (CanvasGroup_WindowOptions) CanvasGroup_WindowOptions->alpha = kWindowOpacityBehindPopup;
}

// Sliders are compared with a tolerance, as their floats may differ slightly without a real
// change: sensitivity going from 1.0 to 1.005 is no change, while 1.02 is. Indexes are compared
// exactly. Stepping an arrow right round to the starting level therefore counts as unchanged.
bool OptionsManager::CheckIfAnythingChanged() const {
    return std::abs(Current_MasterVolume - Previous_MasterVolume) > kChangeTolerance ||
           std::abs(Current_OptionsSensitivity_Multiplier - Previous_OptionsSensitivity_Multiplier) >
               kChangeTolerance ||
           Current_QualityLevelIndex != Previous_QualityIndex || Current_LanguageIndex != Previous_LanguageIndex;
}

// Goes through the OK handler, so the sound, the save and the closing are the same as for a direct
// OK.
void OptionsManager::OnClick_Button_ApplyChanges_Yes() {
    setShown(PopupApplyChanges, false);
    OnClick_Button_Menu_OK();
}

void OptionsManager::OnClick_Button_ApplyChanges_No() {
    setShown(PopupApplyChanges, false);
    CancelChanges();
    playClickSelect();
    CloseOptionsMenu();
}

// Changes took effect while the window was open, so putting the old numbers back is not enough:
// quality, sensitivity and language are pushed to the engine again. The save store needs no undo,
// since refused changes were never written.
void OptionsManager::CancelChanges() {
    Current_MasterVolume = Previous_MasterVolume;
    if (Slider_Volume) Slider_Volume->setValue(Current_MasterVolume);
    Current_OptionsSensitivity_Multiplier = Previous_OptionsSensitivity_Multiplier;
    if (Slider_Sensitivity) Slider_Sensitivity->setValue(Current_OptionsSensitivity_Multiplier);
    UpdateMouseLookOptionsSensitivityMultiplier();
    Current_QualityLevelIndex = Previous_QualityIndex;
    UpdateQuality();
    Current_LanguageIndex = Previous_LanguageIndex;
    UpdateLanguage();
}

void OptionsManager::OnClick_Button_ConsentAds() {
    playClickSelect();
    // Hidden before the request, because the end of the consent flow shows it again through
    // Event_OnFinishGDPR. When no manager can bring it back, the event is called here directly, or
    // the window would stay hidden.
    setShown(Window, false);
    if (GDPR_Ads_Manager* consent = consentManagerThatReturns())
        consent->OpenGDPR_FromOptions(Current_LanguageIndex);
    else
        Event_OnFinishGDPR();
}

// Shows the window without going through OpenOptionsMenu, so the snapshot is kept and changes made
// before the consent popup can still be refused.
void OptionsManager::Event_OnFinishGDPR() { setShown(Window, true); }

void OptionsManager::OnClick_Button_Credits() {
    playClickSelect();
    setShown(MainMenu, false);
    setShown(CreditsMenu, true);
}

void OptionsManager::OnClick_Button_Back_Credits() {
    playClickSelect();
    setShown(CreditsMenu, false);
    setShown(MainMenu, true);
}

void OptionsManager::OnClick_Button_Graphics_FlecheDroite() {
    playClickSelect();
    // May go one past the highest level; UpdateQuality wraps it before it is used.
    ++Current_QualityLevelIndex;
    UpdateQuality();
}

void OptionsManager::OnClick_Button_Graphics_FlecheGauche() {
    playClickSelect();
    --Current_QualityLevelIndex;
    UpdateQuality();
}

void OptionsManager::OnClick_Button_Language_FlecheDroite() {
    playClickSelect();
    ++Current_LanguageIndex;
    UpdateLanguage();
}

void OptionsManager::OnClick_Button_Language_FlecheGauche() {
    playClickSelect();
    // May become -1, which UpdateLanguage turns into the last language.
    --Current_LanguageIndex;
    UpdateLanguage();
}

void OptionsManager::OnSliderValueChanged_Volume() {
    // Heard at once but not yet saved; without a slider the present value is just applied again.
    if (Slider_Volume) Current_MasterVolume = Slider_Volume->value();
    ApplyMasterVolume();
}

void OptionsManager::OnSliderValueChanged_CameraSensitivity() {
    if (Slider_Sensitivity) Current_OptionsSensitivity_Multiplier = Slider_Sensitivity->value();
    UpdateMouseLookOptionsSensitivityMultiplier();
}

void OptionsManager::ApplyMasterVolume() {
    // This mixer parameter has the same text as kVolumeKey but is a separate name: changing the
    // save key must not change it.
    if (AudioMixer != nullptr) AudioMixer->setFloat("MasterVolume", Current_MasterVolume);
}

void OptionsManager::UpdateMouseLookOptionsSensitivityMultiplier() {
    // Without a MouseLook the value still stays in the Current field and can be saved.
    if (MouseLook::instance)
        MouseLook::instance->SetOptionsSensitivity_Multiplier(Current_OptionsSensitivity_Multiplier);
}

void OptionsManager::UpdateQuality() {
    // The arrows move one step from a valid index, so -1 is the only negative value to expect.
    // With a highest level of 2, -1 becomes 2 and 3 becomes 0.
    if (Current_QualityLevelIndex == -1)
        Current_QualityLevelIndex = MaxQualityLevelIndex;
    else if (Current_QualityLevelIndex > MaxQualityLevelIndex)
        Current_QualityLevelIndex = 0;
    app().setTargetFrameRate(kTargetFrameRate);
    app().quality().setLevel(Current_QualityLevelIndex);
    if (const char* term = qualityTerm(Current_QualityLevelIndex); term != nullptr && Graphics_CurrentText)
        Graphics_CurrentText->setTerm(term);
}

void OptionsManager::UpdateLanguage() {
    // Six languages make 5 the last index: 6 becomes 0 and -1 becomes 5. The wrap comes before the
    // cast, so the enum value is one that languageName can look up in its array.
    const std::int32_t last = MaxAvailableLanguages - 1;
    if (Current_LanguageIndex == -1)
        Current_LanguageIndex = last;
    else if (Current_LanguageIndex > last)
        Current_LanguageIndex = 0;
    SetLanguage(static_cast<Languages>(Current_LanguageIndex));
}

void OptionsManager::SetLanguage(Languages LanguagesToSet) {
    CurrentLanguage = LanguagesToSet;
    app().localization().setLanguage(languageName(LanguagesToSet));
    // Sets the graphics label's term again after the language switch. It also reapplies the
    // quality level and frame rate, so every language change does that too.
    UpdateQuality();
}

void OptionsManager::Debug_ChangeLanguage() { SetLanguage(DebugLanguage); }

// Drops the engine to the lowest level for one frame, then restores the level it had. It works on
// the engine's setting alone: the Current index, the label and the save are untouched. When the
// level is already 0, both calls set the same value.
engine::Routine OptionsManager::ForceChangeGraphicsLevel_FixGhosting() {
    engine::QualitySettings& quality = app().quality();
    const int remembered = quality.level();
    quality.setLevel(0);
    co_await engine::nextFrame();
    quality.setLevel(remembered);
}
