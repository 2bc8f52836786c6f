/*
 * Sets up the engine, opens the window, starts the sound and the scene, and then runs the frame
 * loop. Each pass queues the key presses, runs a frame, takes the screenshot if it is the last,
 * presents the picture, records the time for a benchmark and waits for the target rate. The loop
 * ends when the window closes or the requested frames have run.
 */
#include "app/windowed_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>
#include <vector>

#include <malloc.h>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/png.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/game_window.h"
#include "engine/platform/real_time_clock.h"
#include "engine/platform/synthetic_events.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/services/services.h"
#include "scenes/scenes.h"

namespace {

constexpr int kBadArguments = 2;
// Also returned when the screenshot could not be written.
constexpr int kNoWindow = 1;

// glibc gives freed memory back to the system as soon as it can, and takes
// it again the next frame: a slow mode of several milliseconds a frame.
void keepFreedMemory() {
    // Free memory at the top of the heap goes back to the system only once it exceeds 512 MiB.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
}

// Into the window's queue, so that the presses reach the game as a person's would.
void pressKeys(const engine::Window& window, const std::vector<KeyPress>& presses, int frame) {
    // The whole list is looked through, so presses may come in any order and share a frame. With
    // --frames 90 the release of Escape@90 is not sent, because it belongs to frame 91.
    for (const KeyPress& press : presses) {
        if (press.frame == frame) engine::synthetic::key(window, press.key, true);
        if (press.frame + 1 == frame) engine::synthetic::key(window, press.key, false);
    }
}

// Frame times of a benchmark run, in milliseconds.
class FrameTimes {
public:
    // Reserving up front keeps the vector from growing, and so allocating, amid the measured
    // frames. Without a frame count the caller passes 0 and it grows as needed.
    explicit FrameTimes(int expected) { times_.reserve(static_cast<std::size_t>(std::max(expected, 0))); }
    void add(double milliseconds) { times_.push_back(milliseconds); }
    void print(double seconds, const engine::FrameStats& last) {
        if (times_.empty()) return;
        // Sorts in place, which loses the order of the frames, so this belongs after the last add.
        std::sort(times_.begin(), times_.end());
        const auto at = [&](double share) {
            // The position is rounded down, without interpolation: of 100 times, the median is
            // index 49 (from 49.5) and the 99th percentile index 98 (from 98.01).
            return times_[static_cast<std::size_t>(share * static_cast<double>(times_.size() - 1))];
        };
        std::printf("benchmark: %zu frames, frame time median %.2f ms, 99th percentile %.2f ms, %.1f frames a second\n",
                    times_.size(), at(0.5), at(0.99), static_cast<double>(times_.size()) / seconds);
        std::printf("benchmark: last frame %d triangles in %d draw calls, world drawn at %dx%d, %d rain streaks\n",
                    last.triangles, last.drawCalls, last.worldSize.x, last.worldSize.y, last.rainStreaks);
    }

private:
    std::vector<double> times_;
};

// Waits out the rest of the frame so as to run no faster than the target rate.
class FramePacer {
public:
    void wait(int targetFrameRate) {
        const auto now = std::chrono::steady_clock::now();
        // No limit. The deadline still follows the clock, so that a rate set later does not start
        // from an old one.
        if (targetFrameRate <= 0) {
            next_ = now;
            return;
        }
        const auto period = std::chrono::nanoseconds(1'000'000'000 / targetFrameRate);
        // The deadline moves on from the previous deadline, not from now, so a frame that ends
        // slightly late is made up for by a shorter wait. At 60 frames a second the step is
        // 16,666,666 ns.
        next_ += period;
        // Far behind (a stall): start counting again from now.
        if (next_ < now - period) next_ = now;
        std::this_thread::sleep_until(next_);
    }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

void setUp(engine::Engine& engine, const Options& options) {
    engine.random().seed(options.seed);
    engine.device().readSystem();
    // Set after readSystem, so that the --touch option has the last word.
    engine.device().isMobilePlatform = options.touch;
    engine.services().links.runOpener = true;
    scenes::registerGame(engine);
}

}  // namespace

int runWindowed(const Options& options) {
    keepFreedMemory();
    engine::Engine engine;
    setUp(engine, options);
    if (!engine.scenes().contains(options.scene)) {
        std::fprintf(stderr, "stormysea: no scene named '%s'\n", options.scene.c_str());
        return kBadArguments;
    }
    // Declared after the engine it refers to, so it is destroyed first; the sound, declared later
    // still, goes before both.
    std::unique_ptr<engine::GameWindow> window;
    try {
        window = std::make_unique<engine::GameWindow>(
            engine,
            engine::Window::Options{"Stormy Sea", options.windowWidth, options.windowHeight, options.fullscreen});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stormysea: %s\n", e.what());
        return kNoWindow;
    }
    // Before the first scene, so that its sounds are heard from its first frame.
    const std::unique_ptr<engine::AudioOutput> sound = engine::startAudioOutput(engine, options.mute);
    engine.start(options.scene);

    FrameTimes times(options.benchmark && options.frames ? *options.frames : 0);
    // Created after the scene has started, to keep the loading out of the measured run.
    engine::RealTimeClock clock;
    FramePacer pacer;
    int frames = 0;
    bool screenshotFailed = false;
    while (!options.frames || frames < *options.frames) {
        const std::int64_t started = clock.elapsedNanoseconds();
        if (window->takeResumed()) clock.resume();
        pressKeys(window->window(), options.presses, frames + 1);
        const engine::GameWindow::Frame frame = window->frame(clock.nextDelta());
        if (frame == engine::GameWindow::Frame::Closed) break;
        if (frame == engine::GameWindow::Frame::Minimised) {
            // A minimised pass is not counted in frames. The sleep holds the loop to about 20
            // passes a second instead of a busy spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            clock.resume();
            continue;
        }
        ++frames;
        const bool last = options.frames && frames == *options.frames;
        // The pixels are read before present, since OpenGL leaves the back buffer undefined after
        // a swap.
        if (last && !options.screenshot.empty()) {
            const glm::ivec2 size = window->drawableSize();
            screenshotFailed = !engine::writePng(options.screenshot, size.x, size.y, window->readPixels());
        }
        window->present();
        // The time is taken before the pacer's wait, so the frame times leave that wait out, while
        // the frames a second, worked out from the whole run, include it.
        if (options.benchmark) {
            window->finishDrawing();
            times.add(static_cast<double>(clock.elapsedNanoseconds() - started) / 1e6);
        }
        pacer.wait(engine.targetFrameRate());
    }
    if (options.benchmark)
        times.print(static_cast<double>(clock.elapsedNanoseconds()) / 1e9, window->renderer().stats());
    return screenshotFailed ? kNoWindow : 0;
}
