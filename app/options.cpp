/*
 * Turns the arguments into Options and stops at the first problem with a message for the user.
 * Plain flags are set in the loop of parseArguments, while options with a value hand the next
 * argument to parseValue. Rules about combinations are checked after the loop, so the order of the
 * arguments does not matter. After an error the options may be partly filled.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts the text only when all of it is a number in range. "12x" stops at the x and is refused,
// as are an empty text, a leading space or plus sign, and "-1" for an unsigned type.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

constexpr int kSmallestWindow = 160;
constexpr int kLargestWindow = 16384;

// "1280x720"
bool parseWindowSize(std::string_view text, Options& options) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which parseNumber
    // refuses.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = parseNumber<int>(text.substr(0, x));
    const auto height = parseNumber<int>(text.substr(x + 1));
    const auto fits = [](std::optional<int> n) { return n && *n >= kSmallestWindow && *n <= kLargestWindow; };
    // Both sides are checked before either is stored, so a refused size leaves the options as they
    // were.
    if (!fits(width) || !fits(height)) return false;
    options.windowWidth = *width;
    options.windowHeight = *height;
    return true;
}

// "Escape@90"
std::optional<KeyPress> parseKeyPress(std::string_view text) {
    const auto at = text.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    const auto key = engine::keyFromName(text.substr(0, at));
    const auto frame = parseNumber<int>(text.substr(at + 1));
    // The windowed loop numbers its frames from 1, so a press at frame 0 would never come.
    if (!key || !frame || *frame < 1) return std::nullopt;
    return KeyPress{*key, *frame};
}

// Returns nothing when the value is good. The last branch takes whatever name is left, which is
// --screenshot, so a new option needs a branch before it as well as its name in the list in
// parseArguments.
std::optional<std::string> parseValue(std::string_view arg, std::string_view value, Options& options) {
    if (arg == "--scene") {
        options.scene = value;
    } else if (arg == "--frames") {
        const auto frames = parseNumber<int>(value);
        if (!frames || *frames < 0) return "--frames takes a whole number of frames, not '" + std::string(value) + "'";
        options.frames = *frames;
    } else if (arg == "--seed") {
        const auto seed = parseNumber<unsigned>(value);
        if (!seed) return "--seed takes a whole number, not '" + std::string(value) + "'";
        options.seed = *seed;
    } else if (arg == "--window") {
        if (!parseWindowSize(value, options))
            return "--window takes a size like 1280x720, each side " + std::to_string(kSmallestWindow) + " to " +
                   std::to_string(kLargestWindow) + ", not '" + std::string(value) + "'";
    } else if (arg == "--press") {
        const auto press = parseKeyPress(value);
        if (!press) return "--press takes a key and a frame like Escape@90, not '" + std::string(value) + "'";
        // Presses add up, while for the other options a repeat replaces the earlier value.
        options.presses.push_back(*press);
    } else if (arg == "--map") {
        if (value.empty()) return std::string("--map needs a file name");
        options.map = value;
    } else {
        if (value.empty()) return std::string("--screenshot needs a file name");
        options.screenshot = value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> parseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after --help, so a bad argument later in the line still gives an
            // error instead of the help.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--touch") {
            options.touch = true;
        } else if (arg == "--benchmark") {
            options.benchmark = true;
        } else if (arg == "--scene" || arg == "--frames" || arg == "--seed" || arg == "--window" ||
                   arg == "--screenshot" || arg == "--map" || arg == "--press") {
            if (i + 1 >= argc) return std::string(arg) + " needs a value";
            // The increment steps over the value, so the loop does not read it as an option. In
            // "--frames -5" the -5 gets to parseValue and is refused there as a negative count.
            if (auto error = parseValue(arg, argv[++i], options)) return error;
        } else {
            return "unknown argument '" + std::string(arg) + "'";
        }
    }
    if (options.headless && (options.benchmark || !options.screenshot.empty() || options.touch || options.fullscreen ||
                             !options.presses.empty()))
        return std::string(
            "--benchmark, --screenshot, --touch, --fullscreen and --press need the window: leave out --headless");
    if (!options.screenshot.empty() && !options.frames)
        return std::string("--screenshot needs --frames, to know which frame is the last");
    return std::nullopt;
}
