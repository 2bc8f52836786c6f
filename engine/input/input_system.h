#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/keys.h"

namespace engine {

class InputActionAsset;
class InputActionMap;

// Sees every call made to an input system (the input recorder), before it takes effect.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void keyDown(Key key) = 0;
    virtual void keyUp(Key key) = 0;
    virtual void mouseButtonDown(MouseButton button) = 0;
    virtual void mouseButtonUp(MouseButton button) = 0;
    virtual void mouseMotion(glm::vec2 delta) = 0;
    // At the start of the frame's update, before the maps read the devices;
    // input given here still counts for this frame.
    virtual void frameStarting() = 0;
};

// The devices' state. The window feeds it events; tests call the same
// functions. Once per frame, before the components' frame callbacks, the
// enabled action maps read it and raise their callbacks.
class InputSystem {
public:
    InputSystem() = default;
    // Leaves the maps still registered disabled, so they may outlive it.
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void keyDown(Key key);
    void keyUp(Key key);
    void mouseButtonDown(MouseButton button);
    void mouseButtonUp(MouseButton button);
    // Pointer motion since the last frame, in pixels; summed until the frame reads it.
    void mouseMotion(glm::vec2 delta);

    bool isKeyDown(Key key) const;
    // The plain key query: went down during the latest frame.
    bool wasKeyPressedThisFrame(Key key) const;
    bool isMouseButtonDown(MouseButton button) const;
    bool wasMouseButtonPressedThisFrame(MouseButton button) const;
    glm::vec2 mouseDelta() const { return frameMouseDelta_; }

    void registerMap(InputActionMap& map);
    void unregisterMap(InputActionMap& map);

    // The frame loop's step.
    void update();

    // One observer at most; it must stay alive, or be replaced by nullptr, while set.
    void setObserver(InputObserver* observer) { observer_ = observer; }
    InputObserver* observer() const { return observer_; }

private:
    friend class InputActionAsset;

    void evaluate(std::size_t slot);

    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressedThisFrame_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressedSinceUpdate_{};
    std::array<bool, static_cast<std::size_t>(MouseButton::Count)> buttons_{};
    std::array<bool, static_cast<std::size_t>(MouseButton::Count)> buttonsPressedThisFrame_{};
    std::array<bool, static_cast<std::size_t>(MouseButton::Count)> buttonsPressedSinceUpdate_{};
    glm::vec2 pendingMouseDelta_{0.0f};
    glm::vec2 frameMouseDelta_{0.0f};
    // A map unregistered during update leaves a null slot, swept at its end.
    std::vector<InputActionMap*> maps_;
    bool updating_ = false;
    std::shared_ptr<InputActionAsset> standardActions_;
    InputObserver* observer_ = nullptr;
};

}  // namespace engine
