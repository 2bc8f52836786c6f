/*
 * Builds the pause and options canvases and connects their controls to PauseManager and
 * OptionsManager. Each builder creates objects with the shared interface pieces, stores pointers
 * to the ones a manager works with in that manager's fields, and registers its member functions as
 * callbacks. Control then runs from a button or slider through an engine::Handle to the manager.
 * Rectangles are fractions of the screen, also for nested objects, so moving a parent's rectangle
 * means changing its children's too.
 */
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
#include "scenes/interface_pieces.h"
#include "scenes/prefabs.h"

namespace prefabs {

namespace {

using engine::GameObject;
using engine::ScreenRect;

constexpr int kPauseSortOrder = 10;
constexpr int kOptionsSortOrder = 11;
// Under the top banner (8 % of the screen's height) at the left, where no
// on-screen control lies.
constexpr ScreenRect kPauseAnchor{{0.0f, 0.92f}, {0.0f, 0.92f}};
// The anchor is a single point, so these offsets give the button its whole size: 80 by 80,
// starting 20 to the right of the anchor and 20 below it.
constexpr glm::vec2 kPauseOffsetMin{20.0f, -100.0f};
constexpr glm::vec2 kPauseOffsetMax{100.0f, -20.0f};
// Decibels, to the mixer unchanged: the left end is silence.
constexpr float kVolumeMin = -80.0f;
constexpr float kVolumeMax = 0.0f;
constexpr float kSensitivityMin = 0.1f;
constexpr float kSensitivityMax = 3.0f;

// Adds a call to a manager's member function to the button's list. The callback keeps a handle by
// value, not the reference, and tests it at each click, so a click does nothing once the manager
// is gone.
template <class Manager>
void onClick(engine::Button& button, Manager& manager, void (Manager::*handler)()) {
    const engine::Handle<Manager> target(manager);
    button.onClick.push_back([target, handler] {
        if (target) (target.get()->*handler)();
    });
}

// Puts the slider on the same object as its track image. The starting value is set here, before
// the caller registers a callback, so building the slider does not call the manager.
engine::Slider& addSlider(engine::Scene& scene, std::string name, GameObject& parent, ScreenRect track, float min,
                          float max, float value) {
    engine::Image& image = addPanel(scene, std::move(name), parent, track, kButtonColor);
    image.cornerRadius = 12.0f;
    auto& slider = image.gameObject().addComponent<engine::Slider>();
    slider.setRange(min, max);
    slider.setValue(value);
    return slider;
}

// Works as onClick does, but the slider's new value is dropped because the handlers take no
// argument. The manager therefore also needs the slider itself, which addMainPage stores in it.
template <class Manager>
void onValueChanged(engine::Slider& slider, Manager& manager, void (Manager::*handler)()) {
    const engine::Handle<Manager> target(manager);
    slider.onValueChanged.push_back([target, handler](float) {
        if (target) (target.get()->*handler)();
    });
}

// The pause button's picture: two upright bars.
void addPauseBars(engine::Scene& scene, engine::Image& button) {
    for (const float left : {0.3f, 0.58f}) {
        engine::Image& bar = addPanel(scene, "Pause_Bar", button.gameObject(), button.rect, kButtonTextColor);
        // Panels catch touches by default; without this the bars would take those meant for the
        // button under them.
        bar.catchesPointer = false;
        // Places each bar by fractions of the button's offsets, from the same anchor. The first
        // runs from 20 + 0.3 * 80 = 44 to 53.6 across and the second from 66.4 to 76, which leaves
        // 24 free on either side. Both fill the middle half of the height.
        bar.offsetMin = glm::mix(kPauseOffsetMin, kPauseOffsetMax, glm::vec2(left, 0.25f));
        bar.offsetMax = glm::mix(kPauseOffsetMin, kPauseOffsetMax, glm::vec2(left + 0.12f, 0.75f));
    }
}

// The manager lives on the pause canvas, so that switching its object off
// takes the pause button and menu off the screen with it.
PauseManager& addPause(engine::Scene& scene, engine::Handle<engine::CanvasGroup> inGameInterface) {
    GameObject& canvas = addCanvas(scene, "CanvasPause", kPauseSortOrder);
    canvas.addComponent<engine::AudioSource>();
    auto& pause = canvas.addComponent<PauseManager>();
    pause.CanvasPause = &canvas;
    pause.CanvasGroup_InGameUI = inGameInterface;
    pause.Click_Select = engine::makeClip("Click_Select", 0.2f);

    engine::Button& pauseButton = addButton(scene, "Button_Pause", canvas, kPauseAnchor, {});
    // addButton puts the Image and the Button on one object, so the component is there to
    // dereference.
    auto& pauseImage = *pauseButton.gameObject().getComponent<engine::Image>();
    // Replaces the sprite name that addPanel took from the object's name.
    pauseImage.sprite = "Pause";
    pauseImage.offsetMin = kPauseOffsetMin;
    pauseImage.offsetMax = kPauseOffsetMax;
    addPauseBars(scene, pauseImage);
    onClick(pauseButton, pause, &PauseManager::OnClick_Button_Pause);
    pause.Button_Pause = &pauseButton.gameObject();

    // Full screen, so that no touch reaches the level behind it.
    GameObject& menu = addPanel(scene, "PauseMenu", canvas, {}, kDimColor).gameObject();
    pause.PauseMenu = &menu;
    addLabel(scene, "Pause_Title", menu, {{0.3f, 0.7f}, {0.7f, 0.8f}}, "Pause_TITLE", kTitleSize);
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
    // Stem of the row's object names: "Graphics" gives "Graphics_Label",
    // "Button_Graphics_FlecheGauche" and "Graphics_CurrentText".
    std::string name;
    std::string captionTerm;
    float bottom;
    void (OptionsManager::*left)();
    void (OptionsManager::*right)();
};

// Rows are placed by their bottom edge, as a fraction of the screen's height: one at 0.68 ends at
// 0.74.
constexpr float kRowHeight = 0.06f;
constexpr float kCaptionLeft = 0.22f;
constexpr float kCaptionRight = 0.41f;

ScreenRect captionRect(float bottom) { return {{kCaptionLeft, bottom}, {kCaptionRight, bottom + kRowHeight}}; }

engine::Text& addCaption(engine::Scene& scene, std::string name, GameObject& page, float bottom, std::string term) {
    engine::Text& caption = addLabel(scene, std::move(name), page, captionRect(bottom), std::move(term));
    caption.alignment = engine::TextAlignment::Left;
    return caption;
}

// Lays out the caption, left arrow, value and right arrow from left to right, with the value's
// label filling the gap from 0.46 to 0.64 exactly. That label is returned without a term, so the
// caller decides where its text comes from.
engine::Text& addArrowRow(engine::Scene& scene, GameObject& page, OptionsManager& options, const ArrowRow& row) {
    const float top = row.bottom + kRowHeight;
    addCaption(scene, row.name + "_Label", page, row.bottom, row.captionTerm);
    onClick(
        addButton(scene, "Button_" + row.name + "_FlecheGauche", page, {{0.42f, row.bottom}, {0.46f, top}}, {}, "<"),
        options, row.left);
    engine::Text& value = addLabel(scene, row.name + "_CurrentText", page, {{0.46f, row.bottom}, {0.64f, top}}, {});
    onClick(
        addButton(scene, "Button_" + row.name + "_FlecheDroite", page, {{0.64f, row.bottom}, {0.68f, top}}, {}, ">"),
        options, row.right);
    return value;
}

void addMainPage(engine::Scene& scene, GameObject& window, OptionsManager& options) {
    GameObject& page = scene.createObject("MainMenu", &window);
    options.MainMenu = &page;
    addLabel(scene, "Options_Title", page, {{0.3f, 0.78f}, {0.7f, 0.87f}}, "Options_TITLE", kTitleSize);

    // The manager gets the value's label because no term is set on it here, unlike the language
    // row's below.
    options.Graphics_CurrentText =
        &addArrowRow(scene, page, options,
                     {"Graphics", "Options_GRAPHICS", 0.68f, &OptionsManager::OnClick_Button_Graphics_FlecheGauche,
                      &OptionsManager::OnClick_Button_Graphics_FlecheDroite});

    addCaption(scene, "Volume_Label", page, 0.58f, "Options_VOLUME");
    // The track is 0.04 high and starts 0.01 above the row's bottom, which centres it in the 0.06
    // row. The starting value of 0 is the right end of the decibel range.
    engine::Slider& volume =
        addSlider(scene, "Slider_Volume", page, {{0.42f, 0.59f}, {0.76f, 0.63f}}, kVolumeMin, kVolumeMax, 0.0f);
    onValueChanged(volume, options, &OptionsManager::OnSliderValueChanged_Volume);
    options.Slider_Volume = &volume;

    addCaption(scene, "Sensitivity_Label", page, 0.48f, "Options_SENSITIVITY");
    engine::Slider& sensitivity = addSlider(scene, "Slider_Sensitivity", page, {{0.42f, 0.49f}, {0.76f, 0.53f}},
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

// Shares the main page's area, down to the same title rectangle, so the two pages would overlap if
// shown together. The manager holds both, through MainMenu and CreditsMenu.
void addCreditsPage(engine::Scene& scene, GameObject& window, OptionsManager& options) {
    GameObject& page = scene.createObject("CreditsMenu", &window);
    options.CreditsMenu = &page;
    addLabel(scene, "Credits_Title", page, {{0.3f, 0.78f}, {0.7f, 0.87f}}, "Credits_TITLE", kTitleSize);
    addLabel(scene, "Credits_MadeBy", page, {{0.25f, 0.5f}, {0.75f, 0.7f}}, "Credits_MADE_BY");
    addLabel(scene, "Credits_Thanks", page, {{0.25f, 0.34f}, {0.75f, 0.46f}}, "Credits_THANKS");
    onClick(addButton(scene, "Button_Back_Credits", page, {{0.4f, 0.14f}, {0.6f, 0.2f}}, "Credits_BACK"), options,
            &OptionsManager::OnClick_Button_Back_Credits);
}

// Over the window and outside its group, so that it keeps full opacity while
// the window dims behind it.
void addApplyChangesPopup(engine::Scene& scene, GameObject& canvas, OptionsManager& options) {
    // The empty rectangle covers the whole screen, so the dim panel takes touches that would
    // otherwise reach the window's controls while the popup is up.
    GameObject& popup = addPanel(scene, "PopupApplyChanges", canvas, {}, kDimColor).gameObject();
    options.PopupApplyChanges = &popup;
    // The text and both buttons are placed on the screen, not within the box: they span 0.32 to
    // 0.68 across, inside its 0.3 to 0.7.
    engine::Image& box = addPanel(scene, "PopupApplyChanges_Box", popup, {{0.3f, 0.35f}, {0.7f, 0.65f}}, kPanelColor);
    box.cornerRadius = 16.0f;
    GameObject& boxObject = box.gameObject();
    addLabel(scene, "ApplyChanges_Text", boxObject, {{0.32f, 0.5f}, {0.68f, 0.62f}}, "Options_APPLY_CHANGES");
    onClick(addButton(scene, "Button_ApplyChanges_Yes", boxObject, {{0.34f, 0.39f}, {0.48f, 0.47f}}, "Options_YES"),
            options, &OptionsManager::OnClick_Button_ApplyChanges_Yes);
    onClick(addButton(scene, "Button_ApplyChanges_No", boxObject, {{0.52f, 0.39f}, {0.66f, 0.47f}}, "Options_NO"),
            options, &OptionsManager::OnClick_Button_ApplyChanges_No);
}

// Unlike PauseManager, this manager has an object of its own, so switching the canvas off does not
// switch the manager off with it.
OptionsManager& addOptions(engine::Scene& scene) {
    auto& options = scene.createObject("OptionsManager").addComponent<OptionsManager>();
    // Needs a current engine, so the scene has to be built while one exists.
    options.AudioMixer = &engine::Engine::current().assets().mixer("Master");
    GameObject& canvas = addCanvas(scene, "CanvasOptions", kOptionsSortOrder);
    options.CanvasOptions = &canvas;
    engine::Image& frame = addPanel(scene, "Window", canvas, {{0.2f, 0.1f}, {0.8f, 0.9f}}, kPanelColor);
    frame.cornerRadius = 16.0f;
    GameObject& window = frame.gameObject();
    options.Window = &window;
    // The group sits on the window, above both pages, so one opacity covers them together.
    options.CanvasGroup_WindowOptions = &window.addComponent<engine::CanvasGroup>();
    addMainPage(scene, window, options);
    addCreditsPage(scene, window, options);
    addApplyChangesPopup(scene, canvas, options);
    return options;
}

}  // namespace

// Neither manager is told of the other here; both are returned, so that the caller can connect
// them.
PauseAndOptions addPauseAndOptions(engine::Scene& scene, engine::Handle<engine::CanvasGroup> inGameInterface) {
    PauseManager& pause = addPause(scene, inGameInterface);
    OptionsManager& options = addOptions(scene);
    return {pause, options};
}

}  // namespace prefabs
