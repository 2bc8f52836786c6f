/*
 * Gives a developer tools to use during play: tab-out and speed modes switched from input actions,
 * teleports, a boat brought to the player, and a wipe of saved data. The mode toggles flip a
 * stored flag first, then push the new state to the player, boat, mouse-look and device objects,
 * which must already exist. Teleports share one list, filled before the first frame, and one
 * index; the step methods only move the index, and the routine they start wraps it and moves the
 * player.
 */
#include "frontend/debug_manager.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/save/preference_store.h"
#include "engine/save/save_store.h"
#include "engine/scene/transform.h"
#include "level/level_director.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"

namespace {

constexpr float kSpeedModeSprintMultiplier = 6.0f;
constexpr float kSpeedModeWalkFactor = 4.0f;
constexpr float kBoatOffsetForward = 2.0f;
constexpr float kBoatOffsetUp = 1.5f;

}  // namespace

// Registers the same object under both types, so code that knows only DebugFlags reads this
// manager's flags.
void DebugManager::whenCreated() {
    instance = this;
    DebugFlags::instance = this;
    SubscribeActions(true);
}

void DebugManager::whenDestroyed() { SubscribeActions(false); }

// One body adds and removes, so the two directions cannot drift apart when a binding is changed.
// An unassigned action is skipped.
void DebugManager::SubscribeActions(bool subscribe) {
    const auto bind = [this, subscribe](engine::InputAction* action,
                                        void (DebugManager::*handler)(const engine::InputContext&)) {
        if (action == nullptr) return;
        if (subscribe)
            action->started.add(*this, handler);
        else
            action->started.remove(*this, handler);
    };
    bind(Tab_Action, &DebugManager::OnTabStarted);
    bind(BackQuote_Action, &DebugManager::OnTabStarted);
    bind(E_Action, &DebugManager::OnSpeedStarted);
}

// The list is built once: a child inactive now is left out for good, and without a parent the list
// stays empty.
void DebugManager::beforeFirstFrame() {
    if (!TeleportList_Parent) return;
    for (const engine::Transform* child : TeleportList_Parent->transform().children())
        if (child->gameObject().activeInHierarchy()) List_TeleportDestination.emplace_back(child->gameObject());
}

void DebugManager::OnTabStarted(const engine::InputContext&) { TabOut(); }

void DebugManager::OnSpeedStarted(const engine::InputContext&) { ToggleSpeed(); }

void DebugManager::ToggleDebugMenu() {
    DebugMenuIsOpen = !DebugMenuIsOpen;
    if (DebugMenu) DebugMenu->setActive(DebugMenuIsOpen);
}

void DebugManager::TeleportNextDestination() {
    // May step one past the end; the routine wraps it before use.
    ++CurrentIndexDestinationToTeleportTo;
    startRoutine(TeleportToDestination());
}

void DebugManager::TeleportPreviousDestination() {
    --CurrentIndexDestinationToTeleportTo;
    startRoutine(TeleportToDestination());
}

void DebugManager::ShowTable() { TabOut(); }

void DebugManager::TabOut() {
    isInTabbedOut = !isInTabbedOut;
    if (RubberBoatController::instance->GetIsControllingRubberBoat())
        MouseLook::instance->SetPlayerHeadMovement(!isInTabbedOut);  // walking is off in the boat anyway
    else
        PlayerManager::instance->SetPlayerMovement(!isInTabbedOut);
    // Comes last so that this pointer state is the one that stands.
    ApplyTabOutPointer(isInTabbedOut);
}

// Overrides what the player switch chose, on every platform: a tabbed-out
// developer wants the pointer whatever the input mode.
void DebugManager::ApplyTabOutPointer(bool isTabbedOut) const {
    engine::Device& device = engine::Engine::current().device();
    if (isTabbedOut) {
        device.cursorLock = device.isEditor ? engine::CursorLock::None : engine::CursorLock::Confined;
        device.cursorVisible = true;
    } else {
        device.cursorLock = engine::CursorLock::Locked;
        device.cursorVisible = false;
    }
}

// Walk speed is scaled in place, so entering and leaving must alternate: 5 becomes 20, then 20 / 4
// gives 5 back. The sprint multiplier is simply set, to 6 or 1.
void DebugManager::ToggleSpeed() {
    isInSpeedMode = !isInSpeedMode;
    PlayerMovement& movement = *PlayerMovement::instance;
    if (isInSpeedMode) {
        movement.SetSprintSpeedMultiplier(kSpeedModeSprintMultiplier);
        movement.WalkSpeed *= kSpeedModeWalkFactor;
    } else {
        movement.SetSprintSpeedMultiplier(1.0f);
        movement.WalkSpeed /= kSpeedModeWalkFactor;
    }
    RubberBoatController::instance->Debug_SetIsSuperFast(isInSpeedMode);
}

void DebugManager::DeleteSaveFile() {
    engine::Log::info("SaveFile and PlayersPrefs Deleted!");
    // Values already loaded stay in memory, and the options window writes its own back at its next
    // save.
    engine::SaveStore::standard().deleteStore();
    engine::PreferenceStore::standard().deleteStore();
}

void DebugManager::OnClick_Button_Test1() {
    for (const engine::Handle<engine::GameObject>& object : ListObjectsToDisable)
        if (object) object->setActive(!object->activeInHierarchy());
}

// Puts the boat 2 units ahead of the player and 1.5 up, facing the player's way; it does not board
// it.
void DebugManager::OnClick_Button_Test2() {
    const engine::Transform& player = PlayerManager::instance->transform();
    const glm::vec3 forward = player.forward();
    const glm::vec3 position = player.position() + kBoatOffsetForward * forward + kBoatOffsetUp * engine::kWorldUp;
    RubberBoatController::instance->transform().setPositionAndRotation(position, engine::lookRotation(forward));
}

void DebugManager::OnClick_Button_Test6() { LevelDirector::instance->DebugEndGame(); }

engine::Routine DebugManager::TeleportToDestination() {
    // Waits until the boat is left, so that its exit routine is over before the player is moved.
    co_await LeaveBoatIfControlled();
    if (List_TeleportDestination.empty()) {
        engine::Log::info("DebugManager: no teleport destination, the teleport does nothing");
        co_return;
    }
    WrapDestinationIndex();
    const engine::GameObject* destination = List_TeleportDestination[CurrentIndexDestinationToTeleportTo].get();
    if (destination == nullptr) {
        engine::Log::info("DebugManager: the teleport destination is gone, the teleport does nothing");
        co_return;
    }
    const engine::Transform& pose = destination->transform();
    LevelDirector::instance->TeleportPlayerToPositionAndRotation(pose.position(), pose.rotation());
}

engine::Routine DebugManager::LeaveBoatIfControlled() {
    RubberBoatController& boat = *RubberBoatController::instance;
    if (!boat.GetIsControllingRubberBoat()) co_return;
    engine::Routine leaving = boat.StopUsingBoat();
    co_await std::move(leaving);
}

void DebugManager::WrapDestinationIndex() {
    // Cast before subtracting: the size is unsigned, and the index can be -1. The caller has ruled
    // out an empty list. With 3 destinations last is 2, so index 3 becomes 0 and -1 becomes 2.
    const auto last = static_cast<std::int32_t>(List_TeleportDestination.size()) - 1;
    if (CurrentIndexDestinationToTeleportTo > last)
        CurrentIndexDestinationToTeleportTo = 0;
    else if (CurrentIndexDestinationToTeleportTo < 0)
        CurrentIndexDestinationToTeleportTo = last;
}
