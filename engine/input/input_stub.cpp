// Placeholder bodies until the input layer lands; replaced by its own files.
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_controls.h"

namespace engine {

// No name resolves to a key here and no key has a name: callers get nullopt or an empty view.
std::optional<Key> keyFromName(std::string_view) { return std::nullopt; }
std::string_view nameOf(Key) { return {}; }

InputAction::InputAction(std::string name, ActionType type, std::vector<InputBinding> bindings)
    : name_(std::move(name)), type_(type), bindings_(std::move(bindings)) {}
// Stores the value and raises no callback.
void InputAction::update(glm::vec2 value) { value_ = value; }

// Null even for a name just given to addAction(), so callers must check the result.
InputAction* InputActionMap::findAction(std::string_view) const { return nullptr; }
// The map owns the action through a unique_ptr, so the returned reference stays good when actions_
// grows. A name given twice makes two actions.
InputAction& InputActionMap::addAction(std::string name, ActionType type, std::vector<InputBinding> bindings) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(bindings)));
    return *actions_.back();
}
void InputActionMap::enable() { enabled_ = true; }
void InputActionMap::disable() { enabled_ = false; }

// The text is not read: each call returns a new, empty asset and never null. standard() likewise
// makes a separate asset per call.
std::shared_ptr<InputActionAsset> InputActionAsset::fromJson(std::string_view) { return std::make_shared<InputActionAsset>(); }
std::shared_ptr<InputActionAsset> InputActionAsset::standard() { return std::make_shared<InputActionAsset>(); }
InputActionMap* InputActionAsset::findActionMap(std::string_view) const { return nullptr; }
// Owned like the actions of a map: the reference outlives later additions to maps_.
InputActionMap& InputActionAsset::addMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *maps_.back();
}

// Events are dropped here, so the queries below answer false whatever was fed in.
void InputSystem::keyDown(Key) {}
void InputSystem::keyUp(Key) {}
void InputSystem::mouseButtonDown(MouseButton) {}
void InputSystem::mouseButtonUp(MouseButton) {}
void InputSystem::mouseMotion(glm::vec2) {}
bool InputSystem::isKeyDown(Key) const { return false; }
bool InputSystem::wasKeyPressedThisFrame(Key) const { return false; }
bool InputSystem::isMouseButtonDown(MouseButton) const { return false; }
void InputSystem::registerMap(InputActionMap&) {}
void InputSystem::unregisterMap(InputActionMap&) {}
void InputSystem::update() {}

void OnScreenJoystick::setAxes(glm::vec2 axes) { axes_ = axes; }
void OnScreenButton::press() {}
bool OnScreenButton::wasPressedThisFrame() const { return false; }
void HoldArea::pointerDown() {}
void HoldArea::pointerUp() {}

}  // namespace engine
