/*
 * Builds an asset of action maps from JSON text, going down from maps to actions to bindings. The
 * helpers report bad data by throwing, and fromJson alone catches, so a caller gets either the
 * complete asset or an empty one. The standard asset is parsed once per engine and then shared.
 */
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/standard_bindings.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries a message for data that is valid JSON but breaks the bindings format; it derives from
// std::runtime_error so that one handler catches it along with the JSON library's own exceptions.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& arrayAt(const json& object, const char* field) {
    // at() throws when the field is missing or the value is not an object, so only the list check
    // is left to do here.
    const json& value = object.at(field);
    if (!value.is_array()) throw Refused(std::string("'") + field + "' is not a list");
    return value;
}

Key keyNamed(const json& name) {
    // get_ref throws when the value is not a string, which refuses the data just as an unknown
    // name does.
    const auto& text = name.get_ref<const std::string&>();
    if (const auto key = keyFromName(text)) return *key;
    throw Refused("unknown key '" + text + "'");
}

InputBinding compositeBinding(const json& keys) {
    return {.kind = InputBinding::Kind::KeyComposite,
            .up = keyNamed(keys.at("up")),
            .down = keyNamed(keys.at("down")),
            .left = keyNamed(keys.at("left")),
            .right = keyNamed(keys.at("right"))};
}

InputBinding mouseBinding(const json& control) {
    const auto& name = control.get_ref<const std::string&>();
    if (name == "Delta") return {.kind = InputBinding::Kind::MouseDelta};
    if (name == "Left") return {.kind = InputBinding::Kind::MouseButton, .button = MouseButton::Left};
    if (name == "Right") return {.kind = InputBinding::Kind::MouseButton, .button = MouseButton::Right};
    if (name == "Middle") return {.kind = InputBinding::Kind::MouseButton, .button = MouseButton::Middle};
    throw Refused("unknown mouse control '" + name + "'");
}

InputBinding bindingFrom(const json& binding) {
    // The first field found wins: a binding with both "key" and "mouse" is read as a key. The
    // contains() checks also matter because operator[] on a const json requires the field to
    // exist.
    if (binding.contains("key")) return {.kind = InputBinding::Kind::Key, .key = keyNamed(binding["key"])};
    if (binding.contains("mouse")) return mouseBinding(binding["mouse"]);
    if (binding.contains("composite")) return compositeBinding(binding["composite"]);
    throw Refused("a binding needs a key, a mouse control or a composite");
}

ActionType typeNamed(const json& type) {
    const auto& name = type.get_ref<const std::string&>();
    if (name == "Button") return ActionType::Button;
    if (name == "Value2D") return ActionType::Value2D;
    throw Refused("unknown action type '" + name + "'");
}

// Keys and mouse buttons go with Button, composites and mouse motion with Value2D. A Key on a
// Value2D action compares true with false and is refused; a KeyComposite there compares false with
// false and fits.
bool fits(ActionType type, InputBinding::Kind kind) {
    const bool isButton = kind == InputBinding::Kind::Key || kind == InputBinding::Kind::MouseButton;
    return isButton == (type == ActionType::Button);
}

void readAction(InputActionMap& map, const json& entry) {
    std::string name = entry.at("name").get<std::string>();
    // findAction returns the first match, so a second action of the same name could not be reached
    // by name.
    if (map.findAction(name) != nullptr) throw Refused("action '" + name + "' appears twice in '" + map.name() + "'");
    const ActionType type = typeNamed(entry.at("type"));
    std::vector<InputBinding> bindings;
    for (const json& binding : arrayAt(entry, "bindings")) {
        bindings.push_back(bindingFrom(binding));
        if (!fits(type, bindings.back().kind)) throw Refused("action '" + name + "' has a binding of the wrong type");
    }
    map.addAction(std::move(name), type, std::move(bindings));
}

void readMap(InputActionAsset& asset, const json& entry) {
    std::string name = entry.at("name").get<std::string>();
    if (asset.findActionMap(name) != nullptr) throw Refused("map '" + name + "' appears twice");
    InputActionMap& map = asset.addMap(std::move(name));
    for (const json& action : arrayAt(entry, "actions")) readAction(map, action);
}

}  // namespace

std::shared_ptr<InputActionAsset> InputActionAsset::fromJson(std::string_view text) {
    auto asset = std::make_shared<InputActionAsset>();
    try {
        const json root = json::parse(text.begin(), text.end());
        for (const json& map : arrayAt(root, "maps")) readMap(*asset, map);
    } catch (const std::exception& e) {
        Log::error(std::string("Input bindings refused: ") + e.what());
        // A new asset is returned because the first may already hold the maps read before the
        // error.
        return std::make_shared<InputActionAsset>();
    }
    return asset;
}

std::shared_ptr<InputActionAsset> InputActionAsset::standard() {
    if (!Engine::exists()) return fromJson(standardBindingsText());
    // A reference to the input system's own pointer, so the assignment below fills the cache.
    // Refused text gives an empty asset, not null, and is therefore not parsed again.
    auto& cached = Engine::current().input().standardActions_;
    if (!cached) cached = fromJson(standardBindingsText());
    return cached;
}

InputActionMap* InputActionAsset::findActionMap(std::string_view name) const {
    for (const auto& map : maps_)
        if (map->name() == name) return map.get();
    return nullptr;
}

InputActionMap& InputActionAsset::addMap(std::string name) {
    // The map lives on the heap, so the returned reference stays valid when the vector grows.
    return *maps_.emplace_back(std::make_unique<InputActionMap>(std::move(name)));
}

}  // namespace engine
