/*
 * Brings up the pause and options pieces in a small scene, works them with clicks and drags, and
 * checks what reaches the quality level, the mixer, the player's look, the language and the save
 * store. Whatever a test wants found as saved or as the device's own is set before openScene,
 * because the settings are loaded while the scene comes up. Then openWindow opens the window, and
 * the buttons act on the same managers that the fixture's accessors read. The parameterised suites
 * pass each case's values or callbacks to one test body, so a new case usually needs only a new
 * table entry.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "frontend/gdpr_ads_manager.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "level/global_variables_manager.h"
#include "player/mouse_look.h"
#include "scenes/pause_options_prefab.h"
#include "scenes/prefabs.h"
#include "support/engine_fixture.h"

namespace {

// The keys under which the four settings are saved. anySettingSaved() looks for these, so a
// setting missing here could be written without the "saves nothing" tests noticing.
constexpr const char* kSettingKeys[] = {"QualityLevelIndex", "OptionsSensitivity_Multiplier", "MasterVolume",
                                        "Language"};

// Matches any part of an entry, case-sensitively, so a test can name just the key and value it
// expects and leave the rest of the message free.
bool logMentions(std::string_view text) {
    for (const auto& entry : engine::Log::entries())
        if (entry.text.find(text) != std::string::npos) return true;
    return false;
}

// The pause and options pieces with the sound service and a player's look,
// as the level holds them.
class OptionsTest : public EngineTest {
public:
    // A click where the player would press the button.
    void click(std::string_view name) {
        // The point comes from the placed image, so the click lands wherever the layout puts the
        // button. A hidden or covered button fails the expectation with its name, and the test
        // goes on; a name that does not exist throws in object().
        const engine::ScreenRect rect = engine::placedRect(*object(name).getComponent<engine::Image>());
        EXPECT_TRUE(engine_.interface().click(rect.centre())) << name << " took no click";
    }
    // The value is in the slider's own units, for example -25 for the volume, and not a fraction
    // of its length.
    void drag(std::string_view name, float value) {
        EXPECT_TRUE(engine_.interface().drag(slider(name), value)) << name << " could not be dragged";
    }

protected:
    // Builds and loads the scene, then runs one frame so that the settings are in effect when the
    // test reads them. The extra callback runs last in the build, when the look and the prefabs
    // are already there for it to use or change.
    void openScene(std::function<void(engine::Scene&)> extra = {}) {
        loadScene("Options", [this, extra](engine::Scene& s) {
            prefabs::addSoundService(s);
            look_ = &s.createObject("Player").addComponent<MouseLook>();
            prefabs::addPauseAndOptions(s, {});
            if (extra) extra(s);
        });
        step();
    }
    // Loads with the mixer and the look set away from every default, so that
    // a setting that is not applied shows.
    void openSceneAfterOtherValues(std::function<void(engine::Scene&)> extra = {}) {
        // Set before the load, so the loading itself has to overwrite it.
        mixer().setFloat("MasterVolume", -30.0f);
        openScene([this, extra](engine::Scene& s) {
            // openScene assigns look_ before it calls this, so the pointer is valid here even
            // though the scene is still being built.
            look_->OptionsSensitivity_Multiplier = 0.7f;
            if (extra) extra(s);
        });
    }
    // Asks the manager directly, so a test does not have to pause and go through the pause menu
    // first.
    void openWindow() {
        options().OpenOptionsMenu();
        step();
    }

    // Valid only once openScene has run, since the instance comes with the scene.
    OptionsManager& options() { return *OptionsManager::instance; }
    engine::SaveStore& store() { return engine::SaveStore::standard(); }
    engine::AudioMixer& mixer() { return engine_.assets().mixer("Master"); }
    float mixerVolume() {
        // NaN compares equal to nothing. Should the mixer not fill in the value, every comparison
        // fails, where a start value of 0 would pass for the default volume.
        float volume = std::numeric_limits<float>::quiet_NaN();
        mixer().getFloat("MasterVolume", volume);
        return volume;
    }
    std::string language() { return engine_.localization().currentLanguage(); }
    int quality() { return engine_.quality().level(); }

    // Shown or not.
    engine::GameObject& object(std::string_view name) {
        // Walks the whole object list because find() passes over hidden objects, and tests also
        // read labels and sliders while the window is closed.
        for (const auto& o : engine_.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + std::string(name));
    }
    // The counterpart of object(): what find() does not return counts as not shown, whether it is
    // hidden or does not exist. A misspelt name therefore passes an EXPECT_FALSE.
    bool shown(std::string_view name) { return engine_.activeScene().find(name) != nullptr; }
    std::string label(std::string_view name) { return object(name).getComponent<engine::Text>()->text(); }
    engine::Slider& slider(std::string_view name) { return *object(name).getComponent<engine::Slider>(); }

    // One key is enough for true, so a false result means that none of the four was written.
    bool anySettingSaved() {
        for (const char* key : kSettingKeys)
            if (store().keyExists(key)) return true;
        return false;
    }
    // The alpha of the window's own group: 1 normally, 0.4 while the question about changes lies
    // over it.
    float windowOpacity() { return object("Window").getComponent<engine::CanvasGroup>()->alpha; }

    // Owned by the scene and assigned in openScene's builder. It dangles once the look is
    // destroyed, so a test that does so must not read it afterwards.
    MouseLook* look_ = nullptr;
};

// ------------------------------------------------------------ first run

struct MemoryCase {
    int memoryMB;
    int quality;
    const char* label;
};
// GoogleTest calls this to print a parameter in its messages; without it a failing case would show
// as raw bytes.
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.memoryMB; }

class FirstRunQualityTest : public OptionsTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(FirstRunQualityTest, QualityFollowsTheDeviceMemoryAndTheOtherSettingsTheirDefaults) {
    // Must come before the scene is loaded, since the memory decides the quality during loading.
    engine_.device().systemMemoryMB = GetParam().memoryMB;
    openSceneAfterOtherValues();
    EXPECT_EQ(quality(), GetParam().quality);
    EXPECT_EQ(label("Graphics_CurrentText"), GetParam().label);
    EXPECT_FLOAT_EQ(mixerVolume(), 0.0f);
    EXPECT_FLOAT_EQ(look_->OptionsSensitivity_Multiplier, 1.0f);
    EXPECT_EQ(language(), "English");
    // The defaults are applied without being written, so the store stays empty until the player
    // saves.
    EXPECT_FALSE(anySettingSaved());
}

// The numbers sit on both sides of each limit: 5100 MB still gives level 2 and 5099 gives 1, 3100
// still gives 1 and 3099 gives 0. Moving a limit by a single megabyte breaks a case.
INSTANTIATE_TEST_SUITE_P(Memory, FirstRunQualityTest,
                         ::testing::Values(MemoryCase{5100, 2, "Best quality"}, MemoryCase{5099, 1, "Balanced"},
                                           MemoryCase{3100, 1, "Balanced"}, MemoryCase{3099, 0, "Best performance"},
                                           MemoryCase{512, 0, "Best performance"}),
                         [](const auto& info) { return std::to_string(info.param.memoryMB) + "MB"; });

struct DeviceLanguageCase {
    const char* device;
    const char* language;
};
void PrintTo(const DeviceLanguageCase& c, std::ostream* os) { *os << c.device; }

// Nothing is saved in these tests, so the device's language is the only thing that can decide.
class FirstRunLanguageTest : public OptionsTest, public ::testing::WithParamInterface<DeviceLanguageCase> {};

TEST_P(FirstRunLanguageTest, TheDeviceLanguageWhenTheGameHasItElseEnglish) {
    engine_.device().systemLanguage = GetParam().device;
    openScene();
    EXPECT_EQ(language(), GetParam().language);
}

// Two languages the game has are taken as they are; Spanish and Unknown both fall back to English.
INSTANTIATE_TEST_SUITE_P(Devices, FirstRunLanguageTest,
                         ::testing::Values(DeviceLanguageCase{"Portuguese", "Portuguese"},
                                           DeviceLanguageCase{"German", "German"},
                                           DeviceLanguageCase{"Spanish", "English"},
                                           DeviceLanguageCase{"Unknown", "English"}),
                         [](const auto& info) { return std::string(info.param.device); });

// ------------------------------------------------------------ saved settings, good and bad

struct Applied {
    // What must hold after loading: the quality level, the mixer's volume, the look's sensitivity,
    // and the language by name, although it is saved as an index.
    int quality;
    float volume;
    float sensitivity;
    const char* language;
};

struct SavedCase {
    const char* name;
    // Fills the store before the scene exists, the way an earlier run would have left it.
    std::function<void(engine::SaveStore&)> save;
    Applied applied;
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

// The defaults on this device: 3100 MB gives the middle level, and French is the system language.
constexpr Applied kDefaults{1, 0.0f, 1.0f, "French"};

class SavedSettingsTest : public OptionsTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedSettingsTest, AreAppliedWhenSoundAndReplacedByTheirDefaultsOtherwise) {
    // Chosen so that the defaults differ from what a zeroed or first-in-list value would give:
    // level 1 instead of 0, and French instead of English, which is index 0.
    engine_.device().systemMemoryMB = 3100;
    engine_.device().systemLanguage = "French";
    GetParam().save(store());
    openSceneAfterOtherValues();

    const Applied& expected = GetParam().applied;
    EXPECT_EQ(quality(), expected.quality);
    EXPECT_FLOAT_EQ(mixerVolume(), expected.volume);
    // The slider is checked besides the mixer, because the two could drift apart: one could show
    // the saved value while the other still holds the old one.
    EXPECT_FLOAT_EQ(slider("Slider_Volume").value(), expected.volume);
    EXPECT_FLOAT_EQ(look_->OptionsSensitivity_Multiplier, expected.sensitivity);
    EXPECT_FLOAT_EQ(slider("Slider_Sensitivity").value(), expected.sensitivity);
    EXPECT_EQ(language(), expected.language);
}

// The valid ranges are 0 to 2 for the quality and 0 to 5 for the language, so -1, 3 and 6 lie just
// outside. A bad value gives way to the default and is not clamped: a volume of -81 ends at 0, not
// at the low end of the slider. A number saved as another type is also refused, even if its value
// would fit, as with the volume -20 saved as an integer.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedSettingsTest,
    ::testing::Values(
        SavedCase{"SoundValuesHold",
                  [](engine::SaveStore& s) {
                      // Each value differs from its default on this device, so it can only have
                      // come from the store. Language index 2 is Hindi.
                      s.saveInt("QualityLevelIndex", 0);
                      s.saveFloat("OptionsSensitivity_Multiplier", 2.0f);
                      s.saveFloat("MasterVolume", -20.0f);
                      s.saveInt("Language", 2);
                  },
                  {0, -20.0f, 2.0f, "Hindi"}},
        // The sliders already show these, so no change handler runs: loading applies them itself.
        SavedCase{"ValuesTheSlidersAlreadyShow",
                  [](engine::SaveStore& s) {
                      s.saveFloat("OptionsSensitivity_Multiplier", 1.0f);
                      s.saveFloat("MasterVolume", 0.0f);
                  },
                  kDefaults},
        SavedCase{"QualityMinusOne", [](engine::SaveStore& s) { s.saveInt("QualityLevelIndex", -1); }, kDefaults},
        SavedCase{"QualityAboveTheHighest", [](engine::SaveStore& s) { s.saveInt("QualityLevelIndex", 3); }, kDefaults},
        SavedCase{
            "QualityFarBelow",
            [](engine::SaveStore& s) { s.saveInt("QualityLevelIndex", std::numeric_limits<std::int32_t>::min()); },
            kDefaults},
        SavedCase{"QualityOfTheWrongType", [](engine::SaveStore& s) { s.saveString("QualityLevelIndex", "2"); },
                  kDefaults},
        SavedCase{"LanguageMinusOne", [](engine::SaveStore& s) { s.saveInt("Language", -1); }, kDefaults},
        SavedCase{"LanguageAfterGerman", [](engine::SaveStore& s) { s.saveInt("Language", 6); }, kDefaults},
        SavedCase{"LanguageOfTheWrongType", [](engine::SaveStore& s) { s.saveFloat("Language", 2.0f); }, kDefaults},
        SavedCase{"VolumeAboveTheSlider", [](engine::SaveStore& s) { s.saveFloat("MasterVolume", 6.0f); }, kDefaults},
        SavedCase{"VolumeBelowTheSlider", [](engine::SaveStore& s) { s.saveFloat("MasterVolume", -81.0f); }, kDefaults},
        SavedCase{"VolumeOfTheWrongType", [](engine::SaveStore& s) { s.saveInt("MasterVolume", -20); }, kDefaults},
        SavedCase{"SensitivityBelowTheSlider",
                  [](engine::SaveStore& s) { s.saveFloat("OptionsSensitivity_Multiplier", 0.05f); }, kDefaults},
        SavedCase{"SensitivityAboveTheSlider",
                  [](engine::SaveStore& s) { s.saveFloat("OptionsSensitivity_Multiplier", 3.5f); }, kDefaults},
        SavedCase{"SensitivityOfTheWrongType",
                  [](engine::SaveStore& s) { s.saveBool("OptionsSensitivity_Multiplier", true); }, kDefaults},
        SavedCase{"OneBadValueLeavesTheOthers",
                  [](engine::SaveStore& s) {
                      // Only the bad 7 is replaced, by level 1. The volume and language next to it
                      // hold, and the sensitivity, which was not saved, takes its default of 1.
                      s.saveInt("QualityLevelIndex", 7);
                      s.saveFloat("MasterVolume", -10.0f);
                      s.saveInt("Language", 3);
                  },
                  {1, -10.0f, 1.0f, "Indonesian"}},
        SavedCase{"CorruptFile",
                  [](engine::SaveStore& s) {
                      // Nothing has been saved yet in this case, so the directory may not exist,
                      // and opening the file would then fail silently.
                      std::filesystem::create_directories(s.file().parent_path());
                      // The text breaks off inside a key, so it is not valid JSON and no value can
                      // be taken from it. The temporary stream closes at the end of the statement,
                      // which puts the text on disk before the scene loads.
                      std::ofstream(s.file()) << "{\"format\": \"stormysea-save\", \"values\": {\"Langu";
                  },
                  kDefaults}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, ABadSavedValueIsReportedInTheLog) {
    // 9 is above the highest level, 2. The log must name both the key and the refused value.
    store().saveInt("QualityLevelIndex", 9);
    openScene();
    EXPECT_TRUE(logMentions("QualityLevelIndex = 9"));
}

// ------------------------------------------------------------ the window's settings

struct ArrowCase {
    const char* name;
    // Both settings are saved and both are checked, so a case also shows that an arrow leaves the
    // other setting alone.
    int savedQuality;
    int savedLanguage;
    const char* arrow;
    int quality;
    const char* language;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowTest : public OptionsTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, ArrowsWrapAroundTheEnds) {
    const ArrowCase& c = GetParam();
    store().saveInt("QualityLevelIndex", c.savedQuality);
    store().saveInt("Language", c.savedLanguage);
    openScene();
    openWindow();
    click(c.arrow);
    EXPECT_EQ(quality(), c.quality);
    EXPECT_EQ(language(), c.language);
}

// The right arrow (FlecheDroite) counts up and the left one (FlecheGauche) counts down. Quality
// goes from 2 to 0 and from 0 to 2, language from 5 (German) to 0 (English) and from 0 to 5. The
// middle case goes from 1 to 2 without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Ends, ArrowTest,
    ::testing::Values(ArrowCase{"QualityRightAtTheHighest", 2, 0, "Button_Graphics_FlecheDroite", 0, "English"},
                      ArrowCase{"QualityLeftAtTheLowest", 0, 0, "Button_Graphics_FlecheGauche", 2, "English"},
                      ArrowCase{"QualityRightInTheMiddle", 1, 0, "Button_Graphics_FlecheDroite", 2, "English"},
                      ArrowCase{"LanguageRightAtGerman", 1, 5, "Button_Language_FlecheDroite", 1, "English"},
                      ArrowCase{"LanguageLeftAtEnglish", 1, 0, "Button_Language_FlecheGauche", 1, "German"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, ALanguageChangeTranslatesTheLabelsAndSetsTheQualityAgain) {
    store().saveInt("QualityLevelIndex", 2);
    openScene();
    openWindow();
    EXPECT_EQ(label("Graphics_CurrentText"), "Best quality");
    EXPECT_EQ(label("Language_CurrentText"), "English");

    // Read after the window is open, so that only the changes made by the two clicks below are
    // counted.
    const int qualityChanges = engine_.quality().changeCount();
    // Left from English wraps from index 0 to 5, and the next click goes down to 4.
    click("Button_Language_FlecheGauche");  // German
    click("Button_Language_FlecheGauche");  // French
    EXPECT_EQ(language(), "French");
    // The level is still 2, but the label has to be written again in the new language.
    EXPECT_EQ(label("Graphics_CurrentText"), "Meilleure qualité");
    EXPECT_EQ(label("Language_CurrentText"), "Français");
    EXPECT_EQ(label("Button_Menu_Close_Text"), "Fermer");
    // Each of the two language changes sets the quality once more, although the level stays the
    // same.
    EXPECT_EQ(engine_.quality().changeCount(), qualityChanges + 2);
    EXPECT_EQ(quality(), 2);
}

TEST_F(OptionsTest, SlidersTakeEffectAtOnceAndSensitivityReachesTheLook) {
    openScene();
    openWindow();
    drag("Slider_Volume", -25.0f);
    drag("Slider_Sensitivity", 2.5f);
    // Read without a frame in between and without pressing OK: the drag alone must carry the
    // values through.
    EXPECT_FLOAT_EQ(mixerVolume(), -25.0f);
    EXPECT_FLOAT_EQ(look_->OptionsSensitivity_Multiplier, 2.5f);
}

TEST_F(OptionsTest, WithoutALookTheSensitivityGoesNowhere) {
    openScene();
    // Destroyed before the window opens, so the slider has no look to pass its value to. The step
    // lets the destruction take effect.
    engine_.destroy(*look_);
    step();
    openWindow();
    drag("Slider_Sensitivity", 2.5f);
    click("Button_Menu_OK");
    // The store is the only place left to check, since look_ is gone. The fallback of 0 cannot be
    // mistaken for the 2.5 that was dragged.
    EXPECT_FLOAT_EQ(store().loadFloat("OptionsSensitivity_Multiplier", 0.0f), 2.5f);
}

// ------------------------------------------------------------ closing and saving

TEST_F(OptionsTest, OkSavesTheFourSettingsAndReturnsToThePauseMenu) {
    openScene();
    openWindow();
    // With nothing saved, the test starts at level 2 and English, so one step left gives level 1
    // and one step right in the language gives index 1.
    click("Button_Graphics_FlecheGauche");
    drag("Slider_Volume", -12.5f);
    drag("Slider_Sensitivity", 0.5f);
    click("Button_Language_FlecheDroite");
    click("Button_Menu_OK");

    // The fallback -9 is a value that no setting here can take, so a key that was never written
    // fails the check.
    EXPECT_EQ(store().loadInt("QualityLevelIndex", -9), 1);
    EXPECT_FLOAT_EQ(store().loadFloat("OptionsSensitivity_Multiplier", -9.0f), 0.5f);
    EXPECT_FLOAT_EQ(store().loadFloat("MasterVolume", -9.0f), -12.5f);
    EXPECT_EQ(store().loadInt("Language", -9), 1);
    EXPECT_FALSE(shown("CanvasOptions"));
    EXPECT_TRUE(shown("PauseMenu"));
}

struct NoChangeCase {
    const char* name;
    // Receives the fixture from outside the class, which is why click and drag are public there.
    std::function<void(OptionsTest&)> fiddle;
};
void PrintTo(const NoChangeCase& c, std::ostream* os) { *os << c.name; }

class CloseWithoutChangeTest : public OptionsTest, public ::testing::WithParamInterface<NoChangeCase> {};

TEST_P(CloseWithoutChangeTest, ClosesAtOnceAndSavesNothing) {
    openScene();
    openWindow();
    GetParam().fiddle(*this);
    // Taken after the fiddling, so the last check asks for the moved volume to remain, not the one
    // held at opening.
    const float volume = mixerVolume();
    click("Button_Menu_Close");
    EXPECT_FALSE(shown("PopupApplyChanges"));
    EXPECT_FALSE(shown("CanvasOptions"));
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_FALSE(anySettingSaved());
    EXPECT_FLOAT_EQ(mixerVolume(), volume);  // a small move stays in effect
}

// A change is judged by comparing the values with those at opening, not by whether a control was
// touched. Language goes 0, 1, 0 and quality 2, 0, 1, 2, each ending where it began, and a volume
// move of 0.01 is too small to count.
INSTANTIATE_TEST_SUITE_P(Fiddles, CloseWithoutChangeTest,
                         ::testing::Values(NoChangeCase{"Nothing", [](OptionsTest&) {}},
                                           NoChangeCase{"VolumeByAHundredth",
                                                        [](OptionsTest& t) { t.drag("Slider_Volume", -0.01f); }},
                                           NoChangeCase{"LanguageThereAndBack",
                                                        [](OptionsTest& t) {
                                                            t.click("Button_Language_FlecheDroite");
                                                            t.click("Button_Language_FlecheGauche");
                                                        }},
                                           NoChangeCase{"QualityAllTheWayRound",
                                                        [](OptionsTest& t) {
                                                            for (int i = 0; i < 3; ++i)
                                                                t.click("Button_Graphics_FlecheDroite");
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

class ApplyChangesTest : public OptionsTest {
protected:
    // Saved settings, then a change of each in the window, then Close.
    void changeAllAndClose() {
        // Each saved value has a different one after the change: quality 2 becomes 1, sensitivity
        // 1.5 becomes 0.3, volume -6 becomes -40, and language 0 wraps to 5.
        store().saveInt("QualityLevelIndex", 2);
        store().saveFloat("OptionsSensitivity_Multiplier", 1.5f);
        store().saveFloat("MasterVolume", -6.0f);
        store().saveInt("Language", 0);
        openScene();
        openWindow();
        click("Button_Graphics_FlecheGauche");
        drag("Slider_Volume", -40.0f);
        drag("Slider_Sensitivity", 0.3f);
        click("Button_Language_FlecheGauche");
        click("Button_Menu_Close");
    }
};

TEST_F(ApplyChangesTest, CloseAfterAChangeAsksOverTheDimmedWindow) {
    changeAllAndClose();
    EXPECT_TRUE(shown("PopupApplyChanges"));
    EXPECT_TRUE(shown("Window"));
    EXPECT_FLOAT_EQ(windowOpacity(), 0.4f);
    EXPECT_FALSE(shown("PauseMenu"));

    // The dimming must not outlast the question: after No, the window opened again is back at full
    // opacity.
    click("Button_ApplyChanges_No");
    options().OpenOptionsMenu();
    EXPECT_FLOAT_EQ(windowOpacity(), 1.0f);
}

TEST_F(ApplyChangesTest, YesSavesTheChanges) {
    changeAllAndClose();
    click("Button_ApplyChanges_Yes");
    // These are the values from the window, not the ones saved at the start; the language 5 comes
    // from the left arrow wrapping round from 0.
    EXPECT_EQ(store().loadInt("QualityLevelIndex", -9), 1);
    EXPECT_FLOAT_EQ(store().loadFloat("OptionsSensitivity_Multiplier", -9.0f), 0.3f);
    EXPECT_FLOAT_EQ(store().loadFloat("MasterVolume", -9.0f), -40.0f);
    EXPECT_EQ(store().loadInt("Language", -9), 5);
    EXPECT_FALSE(shown("PopupApplyChanges"));
    EXPECT_FALSE(shown("CanvasOptions"));
    EXPECT_TRUE(shown("PauseMenu"));
}

TEST_F(ApplyChangesTest, NoPutsBackWhatHeldAtOpeningAndSavesNothing) {
    changeAllAndClose();
    click("Button_ApplyChanges_No");
    // The changes were already in effect, so No has to apply the old values again and not merely
    // skip the saving.
    EXPECT_EQ(quality(), 2);
    EXPECT_FLOAT_EQ(mixerVolume(), -6.0f);
    EXPECT_FLOAT_EQ(slider("Slider_Volume").value(), -6.0f);
    EXPECT_FLOAT_EQ(look_->OptionsSensitivity_Multiplier, 1.5f);
    EXPECT_EQ(language(), "English");
    // The store still holds what was written before opening, so the dragged values never got into
    // it.
    EXPECT_EQ(store().loadInt("QualityLevelIndex", -9), 2);
    EXPECT_FLOAT_EQ(store().loadFloat("MasterVolume", -9.0f), -6.0f);
    EXPECT_EQ(store().loadInt("Language", -9), 0);
    EXPECT_FALSE(shown("CanvasOptions"));
    EXPECT_TRUE(shown("PauseMenu"));
}

TEST_F(OptionsTest, AClosingWithoutAPauseManagerIsLoggedNotFollowed) {
    openScene();
    // OK normally hands over to the pause menu. With its manager gone, the window must still
    // close, and the missing manager goes to the log.
    engine_.destroy(*PauseManager::instance);
    step();
    openWindow();
    click("Button_Menu_OK");
    EXPECT_FALSE(shown("CanvasOptions"));
    EXPECT_TRUE(logMentions("PauseManager is missing"));
}

TEST_F(OptionsTest, CreditsPageAndBack) {
    openScene();
    openWindow();
    click("Button_Credits");
    // The two pages take turns inside the options: opening one hides the other, in both
    // directions.
    EXPECT_FALSE(shown("MainMenu"));
    EXPECT_TRUE(shown("CreditsMenu"));
    click("Button_Back_Credits");
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_FALSE(shown("CreditsMenu"));
}

// ------------------------------------------------------------ the graphics switch of the level's start-up

TEST_F(OptionsTest, TheGraphicsSwitchPassesThroughTheLowestLevelForOneFrame) {
    // The middle level, so that the drop to 0 and the return to 1 can be told apart.
    store().saveInt("QualityLevelIndex", 1);
    openScene();
    engine_.setTargetFrameRate(30);
    const engine::RoutineHandle graphicsSwitch =
        options().startRoutine(options().ForceChangeGraphicsLevel_FixGhosting());
    // The routine runs up to its first wait inside startRoutine, so the lowest level is already
    // set before any frame has passed.
    EXPECT_EQ(quality(), 0);
    step();
    EXPECT_EQ(quality(), 1);
    EXPECT_FALSE(engine_.routines().isRunning(graphicsSwitch));
    EXPECT_EQ(label("Graphics_CurrentText"), "Balanced");
    // The rate was set to 30 by the test, so a switch that reset it to some fixed rate would show
    // here.
    EXPECT_EQ(engine_.targetFrameRate(), 30);
}

// ------------------------------------------------------------ consent

class ConsentButtonTest : public OptionsTest {
protected:
    // The state is static and outlives a scene, so it is set for each test instead of being left
    // to whichever test ran before.
    void SetUp() override { GlobalVariablesManager::CurrentGameState = GameState::InGame; }

    void openWithConsentManager() {
        openScene([](engine::Scene& s) { s.createObject("GDPR_Ads_Manager").addComponent<GDPR_Ads_Manager>(); });
        step(2);  // the manager's own first frames
    }
    // Frames from the consent button until the window is back; -1: not within a second.
    int framesUntilTheWindowReturns() {
        openWindow();
        click("Button_ConsentAds");
        // The window is looked for before the first step, so 0 means that it came back within the
        // click itself. Sixty frames make the second.
        for (int frames = 0; frames < 60; ++frames, step())
            if (shown("Window")) return frames;
        return -1;
    }
};

TEST_F(ConsentButtonTest, WithoutAConsentManagerTheWindowComesBackAtOnce) {
    openScene();
    EXPECT_EQ(framesUntilTheWindowReturns(), 0);
    EXPECT_TRUE(logMentions("GDPR_Ads_Manager is missing"));
}

TEST_F(ConsentButtonTest, OnAMobileWhoseAdvertisingIsNotReadyTheWindowComesBackAtOnce) {
    openWithConsentManager();
    engine_.device().isMobilePlatform = true;
    // An empty value means that the service never becomes ready, so there is no popup whose
    // closing could bring the window back.
    engine_.advertising().readyAfterFrames.reset();
    EXPECT_EQ(framesUntilTheWindowReturns(), 0);
    EXPECT_EQ(engine_.advertising().consentPopupsShown, 0);
}

TEST_F(ConsentButtonTest, OnTheDesktopTheConsentManagerBringsTheWindowBackAFrameLater) {
    openWithConsentManager();
    // The device is left as the fixture sets it up, not as a mobile. The manager answers without a
    // popup, one frame after the click.
    EXPECT_EQ(framesUntilTheWindowReturns(), 1);
}

TEST_F(ConsentButtonTest, OnAMobileThePopupsCloseBringsTheWindowBack) {
    openWithConsentManager();
    engine_.device().isMobilePlatform = true;
    // Set before initialize(), since the count of frames runs from the service's start; 0 makes it
    // ready at once.
    engine_.advertising().readyAfterFrames = 0;
    engine_.advertising().initialize();
    openWindow();
    click("Button_ConsentAds");
    step(2);
    ASSERT_TRUE(engine_.advertising().isConsentPopupShowing());
    // Only the window makes room for the popup. Its canvas stays, so the options still count as
    // open.
    EXPECT_FALSE(shown("Window"));
    EXPECT_TRUE(shown("CanvasOptions"));

    // A click in the middle of the screen closes the popup, and the frames after it leave time for
    // the window to return.
    engine_.interface().click({0.5f, 0.5f});
    step(3);
    EXPECT_TRUE(shown("Window"));
}

}  // namespace
