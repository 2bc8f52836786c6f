/*
 * Turns a seed into a repeatable stream of key, button and mouse events fed to an input system. A
 * call to play makes one round of draws, so the caller's frame rate sets the pace: at 60 calls a
 * second, 0.02 gives about 1.2 key toggles a second. The draws share one generator, so changing
 * their order changes what a seed plays.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <random>

#include "engine/input/input_system.h"

// Random keys, buttons and mouse motion, a few events a second, as a restless player gives them.
class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : random_(seed) {}

    void play(engine::InputSystem& input) {
        if (chance(0.02)) toggle(input, kKeys[pick(std::size(kKeys))]);
        if (chance(0.005)) toggle(input, engine::Key::Escape);
        if (chance(0.01)) {
            const auto count = static_cast<std::size_t>(engine::MouseButton::Count);
            const auto button = static_cast<engine::MouseButton>(pick(count));
            input.isMouseButtonDown(button) ? input.mouseButtonUp(button) : input.mouseButtonDown(button);
        }
        if (chance(0.3)) input.mouseMotion({spread(random_), spread(random_)});
    }

private:
    static constexpr engine::Key kKeys[] = {engine::Key::W,         engine::Key::A,     engine::Key::S,
                                            engine::Key::D,         engine::Key::Space, engine::Key::LeftShift,
                                            engine::Key::LeftCtrl,  engine::Key::E,     engine::Key::Enter,
                                            engine::Key::Backquote, engine::Key::Tab,   engine::Key::Up};

    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // count must be at least 1: the upper bound is inclusive, so 0 would wrap round to the largest
    // size.
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    static void toggle(engine::InputSystem& input, engine::Key key) {
        // The input system holds the key state, so a key stays down across calls until it is drawn
        // again.
        input.isKeyDown(key) ? input.keyUp(key) : input.keyDown(key);
    }

    std::mt19937 random_;
    std::normal_distribution<float> spread{0.0f, 8.0f};
};
