#include "scenes/pause_options_prefab.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/options_manager.h"
#include "frontend/pause_manager.h"
#include "scenes/prefabs.h"

namespace prefabs {

namespace {

using engine::GameObject;
using engine::ScreenRect;

constexpr int kPauseSortOrder = 10;
constexpr int kOptionsSortOrder = 11;
constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.14f, 0.92f};
constexpr glm::vec4 kButtonColor{0.85f, 0.85f, 0.8f, 1.0f};
constexpr glm::vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.5f};
// Decibels, to the mixer unchanged: the left end is silence.
constexpr float kVolumeMin = -80.0f;
constexpr float kVolumeMax = 0.0f;
constexpr float kSensitivityMin = 0.1f;
constexpr float kSensitivityMax = 3.0f;

GameObject& addPanel(engine::Scene& scene, std::string name, GameObject& parent, ScreenRect rect, glm::vec4 color) {
    GameObject& panel = scene.createObject(std::move(name), &parent);
    auto& image = panel.addComponent<engine::Image>();
    image.rect = rect;
    image.setColor(color);
    return panel;
}

engine::Text& addLabel(engine::Scene& scene, std::string name, GameObject& parent, std::string term) {
    auto& text = scene.createObject(std::move(name), &parent).addComponent<engine::Text>();
    text.setTerm(std::move(term));
    return text;
}

// A button with its caption; `term` may be empty for an arrow.
engine::Button& addButton(engine::Scene& scene, std::string name, GameObject& parent, ScreenRect rect,
                          std::string term = {}) {
    GameObject& object = addPanel(scene, name, parent, rect, kButtonColor);
    if (!term.empty()) addLabel(scene, name + "_Text", object, std::move(term));
    return object.addComponent<engine::Button>();
}

template <class Manager>
void onClick(engine::Button& button, Manager& manager, void (Manager::*handler)()) {
    const engine::Handle<Manager> target(manager);
    button.onClick.push_back([target, handler] {
        if (target) (target.get()->*handler)();
    });
}

engine::Slider& addSlider(engine::Scene& scene, std::string name, GameObject& parent, ScreenRect track, float min,
                          float max, float value) {
    auto& slider = addPanel(scene, std::move(name), parent, track, kButtonColor).addComponent<engine::Slider>();
    slider.setRange(min, max);
    slider.setValue(value);
    return slider;
}

template <class Manager>
void onValueChanged(engine::Slider& slider, Manager& manager, void (Manager::*handler)()) {
    const engine::Handle<Manager> target(manager);
    slider.onValueChanged.push_back([target, handler](float) {
        if (target) (target.get()->*handler)();
    });
}

PauseManager& addPause(engine::Scene& scene, engine::Handle<engine::CanvasGroup> inGameInterface) {
    GameObject& canvas = addCanvas(scene, "CanvasPause", kPauseSortOrder);
    GameObject& managerObject = scene.createObject("PauseManager");
    managerObject.addComponent<engine::AudioSource>();
    auto& pause = managerObject.addComponent<PauseManager>();
    pause.CanvasPause = &canvas;
    pause.CanvasGroup_InGameUI = inGameInterface;
    pause.Click_Select = engine::makeClip("Click_Select", 0.2f);

    engine::Button& pauseButton = addButton(scene, "Button_Pause", canvas, {{0.92f, 0.88f}, {0.98f, 0.98f}});
    pauseButton.gameObject().getComponent<engine::Image>()->sprite = "Pause";
    onClick(pauseButton, pause, &PauseManager::OnClick_Button_Pause);
    pause.Button_Pause = &pauseButton.gameObject();

    // Full screen, so that no touch reaches the level behind it.
    GameObject& menu = addPanel(scene, "PauseMenu", canvas, {}, kDimColor);
    pause.PauseMenu = &menu;
    addLabel(scene, "Pause_Title", menu, "Pause_TITLE");
    engine::Button& continueButton =
        addButton(scene, "Button_Continue", menu, {{0.4f, 0.58f}, {0.6f, 0.66f}}, "Pause_CONTINUE");
    onClick(continueButton, pause, &PauseManager::OnClick_Button_Continue);
    pause.Button_Continue = &continueButton.gameObject();
    onClick(addButton(scene, "Button_Options", menu, {{0.4f, 0.46f}, {0.6f, 0.54f}}, "Pause_OPTIONS"), pause,
            &PauseManager::OnClick_Button_Options);
    onClick(addButton(scene, "Button_Quit", menu, {{0.4f, 0.34f}, {0.6f, 0.42f}}, "Pause_QUIT"), pause,
            &PauseManager::OnClick_Button_Quit);
    return pause;
}

// One row of the window: a caption, then arrows around the current value.
struct ArrowRow {
    std::string name;
    std::string captionTerm;
    float bottom;
    void (OptionsManager::*left)();
    void (OptionsManager::*right)();
};

engine::Text& addArrowRow(engine::Scene& scene, GameObject& page, OptionsManager& options, const ArrowRow& row) {
    const float top = row.bottom + 0.06f;
    addLabel(scene, row.name + "_Label", page, row.captionTerm);
    onClick(addButton(scene, "Button_" + row.name + "_FlecheGauche", page, {{0.42f, row.bottom}, {0.46f, top}}),
            options, row.left);
    engine::Text& value = addLabel(scene, row.name + "_CurrentText", page, {});
    onClick(addButton(scene, "Button_" + row.name + "_FlecheDroite", page, {{0.64f, row.bottom}, {0.68f, top}}),
            options, row.right);
    return value;
}

