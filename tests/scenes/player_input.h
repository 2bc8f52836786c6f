#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"

// A player at the keyboard and mouse of a running engine: he presses keys,
// moves the mouse and clicks the interface, and steers only by what he sees
// (positions of the level's objects, found by name). Every step that cannot
// be done within its time throws, naming what failed.
class PlayerAtTheKeys {
public:
    struct StepFailed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit PlayerAtTheKeys(engine::Engine& engine) : engine_(engine) {}

    engine::GameObject& object(const std::string& name) const {
        engine::GameObject* found = engine_.activeScene().find(name);
        if (found == nullptr) throw StepFailed("no object named " + name);
        return *found;
    }
    bool shown(const std::string& name) const { return engine_.activeScene().find(name) != nullptr; }
    glm::vec3 at(const std::string& name) const { return object(name).transform().position(); }
    glm::vec3 feet() const { return PlayerManager::instance->transform().position(); }
    glm::vec3 eyes() const { return MouseLook::instance->VirtualCamera->transform().position(); }
    RubberBoatController& boat() const { return *RubberBoatController::instance; }
    bool paddling() const { return boat().GetIsControllingRubberBoat(); }

    // Runs frames until `done` holds, for at most `seconds` of game time.
    template <class Done>
    void waitUntil(Done done, double seconds, const std::string& what) {
        for (int frame = 0; frame < framesIn(seconds); ++frame) {
            if (done()) return;
            engine_.stepFrame();
        }
        if (!done()) throw StepFailed(what);
    }
    void wait(double seconds) { engine_.runFor(seconds); }

    void tap(engine::Key key) {
        engine_.input().keyDown(key);
        engine_.stepFrame();
        engine_.input().keyUp(key);
        engine_.stepFrame();
    }
    // Clicks the button's centre as soon as it takes the click (a screen
    // still fading in lets none through).
    void click(const std::string& button) {
        waitUntil(
            [&] {
                if (!shown(button)) return false;
                const engine::ScreenRect rect = object(button).getComponent<engine::Image>()->rect;
                return engine_.interface().click((rect.min + rect.max) * 0.5f);
            },
            10.0, button + " took no click");
        engine_.stepFrame();
    }

    // Walks with the mouse and W to within `reach` metres of a point, on level ground.
    void walkTo(glm::vec3 target, float reach, const std::string& what) {
        releaseAll();
        for (int frame = 0; frame < framesIn(60.0); ++frame) {
            const glm::vec3 offset = flat(target - feet());
            if (glm::length(offset) <= reach) return releaseAll();
            const float error = signedAngle(flat(MouseLook::instance->transform().forward()), offset);
            engine_.input().mouseMotion({pixelsFor(error), 0.0f});
            hold(engine::Key::W, std::abs(error) < 30.0f);
            engine_.stepFrame();
        }
        releaseAll();
        throw StepFailed("could not walk to " + what + ", stopped at " + describe(feet()));
    }
    void walkTo(const std::string& name, float reach = 0.3f) { walkTo(at(name), reach, name); }

    // Turns the head until the crosshair rests on `point` and the
    // interaction ray finds something there, then presses E.
    void use(glm::vec3 point, const std::string& what) {
        releaseAll();
        for (int frame = 0; frame < framesIn(5.0); ++frame) {
            const glm::vec3 toPoint = point - eyes();
            const glm::vec3 look = MouseLook::instance->VirtualCamera->transform().forward();
            const float yawError = signedAngle(flat(look), flat(toPoint));
            const float pitchError = glm::degrees(std::atan2(-toPoint.y, glm::length(flat(toPoint)))) -
                                     glm::degrees(std::asin(glm::clamp(-look.y, -1.0f, 1.0f)));
            if (std::abs(yawError) < 2.0f && std::abs(pitchError) < 2.0f &&
                SimpleInteractManager::instance->GetRaycastedInteractiveItem() != nullptr) {
                tap(engine::Key::E);
                return;
            }
            // Mouse up looks up.
            engine_.input().mouseMotion({pixelsFor(yawError), -pixelsFor(pitchError)});
            engine_.stepFrame();
        }
        const engine::GameObject* seen = SimpleInteractManager::instance->CurrentRaycastedObject.get();
        throw StepFailed("the crosshair found nothing to use at " + what + " from " + describe(eyes()) +
                         ", looking at " + (seen != nullptr ? seen->name() : std::string("nothing")));
    }
    void use(const std::string& name) { use(at(name), name); }

    // Paddles with W, A and D until `arrived` holds, heading for `target`.
    template <class Arrived>
    void paddleTowards(glm::vec3 target, Arrived arrived, double seconds, const std::string& what) {
        releaseAll();
        for (int frame = 0; frame < framesIn(seconds); ++frame) {
            if (arrived()) return releaseAll();
            const glm::vec3 offset = flat(target - boat().transform().position());
            const float error = signedAngle(flat(boat().transform().forward()), offset);
            // Back-paddling brakes for a sharp turn.
            const float speed = glm::length(boat().gameObject().getComponent<engine::Rigidbody>()->velocity());
            hold(engine::Key::D, error > 4.0f);
            hold(engine::Key::A, error < -4.0f);
            hold(engine::Key::W, std::abs(error) < 40.0f);
            hold(engine::Key::S, std::abs(error) >= 40.0f && speed > 1.0f);
            engine_.stepFrame();
        }
        releaseAll();
        throw StepFailed("could not paddle to " + what + ", stopped at " + describe(boat().transform().position()));
    }
    void paddleTo(const std::string& name, float reach = 3.0f) {
        const glm::vec3 target = at(name);
        paddleTowards(
            target, [&] { return glm::length(flat(target - boat().transform().position())) <= reach; }, 90.0, name);
    }

    void releaseAll() {
        for (engine::Key key : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D}) hold(key, false);
        engine_.input().mouseMotion({0.0f, 0.0f});
    }

    static glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
    static std::string describe(glm::vec3 p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    }

private:
    // The look turns half a degree for each pixel of mouse motion.
    static constexpr float kLookPerPixel = 0.5f;

    int framesIn(double seconds) const { return static_cast<int>(seconds * 60.0); }

    void hold(engine::Key key, bool down) {
        if (down == engine_.input().isKeyDown(key)) return;
        if (down)
            engine_.input().keyDown(key);
        else
            engine_.input().keyUp(key);
    }

    // Degrees from `from` to `to` about the vertical, positive to the right.
    static float signedAngle(glm::vec3 from, glm::vec3 to) {
        const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
        float d = glm::degrees(b - a);
        while (d > 180.0f) d -= 360.0f;
        while (d < -180.0f) d += 360.0f;
        return d;
    }

    // Part of the error each frame, so that the look settles without overshooting.
    static float pixelsFor(float errorDegrees) {
        return glm::clamp(0.5f * errorDegrees / kLookPerPixel, -80.0f, 80.0f);
    }

    engine::Engine& engine_;
};
