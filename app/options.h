#pragma once

#include <optional>
#include <string>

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
};

// Returns an error message, or nothing when the arguments are good.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options);
