#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/input/input_recorder.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/debug_manager.h"
#include "frontend/test_robo.h"
#include "player/input_replay.h"
#include "player/water/trigger_disembark_zone.h"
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

// A destination at the start and at every landing, where the player stands ashore.
GameObject& addTeleportList(Scene& scene) {
    GameObject& parent = scene.createObject("TeleportList");
    std::vector<const engine::Transform*> spots{&scene.find("StartSpawn_Player")->transform()};
    for (const auto& object : scene.objects())
        if (const auto* zone = object->getComponent<Trigger_DisembarkZone>())
            spots.push_back(&zone->PlayerSpawnPositionOnDisembark->transform());
    for (const engine::Transform* spot : spots) {
        GameObject& destination = scene.createObject("Teleport_" + spot->gameObject().name(), &parent);
        destination.transform().setPositionAndRotation(spot->position(), spot->rotation());
    }
    return parent;
}

// Loads the capture that a developer recorded, for replaying it; off until he
// has recorded one, since a missing file is an error.
void addInputReplay(Scene& scene) {
    GameObject& object = scene.createObject("InputReplay");
    object.addComponent<engine::InputRecorder>();
    object.addComponent<InputReplay>().FilePath = "input_capture.inputtrace";
    object.setActive(false);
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

// The menu's toggle button in the top left corner, and the hidden menu beside
// the pause button, clear of it.
GameObject& addDebugMenu(Scene& scene, DebugManager& tools) {
    const engine::Handle<DebugManager> handle(tools);
    GameObject& canvas = prefabs::addCanvas(scene, "CanvasDebug", kDebugCanvasSortOrder);
    addButton(scene, canvas, "Debug", {{0.0f, 0.94f}, {0.06f, 1.0f}}, call(handle, &DebugManager::ToggleDebugMenu));
    GameObject& menu = scene.createObject("DebugMenu", &canvas);
    float top = 0.92f;
    for (const MenuEntry& entry : kMenuEntries) {
        addButton(scene, menu, entry.label, {{0.12f, top - 0.05f}, {0.24f, top}}, call(handle, entry.operation));
        top -= 0.06f;
    }
    menu.setActive(false);
    return menu;
}

engine::InputActionMap& debugActions() { return *engine::InputActionAsset::standard()->findActionMap("Debug"); }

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
    addInputReplay(scene);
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
