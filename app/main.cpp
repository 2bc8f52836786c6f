#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/headless_report.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "scenes/scenes.h"

namespace {

constexpr int kBadArguments = 2;

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "StartScreen";
    int frames = 600;
    unsigned seed = 1;
};

void printUsage(std::FILE* out) {
    std::fputs(
        "Stormy Sea\n"
        "\n"
        "usage: stormysea --headless [--scene NAME] [--frames N] [--seed N]\n"
        "\n"
        "  --headless     run without a window, at a fixed 1/60 s frame time,\n"
        "                 and print the log to standard output\n"
        "  --scene NAME   start from this scene instead of the first one (StartScreen)\n"
        "  --frames N     run N frames, then quit (default 600, that is 10 s)\n"
        "  --seed N       seed of the random numbers (default 1)\n"
        "  --help         show this text\n"
        "\n"
        "The windowed game is not built yet: the program runs headless only.\n",
        out);
}

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns an error message, or nothing when the arguments are good.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--scene" || arg == "--frames" || arg == "--seed") {
            if (!hasValue) return std::string(arg) + " needs a value";
            const std::string_view value = argv[++i];
            if (arg == "--scene") {
                options.scene = value;
            } else if (arg == "--frames") {
                const auto frames = parseNumber<int>(value);
                if (!frames || *frames < 0) return "--frames takes a whole number of frames, not '" + std::string(value) + "'";
                options.frames = *frames;
            } else {
                const auto seed = parseNumber<unsigned>(value);
                if (!seed) return "--seed takes a whole number, not '" + std::string(value) + "'";
                options.seed = *seed;
            }
        } else {
            return "unknown argument '" + std::string(arg) + "'";
        }
    }
    return std::nullopt;
}

void printEntry(const engine::Engine& engine, const engine::LogEntry& entry) {
    const double seconds = engine::secondsFromTicks(engine.realTicks());
    std::printf("[%7.3f s, frame %5d] %s%s%s%s\n", seconds, engine.frameCount(),
                entry.level == engine::LogLevel::Error ? "error: " : "", entry.text.c_str(),
                entry.context.empty() ? "" : " @ ", entry.context.c_str());
}

int runHeadless(const Options& options) {
    engine::Engine engine;
    engine.random().seed(options.seed);
    engine.device().readSystem();
    engine.services().links.runOpener = true;
    scenes::registerGame(engine);
    if (!engine.scenes().contains(options.scene)) {
        std::fprintf(stderr, "stormysea: no scene named '%s'\n", options.scene.c_str());
        return kBadArguments;
    }
    engine::Log::addSink([&engine](const engine::LogEntry& entry) { printEntry(engine, entry); });
    engine.start(options.scene);
    engine.persistentScene().createObject("HeadlessReport").addComponent<HeadlessReport>();
    engine.stepFrames(options.frames);
    engine::Log::clearSinks();
    return 0;
}

// Output that could not be written (a full disk, say) fails the run, so
// that whoever reads it knows it is incomplete.
int statusAfterFlushingOutput(int status) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
    std::fputs("stormysea: the output could not be written\n", stderr);
    return status == 0 ? 1 : status;
}

int run(int argc, char** argv) {
    Options options;
    if (const auto error = parseArguments(argc, argv, options)) {
        std::fprintf(stderr, "stormysea: %s\n\n", error->c_str());
        printUsage(stderr);
        return kBadArguments;
    }
    if (options.help) {
        printUsage(stdout);
        return 0;
    }
    if (!options.headless) std::puts("Stormy Sea: no window yet, running headless.");
    return runHeadless(options);
}

}  // namespace

int main(int argc, char** argv) { return statusAfterFlushingOutput(run(argc, argv)); }
