#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/keys.h"

// A key pressed at the start of a frame (counted from 1) and let go at the next.
struct KeyPress {
    engine::Key key;
    int frame;
};

// What the command line asks for.
struct Options {
    bool headless = false;
    bool help = false;
    bool mute = false;
    std::string scene = "StartScreen";
    std::optional<int> frames;  // else 600 headless, and until the window closes otherwise
    unsigned seed = 1;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool touch = false;
    std::string screenshot;
    std::string map;  // a top-down map of the scene is written here instead of running it
    bool benchmark = false;
    std::vector<KeyPress> presses;
};

// Returns an error message, or nothing when the arguments are good.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options);
