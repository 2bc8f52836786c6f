// The cost of the sound at the level's busiest moment: the rain, the sea and
// the wind, the level's music, footsteps, paddling, and the monster swimming
// and roaring, all at once. The mix runs on the sound device's thread; its
// time per second of sound is the share of one core it takes.
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "core/monster_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/save/save_store.h"
#include "engine/scene/game_object.h"
#include "player/player_movement.h"
#include "player/rubber_boat_controller.h"
#include "scenes/scenes.h"

namespace {

constexpr int kDeviceFrames = 1024;

class BusyLevel {
public:
    BusyLevel() {
        engine::SaveStore::setStandardDirectory(std::filesystem::temp_directory_path() / "stormysea-bench");
        scenes::registerGame(engine_);
        engine_.audio().setOutput(mixer_.get(), true);
        engine_.start("Game");
        engine_.runFor(5.0);  // the music and the ambience have faded in
        MonsterManager& monster = *MonsterManager::instance;
        monster.AudioSource_Monster_Swimming_Loop->setVolume(0.5f);
        monster.AudioSource_Monster_Swimming_Loop->play();
        strike();
    }
    ~BusyLevel() { engine_.audio().setOutput(nullptr); }

    // The one-shots of a moment: a step, an oar stroke with its splash, a roar.
    void strike() {
        PlayerMovement& player = *PlayerMovement::instance;
        player.AudioSource_Footsteps->playOneShot(player.footstepsSoundsLeft_Gravel.front());
        RubberBoatController& boat = *RubberBoatController::instance;
        auto* oar = boat.gameObject().getComponent<engine::AudioSource>();
        oar->playOneShot(boat.Audio_RowingWaterSplash);
        oar->playOneShot(boat.Audio_RowingFoley);
        MonsterManager& monster = *MonsterManager::instance;
        monster.AudioSource_Monster_Far_Roar_EndArea->playOneShot(monster.Audio_Monster_Roar1);
        engine_.stepFrame();
    }

    engine::Engine& engine() { return engine_; }
    void render(float* out, int frames) { mixer_->render(out, frames); }

private:
    engine::Engine engine_;
    std::unique_ptr<engine::Mixer> mixer_ = std::make_unique<engine::Mixer>();
};

void BM_MixBusiestMoment(benchmark::State& state) {
    BusyLevel level;
    std::vector<float> out(2 * kDeviceFrames);
    const int blocksPerSecond = engine::synth::kSampleRate / kDeviceFrames;
    const double secondsPerIteration =
        static_cast<double>(blocksPerSecond * kDeviceFrames) / engine::synth::kSampleRate;
    for (auto _ : state) {
        state.PauseTiming();
        level.strike();
        state.ResumeTiming();
        for (int block = 0; block < blocksPerSecond; ++block) level.render(out.data(), kDeviceFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // The time taken per second of sound mixed: the share of one core.
    state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * secondsPerIteration,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBusiestMoment)->Unit(benchmark::kMillisecond);

// The game's side: a frame that posts the sound's changes allocates nothing.
void BM_LevelFrameWithSound(benchmark::State& state) {
    BusyLevel level;
    std::vector<float> out(2 * kDeviceFrames);
    const long before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        level.engine().stepFrame();
        level.render(out.data(), 800);  // a frame's worth, so the commands never pile up
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_LevelFrameWithSound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
