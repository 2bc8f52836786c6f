#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/debug_manager.h"
#include "frontend/test_robo.h"
#include "scenes/interface_pieces.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"

// The level for developers: "GameDev" holds the developer tools and starts
// from where the scene places the player; "GameTestRun" runs the quality test.
namespace scenes {

void buildGameDev(engine::Scene& scene);
void buildGameTestRun(engine::Scene& scene);

namespace {

using engine::GameObject;
using engine::Scene;

constexpr int kDebugCanvasSortOrder = 40;  // above the level's interface, below the fader

struct Destination {
    const char* name;
    glm::vec3 position;
    float yawDegrees;
};

constexpr Destination kDestinations[] = {
    {"Teleport_JettyEnd", {0.0f, 0.6f, 0.5f}, 0.0f},
    {"Teleport_Shore", {0.0f, 0.05f, -20.0f}, 180.0f},
    {"Teleport_ShoreEast", {12.0f, 0.05f, -18.0f}, 270.0f},
};

GameObject& addTeleportList(Scene& scene) {
    GameObject& parent = scene.createObject("TeleportList");
    for (const Destination& d : kDestinations) {
        GameObject& spot = scene.createObject(d.name, &parent);
        spot.transform().setPosition(d.position);
        spot.transform().setEulerAngles({0.0f, d.yawDegrees, 0.0f});
    }
    return parent;
}

// The developer's buttons carry their names, which nobody translates.
GameObject& addButton(Scene& scene, GameObject& parent, const std::string& label, engine::ScreenRect rect,
                      std::function<void()> onClick) {
    engine::Button& button = prefabs::addButton(scene, "Button_" + label, parent, rect, {}, label);
    button.onClick.push_back(std::move(onClick));
    return button.gameObject();
}

// A click that reaches the tools only while they exist.
std::function<void()> call(engine::Handle<DebugManager> tools, void (DebugManager::*operation)()) {
    return [tools, operation] {
        if (DebugManager* t = tools.get()) (t->*operation)();
    };
}

struct MenuEntry {
    const char* label;
    void (DebugManager::*operation)();
};

constexpr MenuEntry kMenuEntries[] = {
    {"Previous", &DebugManager::TeleportPreviousDestination},
    {"Next", &DebugManager::TeleportNextDestination},
    {"Speed", &DebugManager::ToggleSpeed},
    {"TabOut", &DebugManager::ShowTable},
    {"Test1", &DebugManager::OnClick_Button_Test1},
    {"Test2", &DebugManager::OnClick_Button_Test2},
    {"Test6", &DebugManager::OnClick_Button_Test6},
    {"DeleteSave", &DebugManager::DeleteSaveFile},
};

// The menu's toggle button in the top left corner, and the hidden menu under it.
GameObject& addDebugMenu(Scene& scene, DebugManager& tools) {
    const engine::Handle<DebugManager> handle(tools);
    GameObject& canvas = prefabs::addCanvas(scene, "CanvasDebug", kDebugCanvasSortOrder);
    addButton(scene, canvas, "Debug", {{0.0f, 0.94f}, {0.06f, 1.0f}}, call(handle, &DebugManager::ToggleDebugMenu));
    GameObject& menu = scene.createObject("DebugMenu", &canvas);
    float top = 0.92f;
    for (const MenuEntry& entry : kMenuEntries) {
        addButton(scene, menu, entry.label, {{0.0f, top - 0.05f}, {0.12f, top}}, call(handle, entry.operation));
        top -= 0.06f;
    }
    menu.setActive(false);
    return menu;
}

engine::InputActionMap& debugActions() {
    return *engine::InputActionAsset::standard()->findActionMap("Debug");
}

}  // namespace

void buildGameDev(Scene& scene) {
    buildGame(scene);
    auto& tools = scene.createObject("DebugManager").addComponent<DebugManager>();
    engine::InputActionMap& actions = debugActions();
    tools.Tab_Action = actions.findAction("Tab");
    tools.BackQuote_Action = actions.findAction("BackQuote");
    tools.E_Action = actions.findAction("E");
    actions.enable();
    tools.TeleportList_Parent = &addTeleportList(scene);
    tools.DebugMenu = &addDebugMenu(scene, tools);
}

void buildGameTestRun(Scene& scene) {
    buildGame(scene);
    GameObject& canvas = prefabs::addCanvas(scene, "CanvasTestRun", kDebugCanvasSortOrder);
    engine::Text& label = prefabs::addLabel(scene, "QualityText", canvas, {{0.3f, 0.8f}, {0.7f, 0.9f}}, {});
    auto& robo = scene.createObject("TestRobo").addComponent<TestRobo>();
    robo.Player = scene.find("Player");
    robo.QualityText = &label;
}

}  // namespace scenes