void addMainPage(engine::Scene& scene, GameObject& window, OptionsManager& options) {
    GameObject& page = scene.createObject("MainMenu", &window);
    options.MainMenu = &page;
    addLabel(scene, "Options_Title", page, "Options_TITLE");

    options.Graphics_CurrentText = &addArrowRow(scene, page, options,
                                                {"Graphics", "Options_GRAPHICS", 0.68f,
                                                 &OptionsManager::OnClick_Button_Graphics_FlecheGauche,
                                                 &OptionsManager::OnClick_Button_Graphics_FlecheDroite});

    addLabel(scene, "Volume_Label", page, "Options_VOLUME");
    engine::Slider& volume =
        addSlider(scene, "Slider_Volume", page, {{0.42f, 0.58f}, {0.76f, 0.64f}}, kVolumeMin, kVolumeMax, 0.0f);
    onValueChanged(volume, options, &OptionsManager::OnSliderValueChanged_Volume);
    options.Slider_Volume = &volume;

    addLabel(scene, "Sensitivity_Label", page, "Options_SENSITIVITY");
    engine::Slider& sensitivity = addSlider(scene, "Slider_Sensitivity", page, {{0.42f, 0.48f}, {0.76f, 0.54f}},
                                            kSensitivityMin, kSensitivityMax, 1.0f);
    onValueChanged(sensitivity, options, &OptionsManager::OnSliderValueChanged_CameraSensitivity);
    options.Slider_Sensitivity = &sensitivity;

    // Each translation names its own language, so the label follows the language.
    addArrowRow(scene, page, options,
                {"Language", "Options_LANGUAGE", 0.38f, &OptionsManager::OnClick_Button_Language_FlecheGauche,
                 &OptionsManager::OnClick_Button_Language_FlecheDroite})
        .setTerm("Language_Name");

    onClick(addButton(scene, "Button_ConsentAds", page, {{0.24f, 0.26f}, {0.48f, 0.32f}}, "Options_CONSENT"), options,
            &OptionsManager::OnClick_Button_ConsentAds);
    onClick(addButton(scene, "Button_Credits", page, {{0.52f, 0.26f}, {0.76f, 0.32f}}, "Options_CREDITS"), options,
            &OptionsManager::OnClick_Button_Credits);
    onClick(addButton(scene, "Button_Menu_OK", page, {{0.24f, 0.14f}, {0.48f, 0.2f}}, "Options_OK"), options,
            &OptionsManager::OnClick_Button_Menu_OK);
    onClick(addButton(scene, "Button_Menu_Close", page, {{0.52f, 0.14f}, {0.76f, 0.2f}}, "Options_CLOSE"), options,
            &OptionsManager::OnClick_Button_Menu_Close);
}

void addCreditsPage(engine::Scene& scene, GameObject& window, OptionsManager& options) {
    GameObject& page = scene.createObject("CreditsMenu", &window);
    options.CreditsMenu = &page;
    addLabel(scene, "Credits_Title", page, "Credits_TITLE");
    addLabel(scene, "Credits_MadeBy", page, "Credits_MADE_BY");
    addLabel(scene, "Credits_Thanks", page, "Credits_THANKS");
    onClick(addButton(scene, "Button_Back_Credits", page, {{0.4f, 0.14f}, {0.6f, 0.2f}}, "Credits_BACK"), options,
            &OptionsManager::OnClick_Button_Back_Credits);
}

// Over the window and outside its group, so that it keeps full opacity while
// the window dims behind it.
void addApplyChangesPopup(engine::Scene& scene, GameObject& canvas, OptionsManager& options) {
    GameObject& popup = addPanel(scene, "PopupApplyChanges", canvas, {}, kDimColor);
    options.PopupApplyChanges = &popup;
    GameObject& box = addPanel(scene, "PopupApplyChanges_Box", popup, {{0.3f, 0.35f}, {0.7f, 0.65f}}, kPanelColor);
    addLabel(scene, "ApplyChanges_Text", box, "Options_APPLY_CHANGES");
    onClick(addButton(scene, "Button_ApplyChanges_Yes", box, {{0.34f, 0.39f}, {0.48f, 0.47f}}, "Options_YES"), options,
            &OptionsManager::OnClick_Button_ApplyChanges_Yes);
    onClick(addButton(scene, "Button_ApplyChanges_No", box, {{0.52f, 0.39f}, {0.66f, 0.47f}}, "Options_NO"), options,
            &OptionsManager::OnClick_Button_ApplyChanges_No);
}

OptionsManager& addOptions(engine::Scene& scene) {
    auto& options = scene.createObject("OptionsManager").addComponent<OptionsManager>();
    options.AudioMixer = &engine::Engine::current().assets().mixer("Master");
    GameObject& canvas = addCanvas(scene, "CanvasOptions", kOptionsSortOrder);
    options.CanvasOptions = &canvas;
    GameObject& window = addPanel(scene, "Window", canvas, {{0.2f, 0.1f}, {0.8f, 0.9f}}, kPanelColor);
    options.Window = &window;
    options.CanvasGroup_WindowOptions = &window.addComponent<engine::CanvasGroup>();
    addMainPage(scene, window, options);
    addCreditsPage(scene, window, options);
    addApplyChangesPopup(scene, canvas, options);
    return options;
}

}  // namespace

PauseAndOptions addPauseAndOptions(engine::Scene& scene, engine::Handle<engine::CanvasGroup> inGameInterface) {
    PauseManager& pause = addPause(scene, inGameInterface);
    OptionsManager& options = addOptions(scene);
    return {pause, options};
}

}  // namespace prefabs
