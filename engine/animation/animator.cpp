/*
 * Runs a data-driven state machine once per frame: at most one transition is taken, then the
 * clip's clock advances and the events it passed are called by name on the object's components.
 * Parameters of every kind share one flat list of floats keyed by name hash. A state index of -1
 * means no state has been entered, and the frame step does nothing until whenEnabled or play
 * enters one.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Gives currentState something lasting to return by reference while no state is entered.
const std::string kNoState;
// Parameters are first set as the game runs: room for them from the start.
constexpr std::size_t kReservedParameters = 16;
}  // namespace

Animator::Animator() { parameters_.reserve(kReservedParameters); }

std::int32_t animatorHash(std::string_view name) {
    // FNV-1a: stable across runs, so hashes can be computed once per class.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

Animator::Parameter* Animator::find(std::int32_t hash) {
    for (auto& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

// Matching is by hash alone: setting a known parameter as another kind replaces both its value and
// its kind.
void Animator::set(std::int32_t hash, float value, Kind kind) {
    if (Parameter* p = find(hash)) {
        p->value = value;
        p->kind = kind;
    } else {
        parameters_.push_back({hash, value, kind});
    }
}

// A parameter that was never set reads as 0, so an IsFalse condition on it holds.
float Animator::get(std::int32_t hash) const {
    for (const auto& p : parameters_)
        if (p.hash == hash) return p.value;
    return 0.0f;
}

const std::string& Animator::currentState() const {
    if (!controller || state_ < 0) return kNoState;
    return controller->states[static_cast<std::size_t>(state_)].name;
}

// An unknown name is logged and leaves the current state running; naming the current state
// restarts its clip from zero.
void Animator::play(std::string_view state) {
    if (!controller) return;
    const auto& states = controller->states;
    const auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == state; });
    if (it == states.end()) {
        Log::error("Animator on " + gameObject().name() + " has no state " + std::string(state));
        return;
    }
    enter(static_cast<int>(it - states.begin()));
}

void Animator::whenEnabled() {
    // The test for a negative index means that enabling again later keeps the state and time
    // already reached.
    if (controller && !controller->states.empty() && state_ < 0) enter(0);
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0f;
}

bool Animator::holds(const AnimatorController::Transition& transition) const {
    if (!transition.from.empty() && transition.from != currentState()) return false;
    // Without this, a from-any transition whose conditions stay true would restart its own target
    // every frame. A transition that names its from state may still lead back to itself.
    if (transition.to == currentState() && transition.from.empty()) return false;
    // With an empty condition list all_of is true, so such a transition is taken as soon as its
    // from state matches.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const auto& c) {
        const float v = get(animatorHash(c.parameter));
        switch (c.test) {
            case AnimatorController::Test::IsTrue:
            case AnimatorController::Test::Trigger: return v != 0.0f;
            case AnimatorController::Test::IsFalse: return v == 0.0f;
            case AnimatorController::Test::Greater: return v > c.threshold;
            case AnimatorController::Test::Less: return v < c.threshold;
        }
        return false;
    });
}

void Animator::consumeTriggers(const AnimatorController::Transition& transition) {
    for (const auto& c : transition.conditions)
        if (c.test == AnimatorController::Test::Trigger)
            if (Parameter* p = find(animatorHash(c.parameter))) p->value = 0.0f;
}

void Animator::fireEvents(float from, float to, bool includeEnd) {
    const auto& state = controller->states[static_cast<std::size_t>(state_)];
    for (const auto& event : state.events) {
        // Half-open windows: an event on a frame boundary fires in one frame only.
        const bool inside = event.time >= from && (event.time < to || (includeEnd && event.time == to));
        if (!inside) continue;
        bool handled = false;
        for (const auto& c : gameObject().components())
            if (c->isActiveAndEnabled()) handled = c->callMethod(event.method) || handled;
        if (!handled) Log::error("Animation event " + event.method + " has no receiver on " + gameObject().name());
    }
}

void Animator::afterEveryFrame() {
    if (!controller || state_ < 0) return;
    // List order is priority: the first transition that holds wins, and only its triggers are
    // consumed.
    for (const auto& transition : controller->transitions) {
        if (!holds(transition)) continue;
        consumeTriggers(transition);
        play(transition.to);
        break;
    }
    const auto& state = controller->states[static_cast<std::size_t>(state_)];
    const float before = time_;
    const float after = time_ + Time::deltaTime();
    if (state.loop && state.length > 0.0f) {
        // A wrap is split in two windows. With length 1.0, time 0.9 and a step of 0.2, this covers
        // 0.9 to 1.0, fmod leaves 0.1, and the second call covers 0 to 0.1.
        fireEvents(before, std::min(after, state.length), false);
        time_ = after >= state.length ? std::fmod(after, state.length) : after;
        if (after >= state.length) fireEvents(0.0f, time_, false);
    } else {
        // A clip that ended holds its last pose; its events fire once.
        time_ = std::min(after, state.length);
        // The last argument is true only on the frame that reaches the end, so an event placed
        // exactly at the clip's length is called then; on later frames the window is empty.
        fireEvents(before, time_, before < state.length && time_ >= state.length);
    }
}

}  // namespace engine
