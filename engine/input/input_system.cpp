/*
 * Keeps the state of keys and mouse buttons and turns it, once a frame, into values for the
 * registered action maps. Events write the live state and the "since update" arrays; update()
 * moves the latter into the "this frame" arrays and then evaluates map after map, each action
 * taking the strongest of its bindings. A map's system_ pointer and its slot in maps_ have to
 * agree, which registerMap(), unregisterMap() and the destructor see to. Callbacks may change
 * maps_ in the middle of update(), so the loop works with slot numbers and a removed map leaves a
 * null.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/input/input_action.h"

namespace engine {
namespace {

// A value outside the array, such as Key::Count, reads as false instead of past the end.
template <class Array, class Enum>
bool stateOf(const Array& states, Enum which) {
    const auto index = static_cast<std::size_t>(which);
    return index < states.size() && states[index];
}

// The counterpart of stateOf(): a value outside the array is dropped.
template <class Array, class Enum>
void setState(Array& states, Enum which, bool value) {
    const auto index = static_cast<std::size_t>(which);
    if (index < states.size()) states[index] = value;
}

// Opposite keys cancel out: with both held, 1 - 1 gives 0.
float axis(const InputSystem& input, Key negative, Key positive) {
    return (input.isKeyDown(positive) ? 1.0f : 0.0f) - (input.isKeyDown(negative) ? 1.0f : 0.0f);
}

// Diagonals are normalised so that moving slantwise is no faster.
glm::vec2 compositeValue(const InputSystem& input, const InputBinding& binding) {
    const glm::vec2 raw(axis(input, binding.left, binding.right), axis(input, binding.down, binding.up));
    // Right and Up give (1, 1), which becomes about (0.707, 0.707). A single axis has length 1
    // already, and (0, 0) must not reach normalize, which would divide by zero.
    return raw.x != 0.0f && raw.y != 0.0f ? glm::normalize(raw) : raw;
}

// Keys and buttons answer in x alone, as (1, 0) or (0, 0). Mouse motion is in pixels and has no
// upper limit, so it can outweigh a held key in actionValue().
glm::vec2 bindingValue(const InputSystem& input, const InputBinding& binding) {
    switch (binding.kind) {
        case InputBinding::Kind::Key: return {input.isKeyDown(binding.key) ? 1.0f : 0.0f, 0.0f};
        case InputBinding::Kind::MouseButton: return {input.isMouseButtonDown(binding.button) ? 1.0f : 0.0f, 0.0f};
        case InputBinding::Kind::KeyComposite: return compositeValue(input, binding);
        case InputBinding::Kind::MouseDelta: return input.mouseDelta();
    }
    return glm::vec2(0.0f);
}

// The strongest binding drives the action, so W with Up held is no faster than W.
glm::vec2 actionValue(const InputSystem& input, const InputAction& action) {
    glm::vec2 strongest(0.0f);
    for (const InputBinding& binding : action.bindings()) {
        const glm::vec2 value = bindingValue(input, binding);
        // Compares squared lengths, which order the same way without a square root. The test is
        // strict, so of two equally strong bindings the earlier one stays.
        if (glm::dot(value, value) > glm::dot(strongest, strongest)) strongest = value;
    }
    return strongest;
}

// Went down since the previous update and is up again now. Composites and mouse motion have no
// tap.
bool wasTapped(const InputSystem& input, const InputBinding& binding) {
    switch (binding.kind) {
        case InputBinding::Kind::Key: return input.wasKeyPressedThisFrame(binding.key) && !input.isKeyDown(binding.key);
        case InputBinding::Kind::MouseButton:
            return input.wasMouseButtonPressedThisFrame(binding.button) && !input.isMouseButtonDown(binding.button);
        default: return false;
    }
}

// Pressed and released again between two frames: still a press.
bool wasTapped(const InputSystem& input, const InputAction& action) {
    // Other action types follow the current state alone, so a tap between two frames leaves no
    // value in them.
    return action.type() == ActionType::Button &&
           std::any_of(action.bindings().begin(), action.bindings().end(),
                       [&](const InputBinding& binding) { return wasTapped(input, binding); });
}

}  // namespace

// Maps that outlive the engine are left disabled, without callbacks (their
// handlers go with the engine), so that the next engine can enable them.
InputSystem::~InputSystem() {
    for (InputActionMap* map : maps_) {
        if (map == nullptr) continue;
        // The map must not keep a pointer to a destroyed system.
        map->system_ = nullptr;
        map->enabled_ = false;
        for (const auto& action : map->actions_) {
            // Set directly rather than through update(), so that no handler runs.
            action->enabled_ = false;
            action->value_ = glm::vec2(0.0f);
        }
    }
}

void InputSystem::keyDown(Key key) {
    // Told before the repeat check, so the observer gets key repeats too.
    if (observer_ != nullptr) observer_->keyDown(key);
    if (isKeyDown(key)) return;  // the key repeat is no new press
    setState(keys_, key, true);
    // Kept apart from keys_: keyUp() clears only the live state, so a press released before the
    // next update() is still on record there.
    setState(pressedSinceUpdate_, key, true);
}

void InputSystem::keyUp(Key key) {
    if (observer_ != nullptr) observer_->keyUp(key);
    setState(keys_, key, false);
}

void InputSystem::mouseButtonDown(MouseButton button) {
    if (observer_ != nullptr) observer_->mouseButtonDown(button);
    if (isMouseButtonDown(button)) return;
    setState(buttons_, button, true);
    setState(buttonsPressedSinceUpdate_, button, true);
}

void InputSystem::mouseButtonUp(MouseButton button) {
    if (observer_ != nullptr) observer_->mouseButtonUp(button);
    setState(buttons_, button, false);
}

void InputSystem::mouseMotion(glm::vec2 delta) {
    if (observer_ != nullptr) observer_->mouseMotion(delta);
    // Several events between two frames add up: (3, 0) and (2, 1) arrive as (5, 1).
    pendingMouseDelta_ += delta;
}

bool InputSystem::isKeyDown(Key key) const { return stateOf(keys_, key); }

bool InputSystem::wasKeyPressedThisFrame(Key key) const { return stateOf(pressedThisFrame_, key); }

bool InputSystem::isMouseButtonDown(MouseButton button) const { return stateOf(buttons_, button); }

bool InputSystem::wasMouseButtonPressedThisFrame(MouseButton button) const {
    return stateOf(buttonsPressedThisFrame_, button);
}

void InputSystem::registerMap(InputActionMap& map) {
    // Registering twice must not add a second slot, or the map would be evaluated twice a frame.
    if (map.system_ == this) return;
    // A map belongs to one system at a time, so it leaves the old one first.
    if (map.system_ != nullptr) map.system_->unregisterMap(map);
    map.system_ = this;
    maps_.push_back(&map);
}

void InputSystem::unregisterMap(InputActionMap& map) {
    if (map.system_ != this) return;
    map.system_ = nullptr;
    const auto it = std::find(maps_.begin(), maps_.end(), &map);
    if (it == maps_.end()) return;
    // Erasing during the loop would move later maps down a slot, and one would be skipped. The
    // null also tells evaluate() that its map is gone.
    if (updating_)
        *it = nullptr;
    else
        maps_.erase(it);
}

void InputSystem::update() {
    // Has to come before the arrays are taken over, so that a key the observer feeds in counts as
    // pressed this frame.
    if (observer_ != nullptr) observer_->frameStarting();
    pressedThisFrame_ = pressedSinceUpdate_;
    pressedSinceUpdate_.fill(false);
    buttonsPressedThisFrame_ = buttonsPressedSinceUpdate_;
    buttonsPressedSinceUpdate_.fill(false);
    frameMouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = glm::vec2(0.0f);

    // Maps enabled by a callback start with the next frame.
    updating_ = true;
    // Fixed before the loop: a map registered by a callback is appended beyond this count.
    const std::size_t count = maps_.size();
    for (std::size_t slot = 0; slot < count; ++slot) evaluate(slot);
    updating_ = false;
    std::erase(maps_, nullptr);
}

void InputSystem::evaluate(std::size_t slot) {
    // The loop compares the slot with this pointer before it uses the map, because the map may be
    // gone after a callback. The slot is looked up anew each time, as a registration can
    // reallocate maps_.
    InputActionMap* const map = maps_[slot];
    if (map == nullptr) return;
    // A callback may disable or destroy the map: its slot is then cleared.
    for (std::size_t i = 0; maps_[slot] == map && map->enabled() && i < map->actions().size(); ++i) {
        InputAction& action = *map->actions()[i];
        // Caught per action, so that a failing handler neither stops the other actions nor leaves
        // updating_ set.
        try {
            // A tapped button gets two updates in one frame: first (1, 0) as the press, then its
            // current value, which is (0, 0) unless another binding is held.
            if (wasTapped(*this, action)) action.update(glm::vec2(1.0f, 0.0f));
            action.update(actionValue(*this, action));
        } catch (const std::exception& e) {
            Log::error("Exception in input action " + map->name() + "/" + action.name() + ": " + e.what());
        } catch (...) {
            Log::error("Exception in input action " + map->name() + "/" + action.name());
        }
    }
}

}  // namespace engine
