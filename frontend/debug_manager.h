#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/input/input_action.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "level/debug_flags.h"

// The developer tools. A level may hold one; the start-up and the footsteps
// read its start flags when it does. Its buttons are bound in the scene.
class DebugManager : public DebugFlags {
public:
    static inline engine::Handle<DebugManager> instance;

    engine::Handle<engine::GameObject> DebugMenu;
    // Its direct children, active at the first frame, are the teleport destinations.
    engine::Handle<engine::GameObject> TeleportList_Parent;
    std::vector<engine::Handle<engine::GameObject>> ListObjectsToDisable;
    engine::InputAction* Tab_Action = nullptr;
    engine::InputAction* BackQuote_Action = nullptr;
    engine::InputAction* E_Action = nullptr;

    void ToggleDebugMenu();
    void TeleportNextDestination();
    void TeleportPreviousDestination();
    void ToggleSpeed();
    void ShowTable();
    void DeleteSaveFile();

    void OnClick_Button_Test1();
    void OnClick_Button_Test2();
    void OnClick_Button_Test3() {}
    void OnClick_Button_Test4() {}
    void OnClick_Button_Test5() {}
    void OnPress_Button_Test5() {}
    void OnRelease_Button_Test5() {}
    void OnClick_Button_Test6();

    std::size_t GetTeleportDestinationCount() const { return List_TeleportDestination.size(); }

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void whenDestroyed() override;

private:
    void OnTabStarted(const engine::InputContext& context);
    void OnSpeedStarted(const engine::InputContext& context);
    void SubscribeActions(bool subscribe);
    void TabOut();
    void ApplyTabOutPointer(bool isTabbedOut) const;
    engine::Routine TeleportToDestination();
    engine::Routine LeaveBoatIfControlled();
    void WrapDestinationIndex();

    std::vector<engine::Handle<engine::GameObject>> List_TeleportDestination;
    bool DebugMenuIsOpen = false;
    bool isInTabbedOut = false;
    std::int32_t CurrentIndexDestinationToTeleportTo = 0;
    bool isInSpeedMode = false;
};
