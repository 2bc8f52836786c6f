/*
 * Turns the value an action's controls give into started, performed and canceled events, and
 * switches whole maps of actions on and off. The stored value is the only memory between updates:
 * events come from comparing it with the new one.
 */
#include "engine/input/input_action.h"

#include "engine/engine.h"
#include "engine/input/input_system.h"

namespace engine {

InputAction::InputAction(std::string name, ActionType type, std::vector<InputBinding> bindings)
    : name_(std::move(name)), type_(type), bindings_(std::move(bindings)) {}

void InputAction::update(glm::vec2 value) {
    const glm::vec2 rest(0.0f);
    // Any non-zero value becomes (1, 0), so a second control pressed while the first is held
    // changes nothing and raises nothing.
    if (type_ == ActionType::Button) value = value != rest ? glm::vec2(1.0f, 0.0f) : rest;
    if (value == value_) return;
    const bool leavesRest = value_ == rest;
    const bool comesToRest = value == rest;
    value_ = value;
    // A handler may disable the map; the action then says no more this frame.
    if (leavesRest) started.raise(InputContext{this, value_});
    // Disabling inside a handler has already reset the value and raised canceled, so enabled_ is
    // tested again before each further event. A Value2D going from (1, 0) to rest raises
    // performed, then canceled.
    if (enabled_ && (type_ == ActionType::Value2D || !comesToRest)) performed.raise(InputContext{this, value_});
    if (enabled_ && comesToRest) canceled.raise(InputContext{this, value_});
}

void InputAction::disable() {
    enabled_ = false;
    if (value_ == glm::vec2(0.0f)) return;
    value_ = glm::vec2(0.0f);
    canceled.raise(InputContext{this, value_});
}

InputActionMap::~InputActionMap() {
    if (system_ != nullptr) system_->unregisterMap(*this);
}

InputAction* InputActionMap::findAction(std::string_view name) const {
    for (const auto& action : actions_)
        if (action->name() == name) return action.get();
    return nullptr;
}

InputAction& InputActionMap::addAction(std::string name, ActionType type, std::vector<InputBinding> bindings) {
    auto& action = *actions_.emplace_back(std::make_unique<InputAction>(std::move(name), type, std::move(bindings)));
    action.enabled_ = enabled_;
    return action;
}

void InputActionMap::enable() {
    if (enabled_) return;
    enabled_ = true;
    for (const auto& action : actions_) action->enabled_ = true;
    if (Engine::exists()) Engine::current().input().registerMap(*this);
}

void InputActionMap::disable() {
    if (!enabled_) return;
    // Cleared before the handlers run, so a nested disable() returns at once and an action added
    // meanwhile starts disabled.
    enabled_ = false;
    if (system_ != nullptr) system_->unregisterMap(*this);
    // By index: a cancel handler may add actions.
    for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->disable();
}

}  // namespace engine
