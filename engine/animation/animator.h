#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// A parameter's name as the animation system hashes it; compute it once.
std::int32_t animatorHash(std::string_view name);

// The clips and transitions of a state machine: scene data.
struct AnimatorController {
    struct Event {
        float time = 0.0f;   // seconds into the clip
        std::string method;  // called on the components of the animated object
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds
        bool loop = false;
        std::vector<Event> events;
    };
    enum class Test { IsTrue, IsFalse, Greater, Less, Trigger };
    struct Condition {
        std::string parameter;
        Test test = Test::IsTrue;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;  // all must hold
    };

    std::vector<State> states;  // the first is the entry state
    std::vector<Transition> transitions;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// Plays a state machine on its object: parameters by name or hash, one state
// at a time, and the clips' events as calls of the object's methods by name.
class Animator : public Component {
public:
    Animator();

    AnimatorControllerRef controller;

    void setBool(std::string_view name, bool value) { set(animatorHash(name), value ? 1.0f : 0.0f, Kind::Bool); }
    void setBool(std::int32_t hash, bool value) { set(hash, value ? 1.0f : 0.0f, Kind::Bool); }
    bool getBool(std::string_view name) const { return get(animatorHash(name)) != 0.0f; }
    bool getBool(std::int32_t hash) const { return get(hash) != 0.0f; }
    void setFloat(std::string_view name, float value) { set(animatorHash(name), value, Kind::Float); }
    void setFloat(std::int32_t hash, float value) { set(hash, value, Kind::Float); }
    float getFloat(std::string_view name) const { return get(animatorHash(name)); }
    float getFloat(std::int32_t hash) const { return get(hash); }
    // A trigger stays set until a transition consumes it.
    void setTrigger(std::string_view name) { set(animatorHash(name), 1.0f, Kind::Trigger); }
    void setTrigger(std::int32_t hash) { set(hash, 1.0f, Kind::Trigger); }
    void resetTrigger(std::string_view name) { set(animatorHash(name), 0.0f, Kind::Trigger); }
    bool isTriggerSet(std::string_view name) const { return get(animatorHash(name)) != 0.0f; }

    const std::string& currentState() const;
    float stateTime() const { return time_; }
    void play(std::string_view state);

protected:
    void whenEnabled() override;
    void afterEveryFrame() override;

private:
    enum class Kind { Bool, Float, Trigger };
    struct Parameter {
        std::int32_t hash;
        float value;
        Kind kind;
    };

    void set(std::int32_t hash, float value, Kind kind);
    float get(std::int32_t hash) const;
    Parameter* find(std::int32_t hash);
    bool holds(const AnimatorController::Transition& transition) const;
    void consumeTriggers(const AnimatorController::Transition& transition);
    void enter(int state);
    void fireEvents(float from, float to, bool includeEnd);

    std::vector<Parameter> parameters_;
    int state_ = -1;
    float time_ = 0.0f;
};

}  // namespace engine
