#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/keys.h"
#include "engine/scene/event.h"

namespace engine {

class InputAction;
class InputSystem;

// What an action's callback receives.
struct InputContext {
    const InputAction* action = nullptr;
    glm::vec2 value{0.0f};

    glm::vec2 readVector2() const { return value; }
    float readFloat() const { return value.x; }
    bool isPressed() const { return value.x != 0.0f || value.y != 0.0f; }
};

enum class ActionType { Button, Value2D };

// One binding of an action: a key or mouse button (a button action), four
// keys that make a two-axis value, or the mouse's motion (a two-axis value).
struct InputBinding {
    enum class Kind { Key, MouseButton, KeyComposite, MouseDelta };
    Kind kind = Kind::Key;
    Key key = Key::Count;
    MouseButton button = MouseButton::Count;
    Key up = Key::Count, down = Key::Count, left = Key::Count, right = Key::Count;
};

// A named action. A button action is started when one of its controls goes
// down, performed at the same moment, and canceled when the last goes up. A
// two-axis action is started when it leaves rest, performed on every change of
// its value (the return to rest included) and canceled when it comes to rest.
// A button pressed and released between two frames raises all three in the
// next frame. With several bindings the strongest one gives the value.
class InputAction {
public:
    InputAction(std::string name, ActionType type, std::vector<InputBinding> bindings);

    const std::string& name() const { return name_; }
    ActionType type() const { return type_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    bool enabled() const { return enabled_; }

    glm::vec2 readVector2() const { return value_; }
    bool isPressed() const { return value_ != glm::vec2(0.0f); }

    EventOf<const InputContext&> started;
    EventOf<const InputContext&> performed;
    EventOf<const InputContext&> canceled;

private:
    friend class InputActionMap;
    friend class InputSystem;
    // Moves the action to the value its controls give this frame.
    void update(glm::vec2 value);
    // Cancels it if active; it reads rest until enabled again.
    void disable();

    std::string name_;
    ActionType type_;
    std::vector<InputBinding> bindings_;
    glm::vec2 value_{0.0f};
    bool enabled_ = false;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    ~InputActionMap();
    // The input system keeps the map's address while it is enabled.
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    // Nothing (no error) when the map has no action of that name.
    InputAction* findAction(std::string_view name) const;
    InputAction& addAction(std::string name, ActionType type, std::vector<InputBinding> bindings);
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    // Registers with the running engine's input system; from its next frame
    // the actions follow their controls (a control already held starts them).
    void enable();
    // Cancels the active actions at once; from then on they read rest.
    void disable();
    bool enabled() const { return enabled_; }

private:
    friend class InputSystem;

    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
    InputSystem* system_ = nullptr;  // the one it is registered with
};

// The game's actions, from the bindings data that ships with the program.
class InputActionAsset {
public:
    // Parses the bindings data; refuses malformed data with a log line and an empty asset.
    static std::shared_ptr<InputActionAsset> fromJson(std::string_view text);
    // The bindings that ship with the program (data/input/actions.json, built
    // into the engine). One asset per engine, kept by its input system, so raw
    // action pointers into it stay valid while the engine runs.
    static std::shared_ptr<InputActionAsset> standard();

    // Nothing (no error) when there is no map of that name.
    InputActionMap* findActionMap(std::string_view name) const;
    InputActionMap& addMap(std::string name);
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }

private:
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};
using InputActionAssetRef = std::shared_ptr<InputActionAsset>;

}  // namespace engine
