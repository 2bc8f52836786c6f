// A synthetic scene that any engine can build alike: a walker on a circle
// through trigger volumes among static boxes, a pushed boat, objects that
// turn to face the walker, looping tweens and repeating routines.
//   stormysea_synthetic_bench [--without-scripted-objects]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>

#include <glm/glm.hpp>

#include "bench/frame_run.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kFrames = 3600;
constexpr float kCircleRadius = 20.0f;
constexpr float kWalkSpeed = 2.0f;
constexpr float kGravity = 9.8f;
constexpr int kTriggerCount = 30;
// At 1/60 s a frame, 3600 frames at 2 m/s cover 120 m, which is 6 rad or about 344 degrees of the
// circle. The triggers stand at 6, 18 and so on up to 354 degrees: the 29th, at 342, is entered,
// while the last begins beyond the walk's end. Changing the frames, speed, radius or trigger count
// means working this number out again.
constexpr int kExpectedEntries = 29;

// Walks the circle at a steady speed, falling under gravity between steps.
class Walker : public engine::Component {
public:
    engine::CharacterController* controller = nullptr;

protected:
    void everyPhysicsStep() override {
        const float dt = engine::Time::deltaTime();
        angle_ += kWalkSpeed / kCircleRadius * dt;
        fallSpeed_ -= kGravity * dt;
        const glm::vec3 at = transform().position();
        // The target comes from the angle, not from the last position, so an error in one step is
        // made up in the next instead of adding up.
        const glm::vec3 target{kCircleRadius * std::cos(angle_), at.y, kCircleRadius * std::sin(angle_)};
        controller->Move({target.x - at.x, fallSpeed_ * dt, target.z - at.z});
        // Cleared after the move, so that the next step still presses down a little and keeps
        // contact with the floor. Without the reset the fall speed would grow for the whole walk.
        if (controller->isGrounded()) fallSpeed_ = 0.0f;
    }

private:
    float angle_ = 0.0f;
    float fallSpeed_ = 0.0f;
};

struct Tally {
    int entries = 0;
    int exits = 0;
};

// Adds to a tally shared by all the triggers. The other collider is not looked at, so anything
// besides the walker that set off a trigger would also change the total that main checks.
class TriggerCounter : public engine::Component {
public:
    Tally* tally = nullptr;

protected:
    void onTriggerEnter(engine::Collider&) override { ++tally->entries; }
    void onTriggerExit(engine::Collider&) override { ++tally->exits; }
};

class Pusher : public engine::Component {
public:
    engine::Rigidbody* body = nullptr;

protected:
    void everyPhysicsStep() override {
        body->addForce(transform().forward() * 2.0f);
        body->addTorque({0.0f, 0.5f, 0.0f});
    }
};

class Facer : public engine::Component {
public:
    const engine::Transform* walker = nullptr;

protected:
    void everyFrame() override {
        const glm::vec3 toWalker = walker->position() - transform().position();
        const float distance = glm::length(toWalker);
        // The lower bound avoids a division by zero when both stand at the same point.
        if (distance < 50.0f && distance > 0.0f) transform().setRotation(engine::lookRotation(toWalker / distance));
    }
};

class Repeater : public engine::Component {
public:
    float period = 0.1f;
    int count = 0;

protected:
    void beforeFirstFrame() override { startRoutine(repeat()); }

private:
    // Has no end of its own: the wait hands control back to the engine on each round, and period
    // is read afresh every time.
    engine::Routine repeat() {
        for (;;) {
            co_await engine::waitForSeconds(period);
            ++count;
        }
    }
};

