/*
 * Parses the command line, then prints the usage, writes a map, runs headless or plays in a
 * window, and gives back an exit status. The arguments are read in full before an engine exists,
 * so a bad one starts nothing. Whatever path was taken, its status passes through the final flush
 * of standard output, which can turn a success into a failure.
 */
#include <cstdio>
#include <string>

#include "app/headless_report.h"
#include "app/options.h"
#include "app/windowed_run.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "scenes/level_map.h"
#include "scenes/scenes.h"

namespace {

// Also the status for a scene name the engine does not know.
constexpr int kBadArguments = 2;
constexpr int kHeadlessFrames = 600;

// Goes to standard output when asked for with --help, and to standard error after a bad argument,
// so that it does not mix with redirected output.
void printUsage(std::FILE* out) {
    std::fputs(
        "Stormy Sea\n"
        "\n"
        "usage: stormysea [--scene NAME] [--frames N] [--seed N] [--mute] [--window WxH]\n"
        "                 [--fullscreen] [--touch] [--screenshot FILE] [--press KEY@N]\n"
        "                 [--benchmark]\n"
        "       stormysea --headless [--scene NAME] [--frames N] [--seed N]\n"
        "\n"
        "  --scene NAME       start from this scene instead of the first one (StartScreen)\n"
        "  --frames N         run N frames, then quit (headless: default 600, that is 10 s;\n"
        "                     in the window: until it is closed)\n"
        "  --seed N           seed of the random numbers (default 1)\n"
        "  --mute             play without sound (a headless run is always silent)\n"
        "  --window WxH       the window's size in pixels (default 1280x720)\n"
        "  --fullscreen       start in full screen (F11 or Alt+Enter toggles it)\n"
        "  --touch            play as on a phone: on-screen controls, fingers and the\n"
        "                     mouse as one finger\n"
        "  --screenshot FILE  write the last frame as a PNG file (needs --frames)\n"
        "  --press KEY@N      press a key (W, Space, Escape, ...) at frame N, through the\n"
        "                     window's events, and let it go at the next; may be repeated\n"
        "  --map FILE         write a top-down map of the scene as a PNG file and quit\n"
        "  --benchmark        print the frame time's median and 99th percentile and\n"
        "                     the frames a second at the end\n"
        "  --headless         run without a window, at a fixed 1/60 s frame time,\n"
        "                     and print the log to standard output\n"
        "  --help             show this text\n",
        out);
}

// The time and frame number are read from the engine at the moment of printing, not from the
// entry, so the engine must still be alive.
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
    // Checked before the sink is added and the engine started, so a mistyped name gives only this
    // message.
    if (!engine.scenes().contains(options.scene)) {
        std::fprintf(stderr, "stormysea: no scene named '%s'\n", options.scene.c_str());
        return kBadArguments;
    }
    // Added before the start so that the lines logged during start-up are printed too.
    engine::Log::addSink([&engine](const engine::LogEntry& entry) { printEntry(engine, entry); });
    engine.start(options.scene);
    engine.persistentScene().createObject("HeadlessReport").addComponent<HeadlessReport>();
    // The default applies only when --frames was not given: --frames 0 stays 0.
    engine.stepFrames(options.frames.value_or(kHeadlessFrames));
    // The sink holds a reference to the local engine, so it has to go before the engine is
    // destroyed at the return.
    engine::Log::clearSinks();
    return 0;
}

// Output that could not be written (a full disk, say) fails the run, so
// that whoever reads it knows it is incomplete.
int statusAfterFlushingOutput(int status) {
    // The flush reports a failure of what is still buffered; ferror also catches one from an
    // earlier write, whose flag stays set.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
    std::fputs("stormysea: the output could not be written\n", stderr);
    // An earlier failure keeps its own status: 2 stays 2, and only 0 becomes 1.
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
    // A map request comes before the choice of run, so with --map the --headless flag has no
    // effect.
    if (!options.map.empty()) return scenes::writeMap(options.scene, options.map);
    return options.headless ? runHeadless(options) : runWindowed(options);
}

}  // namespace

int main(int argc, char** argv) { return statusAfterFlushingOutput(run(argc, argv)); }