// Takes the box's full size, not its half extents, and returns the collider so that the caller can
// go on to set it up.
engine::BoxCollider& addBox(engine::Engine& engine, const char* name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& object = engine.createObject(name);
    object.transform().setPosition(at);
    auto& box = object.addComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

float uniform(std::mt19937& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

void addStaticBoxes(engine::Engine& engine, std::mt19937& random) {
    for (int i = 0; i < 60; ++i) {
        float distance = 0.0f;
        // Drawn again while it falls within 14 to 26 m, to keep the walker's path clear. A box
        // reaches at most 3 m along x and z, about 4.24 m to a corner, so one at 14 m ends by
        // 18.24 m and one at 26 m starts at 21.76 m, both clear of the 20 m circle.
        do distance = uniform(random, 6.0f, 150.0f);
        while (distance >= 14.0f && distance <= 26.0f);
        const float angle = uniform(random, 0.0f, 2.0f * std::numbers::pi_v<float>);
        // Braces evaluate the draws from left to right; in a call with parentheses the order would
        // be up to the compiler, and the layout with it.
        const glm::vec3 half{uniform(random, 0.5f, 3.0f), uniform(random, 0.5f, 3.0f), uniform(random, 0.5f, 3.0f)};
        addBox(engine, "Box", {distance * std::cos(angle), half.y, distance * std::sin(angle)}, half * 2.0f);
    }
}

void addTriggers(engine::Engine& engine, Tally& tally) {
    for (int i = 0; i < kTriggerCount; ++i) {
        // The half step puts the first trigger at 6 degrees, about 2.1 m along the circle, so the
        // walker starts outside it and its entry is counted.
        const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * std::numbers::pi_v<float> / kTriggerCount;
        auto& box = addBox(engine, "Trigger", {kCircleRadius * std::cos(angle), 1.5f, kCircleRadius * std::sin(angle)},
                           glm::vec3(3.0f));
        box.isTrigger = true;
        box.gameObject().addComponent<TriggerCounter>().tally = &tally;
    }
}

engine::GameObject& addWalker(engine::Engine& engine) {
    engine::GameObject& object = engine.createObject("Walker");
    object.transform().setPosition({kCircleRadius, 0.62f, 0.0f});
    auto& controller = object.addComponent<engine::CharacterController>();
    controller.radius = 0.3f;
    controller.height = 1.2f;
    object.addComponent<Walker>().controller = &controller;
    return object;
}

void addBoat(engine::Engine& engine) {
    auto& hull = addBox(engine, "Boat", {0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 2.0f});
    auto& body = hull.gameObject().addComponent<engine::Rigidbody>();
    body.mass = 5.0f;
    body.useGravity = false;
    body.drag = 0.5f;
    body.angularDrag = 1.0f;
    hull.gameObject().addComponent<Pusher>().body = &body;
}

void addFacers(engine::Engine& engine, std::mt19937& random, const engine::Transform& walker) {
    for (int i = 0; i < 250; ++i) {
        engine::GameObject& object = engine.createObject("Facer");
        object.transform().setPosition({uniform(random, -80.0f, 80.0f), 1.0f, uniform(random, -80.0f, 80.0f)});
        object.addComponent<Facer>().walker = &walker;
    }
}

void addTweens(engine::Engine& engine) {
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& object = engine.createObject("Tweened");
        const glm::vec3 at{-30.0f + 3.0f * static_cast<float>(i), 2.0f, -40.0f};
        object.transform().setPosition(at);
        engine::TweenRef tween = engine::tween::move(object.transform(), at + glm::vec3(0.0f, 1.0f, 0.0f),
                                                     0.5f + 0.05f * static_cast<float>(i));
        tween->setEase(engine::Ease::Linear);
        // The tween holds this callback, so a strong reference here would make it own itself and
        // never be freed.
        tween->onComplete([loop = std::weak_ptr<engine::Tween>(tween)] {
            if (auto again = loop.lock()) again->restart();
        });
    }
}

void addRepeaters(engine::Engine& engine) {
    engine::GameObject& object = engine.createObject("Routines");
    for (int i = 0; i < 10; ++i) object.addComponent<Repeater>().period = 0.05f + 0.03f * static_cast<float>(i);
}

}  // namespace

int main(int argc, char** argv) {
    const bool withScripted = !(argc > 1 && std::strcmp(argv[1], "--without-scripted-objects") == 0);
    engine::Engine engine;
    // The fixed seed repeats the layout from run to run. The boxes draw before the facers, so
    // leaving the facers out does not move the boxes.
    std::mt19937 random(20270101);
    addBox(engine, "Floor", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
    addStaticBoxes(engine, random);
    Tally tally;
    addTriggers(engine, tally);
    const engine::GameObject& walker = addWalker(engine);
    addBoat(engine);
    if (withScripted) addFacers(engine, random, walker.transform());
    addTweens(engine);
    addRepeaters(engine);

    // First frames (the routines start) and the first physics step (every
    // collider is placed) are the scene's start, not its frames.
    engine.stepFrames(2);
    const bench::FrameFigures figures = bench::runFrames(engine, kFrames, [](int) { return true; });
    bench::print(withScripted ? "synthetic scene" : "synthetic scene without scripted objects", figures);

    const glm::vec3 end = walker.transform().position();
    const float off = std::abs(std::hypot(end.x, end.z) - kCircleRadius);
    std::printf("walker %.3f m off its circle, %d trigger entries, %d exits\n", off, tally.entries, tally.exits);
    // Entries alone are checked: the walk ends inside the 29th trigger, so the exits should lag by
    // one.
    if (off > 0.05f || tally.entries != kExpectedEntries) {
        std::printf("FAILED: expected the walker on its circle with %d entries\n", kExpectedEntries);
        return 1;
    }
    return 0;
}
