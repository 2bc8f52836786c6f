/*
 * Checks the sound service on real engine sources: which calls start or stop a source, how volumes
 * fade, and what happens when calls overlap. The fixture builds a service with its sources and one
 * area source in a scene, and tests drive it by calling a method and then stepping an exact number
 * of frames. Two kinds of volume are covered, that of an audio source and the base volume of an
 * area source, and they differ in clamping and in how a fade-in treats a sound that already plays.
 * Fades run on game time, so tests also change the time scale.
 */
#include "level/audio_manager.h"

#include <functional>
#include <ostream>
#include <string>

#include "engine/audio/area_audio_source.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/assets.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using SourceField = engine::Handle<engine::AudioSource> AudioManager::*;

constexpr int kFramesPerSecond = 60;
// Lies strictly between silence and full volume, so that fades down to 0 and up to 1.5 both have
// room to move.
constexpr float kWindBaseVolume = 0.7f;

// Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
// not lose one: 0.1 s gives 6 frames. An exact half rounds up.
int frames(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

// Where an out-quadratic fade stands halfway through.
float halfway(float from, float to) { return from + (to - from) * 0.75f; }

// The object is created as a child of the given parent, which ties the source's life to that of
// the service.
engine::Handle<engine::AudioSource> addSource(engine::Scene& scene, engine::GameObject& parent,
                                              const std::string& name) {
    auto& source = scene.createObject(name, &parent).addComponent<engine::AudioSource>();
    // Long looping clips, so that no sound ends by itself during a test.
    source.clip = engine::makeClip(name, 600.0f);
    source.loop = true;
    return source;
}

// The prefix keeps the object names of a second service apart from those of the first. The
// snapshots come from the one shared Master mixer, whichever service asks for them.
AudioManager& addSoundService(engine::Scene& scene, const std::string& prefix) {
    engine::GameObject& root = scene.createObject(prefix + "AudioManager");
    auto& audio = root.addComponent<AudioManager>();
    audio.MusicInGame = addSource(scene, root, prefix + "MusicInGame");
    audio.MusicMenu = addSource(scene, root, prefix + "MusicMenu");
    audio.Menu_Cave = addSource(scene, root, prefix + "Menu_Cave");
    audio.Ambience_Cave = addSource(scene, root, prefix + "Ambience_Cave");
    audio.Click_Select = addSource(scene, root, prefix + "Click_Select");
    audio.Click_Confirm = addSource(scene, root, prefix + "Click_Confirm");
    audio.Click_BackCancel = addSource(scene, root, prefix + "Click_BackCancel");
    audio.PopupShow = addSource(scene, root, prefix + "PopupShow");
    audio.Click_Error = addSource(scene, root, prefix + "Click_Error");
    audio.PlayerFall = addSource(scene, root, prefix + "PlayerFall");
    engine::AudioMixer& mixer = engine::Engine::current().assets().mixer("Master");
    audio.AudioMixerSnapshot_LowReverb = mixer.snapshot("LowReverb");
    audio.AudioMixerSnapshot_HighReverb = mixer.snapshot("HighReverb");
    return audio;
}

// The sound and its area component share one object, and Rig::windSound relies on that to find the
// source. The recorded volume goes into baseVolume, which is the value the area fades move.
engine::AreaAudioSource& addAreaSource(engine::Scene& scene) {
    engine::GameObject& object = scene.createObject("AreaAudio_SoftWind");
    auto& sound = object.addComponent<engine::AudioSource>();
    sound.clip = engine::makeClip("SoftWind", 600.0f);
    sound.loop = true;
    auto& area = object.addComponent<engine::AreaAudioSource>();
    area.baseVolume = kWindBaseVolume;
    return area;
}

// Holds plain pointers into the scene, so they are valid only as long as the objects are; tests
// that remove objects use handles instead.
struct Rig {
    AudioManager* audio = nullptr;
    engine::AreaAudioSource* wind = nullptr;

    engine::AudioSource& windSound() const { return *wind->gameObject().getComponent<engine::AudioSource>(); }
};

class AudioManagerTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("Menu", [this](engine::Scene& s) {
            rig.audio = &addSoundService(s, "");
            rig.wind = &addAreaSource(s);
        });
        step();
    }

    // Resolves a field of AudioManager on the service of the current test. Case tables are filled
    // before any service exists, so they can name only the field, not the source.
    engine::AudioSource& source(SourceField field) const { return *(rig.audio->*field); }
    engine::AudioMixer& mixer() { return engine_.assets().mixer("Master"); }

    Rig rig;
};

// ------------------------------------------------------------ the service of the run

TEST_F(AudioManagerTest, FirstServiceSurvivesLoadsAndALaterCopyRemovesItselfWithItsSources) {
    // Handles become empty when their object is destroyed, so they can still be asked after the
    // load, when a plain pointer to the copy would dangle.
    const engine::Handle<AudioManager> first(rig.audio);
    rig.audio->MusicMenu->play();
    engine::Handle<AudioManager> copy;
    engine::Handle<engine::AudioSource> copyMusic;
    loadScene("Game", [&](engine::Scene& s) {
        copy = &addSoundService(s, "copy_");
        copyMusic = copy->MusicMenu;
    });
    step();

    EXPECT_EQ(AudioManager::instance.get(), first.get());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->MusicMenu->isPlaying());
    EXPECT_FALSE(copy);
    EXPECT_FALSE(copyMusic);

    // Stopped and started again through the instance, to show that the surviving service still
    // works on its own sources and not on those of the removed copy.
    first->MusicMenu->stop();
    AudioManager::instance->PlayMusic_Menu();
    EXPECT_TRUE(first->MusicMenu->isPlaying());
}

// ------------------------------------------------------------ guards

struct GuardCase {
    const char* name;
    SourceField field;
    bool playing;  // the state in which the operation must do nothing
    std::function<void(AudioManager&)> call;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class AudioGuardTest : public AudioManagerTest, public ::testing::WithParamInterface<GuardCase> {};

// The wait of 1 s is longer than any fade in the table, and the volume 0.4 is the target of none
// of them. A call that ignored its guard would therefore show up in the volume, even if the
// playing state came out right.
TEST_P(AudioGuardTest, LeavesTheSourceAsItIs) {
    const GuardCase& c = GetParam();
    engine::AudioSource& s = source(c.field);
    s.setVolume(0.4f);
    if (c.playing) s.play();
    // Counted after the play() above, so only a further start made by the call would change it.
    const int plays = s.playCount();

    c.call(*rig.audio);
    runFor(1.0);

    EXPECT_EQ(s.isPlaying(), c.playing);
    EXPECT_EQ(s.playCount(), plays);
    EXPECT_FLOAT_EQ(s.volume(), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, AudioGuardTest,
                         ::testing::Values(GuardCase{"PlayMusicMenuWhilePlaying", &AudioManager::MusicMenu, true,
                                                     [](AudioManager& a) { a.PlayMusic_Menu(); }},
                                           GuardCase{"PlayMusicInGameWhilePlaying", &AudioManager::MusicInGame, true,
                                                     [](AudioManager& a) { a.PlayMusic_InGame(0.05f); }},
                                           GuardCase{
                                               "FadeInAudioWhilePlaying", &AudioManager::Ambience_Cave, true,
                                               [](AudioManager& a) { a.FadeInAudio(*a.Ambience_Cave, 1.0f, 0.5f); }},
                                           GuardCase{"FadeOutAudioWhileStopped", &AudioManager::Ambience_Cave, false,
                                                     [](AudioManager& a) { a.FadeOutAudio(*a.Ambience_Cave, 0.5f); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, PlayMusicMenuDuringItsFadeOutLetsTheFadeOutStopTheMusic) {
    // The 0.1 s covers the fade-in, and the fade-out lasts 1 s. Halfway through it the music still
    // counts as playing, so the second PlayMusic_Menu does nothing and the fade-out goes on to
    // silence and stops the source.
    rig.audio->PlayMusic_Menu();
    runFor(0.1);
    rig.audio->StopMusic_Menu();
    runFor(0.5);
    const int plays = rig.audio->MusicMenu->playCount();

    rig.audio->PlayMusic_Menu();
    EXPECT_EQ(rig.audio->MusicMenu->playCount(), plays);
    runFor(0.5);

    EXPECT_FALSE(rig.audio->MusicMenu->isPlaying());
    EXPECT_FLOAT_EQ(rig.audio->MusicMenu->volume(), 0.0f);
}

// ------------------------------------------------------------ volume fades

struct FadeCase {
    const char* name;
    SourceField field;
    // State and volume set before the call. The volume often differs from the start of the fade,
    // which shows whether the call resets it: FadeInAudioStartsSilent goes from 0.8 to 0 at once.
    bool playingBefore;
    float volumeBefore;
    std::function<void(AudioManager&)> call;
    float from;  // the volume the fade starts from
    float to;
    float duration;
    bool playingAfter;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class AudioFadeTest : public AudioManagerTest, public ::testing::WithParamInterface<FadeCase> {};

// Walks through the fade to the exact frame. For 0.5 s, which is 30 frames, it steps 15 and
// expects three quarters of the way, steps 14 more and expects the target not yet reached, then
// steps once and expects it exactly. Playing may change only in that last frame.
TEST_P(AudioFadeTest, ReachesItsTargetOutQuadraticallyAtItsDuration) {
    const FadeCase& c = GetParam();
    engine::AudioSource& s = source(c.field);
    s.setVolume(c.volumeBefore);
    if (c.playingBefore) s.play();

    c.call(*rig.audio);
    // Taken right after the call, since some calls start the source while
    // StopMusicInGameOnStoppedMusic fades one that stays silent throughout.
    const bool playingDuring = s.isPlaying();
    EXPECT_FLOAT_EQ(s.volume(), c.from);
    step(frames(c.duration) / 2);
    EXPECT_NEAR(s.volume(), halfway(c.from, c.to), 1e-4f);
    step(frames(c.duration) - frames(c.duration) / 2 - 1);
    EXPECT_NE(s.volume(), c.to);
    EXPECT_EQ(s.isPlaying(), playingDuring);
    step();

    EXPECT_FLOAT_EQ(s.volume(), c.to);
    EXPECT_EQ(s.isPlaying(), c.playingAfter);
    EXPECT_TRUE(engine::Log::entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioFadeTest,
    ::testing::Values(
        FadeCase{"FadeInAudioStartsSilent", &AudioManager::Ambience_Cave, false, 0.8f,
                 [](AudioManager& a) { a.FadeInAudio(*a.Ambience_Cave, 0.6f, 0.5f); }, 0.0f, 0.6f, 0.5f, true},
        FadeCase{"FadeInAudioAboveOneEndsAtOne", &AudioManager::Ambience_Cave, false, 0.0f,
                 [](AudioManager& a) { a.FadeInAudio(*a.Ambience_Cave, 1.5f, 0.5f); }, 0.0f, 1.0f, 0.5f, true},
        FadeCase{"FadeOutAudioStops", &AudioManager::Ambience_Cave, true, 0.8f,
                 [](AudioManager& a) { a.FadeOutAudio(*a.Ambience_Cave, 0.5f); }, 0.8f, 0.0f, 0.5f, false},
        FadeCase{"PlayMusicInGameStartsSilent", &AudioManager::MusicInGame, false, 0.8f,
                 [](AudioManager& a) { a.PlayMusic_InGame(0.05f); }, 0.0f, 0.05f, 0.1f, true},
        FadeCase{"StopMusicInGameStops", &AudioManager::MusicInGame, true, 0.8f,
                 [](AudioManager& a) { a.StopMusic_InGame(2.0f); }, 0.8f, 0.0f, 2.0f, false},
        FadeCase{"StopMusicInGameOnStoppedMusic", &AudioManager::MusicInGame, false, 0.4f,
                 [](AudioManager& a) { a.StopMusic_InGame(1.0f); }, 0.4f, 0.0f, 1.0f, false},
        FadeCase{"DecreaseVolumeMusicInGame", &AudioManager::MusicInGame, true, 1.0f,
                 [](AudioManager& a) { a.DecreaseVolumeMusic_InGame(); }, 1.0f, 0.3f, 0.5f, true},
        FadeCase{"PlayMusicMenuKeepsItsVolumeAsStart", &AudioManager::MusicMenu, false, 0.3f,
                 [](AudioManager& a) { a.PlayMusic_Menu(); }, 0.3f, 1.0f, 0.1f, true},
        FadeCase{"StopMusicMenuStops", &AudioManager::MusicMenu, true, 0.8f,
                 [](AudioManager& a) { a.StopMusic_Menu(); }, 0.8f, 0.0f, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One second passes, then five in which game time stands still, then one more. Only the two
// seconds of game time use up the delay, so the volume is still 0.3. The fade then takes 0.5 s:
// after 15 frames it is at 0.3 + 0.7 * 0.75 = 0.825, after 30 at 1.
TEST_F(AudioManagerTest, IncreaseVolumeMusicInGameWaitsItsDelayOnGameTime) {
    engine::AudioSource& music = *rig.audio->MusicInGame;
    music.play();
    music.setVolume(0.3f);

    rig.audio->IncreaseVolumeMusic_InGame(2.0f);
    step(frames(1.0f));
    engine_.setTimeScale(0.0f);
    runFor(5.0);
    engine_.setTimeScale(1.0f);
    step(frames(1.0f));
    EXPECT_FLOAT_EQ(music.volume(), 0.3f);
    step(frames(0.25f));
    EXPECT_NEAR(music.volume(), halfway(0.3f, 1.0f), 1e-4f);
    step(frames(0.25f));
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
}

TEST_F(AudioManagerTest, FadesStandStillWhileTheGameIsPausedAndMoveOnceItResumes) {
    engine::AudioSource& music = *rig.audio->MusicInGame;
    music.play();
    music.setVolume(0.8f);
    // The game is paused before the calls, so the fades have to begin while time stands still and
    // neither jump ahead nor get lost.
    engine_.setTimeScale(0.0f);

    rig.audio->StopMusic_InGame(1.0f);
    rig.audio->Set_AreaAudio_BaseVolume(*rig.wind, 0.35f, 1.0f);
    runFor(3.0);
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);
    EXPECT_FLOAT_EQ(rig.wind->baseVolume, kWindBaseVolume);

    engine_.setTimeScale(1.0f);
    step(frames(0.5f));
    // Had the three paused seconds counted, the music would have stopped by now; instead it is
    // halfway, at 0.2, and still playing.
    EXPECT_NEAR(music.volume(), halfway(0.8f, 0.0f), 1e-4f);
    EXPECT_TRUE(music.isPlaying());
    step(frames(0.5f));
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(rig.wind->baseVolume, 0.35f);
}

// ------------------------------------------------------------ base volumes of area sources

struct AreaCase {
    const char* name;
    std::function<void(AudioManager&, engine::AreaAudioSource&)> call;
    float from;  // the base volume the tween starts from
    float to;
    float duration;
    // Starts of the source caused by the call: 1 for the fade-in, which restarts even a playing
    // sound, and 0 for the others.
    int playsAdded;
    bool playingAfter;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class AreaFadeTest : public AudioManagerTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaFadeTest, TweensTheBaseVolumeToItsExactTarget) {
    const AreaCase& c = GetParam();
    engine::AudioSource& sound = rig.windSound();
    sound.play();
    // Moves playback away from the beginning, so that a playback time of 0 after the call can only
    // come from a restart.
    step(frames(1.0f));
    const int plays = sound.playCount();

    c.call(*rig.audio, *rig.wind);
    EXPECT_FLOAT_EQ(rig.wind->baseVolume, c.from);
    EXPECT_EQ(sound.playCount(), plays + c.playsAdded);
    if (c.playsAdded > 0) {
        EXPECT_FLOAT_EQ(sound.playbackTime(), 0.0f);
    }
    step(frames(c.duration) / 2);
    EXPECT_NEAR(rig.wind->baseVolume, halfway(c.from, c.to), 1e-4f);
    step(frames(c.duration) - frames(c.duration) / 2);

    // Compared exactly, not within a tolerance: the last frame must set the target itself and not
    // a value computed close to it.
    EXPECT_EQ(rig.wind->baseVolume, c.to);
    EXPECT_EQ(sound.isPlaying(), c.playingAfter);
}

// FadeInRestartsAPlayingSourceFromSilence contrasts with FadeInAudio, which leaves a playing
// source alone. SetAboveOneIsNotClamped passes 1.3 halfway from 0.7 to 1.5, so a base volume above
// 1 is kept, unlike the volume of an audio source.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, AreaFadeTest,
    ::testing::Values(
        AreaCase{"FadeInRestartsAPlayingSourceFromSilence",
                 [](AudioManager& a, engine::AreaAudioSource& w) { a.FadeIn_AreaAudio_BaseVolume(w, 0.5f, 2.0f); },
                 0.0f, 0.5f, 2.0f, 1, true},
        AreaCase{"FadeOutStopsTheSource",
                 [](AudioManager& a, engine::AreaAudioSource& w) { a.FadeOut_AreaAudio_BaseVolume(w, 2.0f); },
                 kWindBaseVolume, 0.0f, 2.0f, 0, false},
        AreaCase{"SetToHalfTheRecordedVolume",
                 [](AudioManager& a, engine::AreaAudioSource& w) {
                     a.Set_AreaAudio_BaseVolume(w, kWindBaseVolume / 2.0f, 1.0f);
                 },
                 kWindBaseVolume, kWindBaseVolume / 2.0f, 1.0f, 0, true},
        AreaCase{"SetAboveOneIsNotClamped",
                 [](AudioManager& a, engine::AreaAudioSource& w) { a.Set_AreaAudio_BaseVolume(w, 1.5f, 1.0f); },
                 kWindBaseVolume, 1.5f, 1.0f, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ a replay outlives an earlier fade-out

struct ReplayCase {
    // The sound is fetched through a function because the rig does not exist yet when the table is
    // built.
    const char* name;
    std::function<engine::AudioSource&(const Rig&)> sound;
    std::function<void(const Rig&)> fadeOut;  // over 1 s
    std::function<void(const Rig&)> replay;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayTest : public AudioManagerTest, public ::testing::WithParamInterface<ReplayCase> {};

// The replay comes 0.5 s into a 1 s fade-out, and the next check one frame after that fade would
// have ended, when its stop must have been dropped. The second fade-out has no replay after it and
// must stop the sound, so the protection covers only fades begun before the replay.
TEST_P(ReplayTest, AFadeOutStopsOnlyWhatWasNotPlayedAgainSinceItBegan) {
    const ReplayCase& c = GetParam();
    engine::AudioSource& sound = c.sound(rig);
    sound.setVolume(1.0f);
    sound.play();

    c.fadeOut(rig);
    step(frames(0.5f));
    c.replay(rig);
    step(frames(0.5f) + 1);
    EXPECT_TRUE(sound.isPlaying());

    c.fadeOut(rig);
    runFor(1.0);
    EXPECT_FALSE(sound.isPlaying());
}

engine::AudioSource& caveSound(const Rig& r) { return *r.audio->Ambience_Cave; }
engine::AudioSource& inGameMusic(const Rig& r) { return *r.audio->MusicInGame; }
engine::AudioSource& menuMusic(const Rig& r) { return *r.audio->MusicMenu; }
engine::AudioSource& windSound(const Rig& r) { return r.windSound(); }

// Three of the replays call play() on the source itself and not through the service, so a fade-out
// has to notice a new start that no AudioManager method made. The area case replays through its
// fade-in, which starts the source again.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, ReplayTest,
    ::testing::Values(
        ReplayCase{"FadeOutAudio", caveSound, [](const Rig& r) { r.audio->FadeOutAudio(caveSound(r), 1.0f); },
                   [](const Rig& r) { caveSound(r).play(); }},
        ReplayCase{"StopMusicInGame", inGameMusic, [](const Rig& r) { r.audio->StopMusic_InGame(1.0f); },
                   [](const Rig& r) { inGameMusic(r).play(); }},
        ReplayCase{"StopMusicMenu", menuMusic, [](const Rig& r) { r.audio->StopMusic_Menu(); },
                   [](const Rig& r) { menuMusic(r).play(); }},
        ReplayCase{"FadeOutAreaAudioBaseVolume", windSound,
                   [](const Rig& r) { r.audio->FadeOut_AreaAudio_BaseVolume(*r.wind, 1.0f); },
                   [](const Rig& r) { r.audio->FadeIn_AreaAudio_BaseVolume(*r.wind, kWindBaseVolume, 1.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, LeavingTheCaveSoonAfterEnteringItBringsTheOutdoorAmbienceBack) {
    engine::AudioSource& wind = rig.windSound();
    wind.play();

    // Entering the cave at 0 s begins a 2 s fade-out of the wind, and leaving at 1 s begins a 2 s
    // fade-in. The old fade would end at 2 s, in the middle of the new one; by 3 s the wind must
    // be playing at exactly its recorded volume, and the cave, faded out by 1.5 s, must be silent.
    rig.audio->FadeOut_AreaAudio_BaseVolume(*rig.wind, 2.0f);
    rig.audio->FadeInAudio(*rig.audio->Ambience_Cave, 1.0f, 0.5f);
    runFor(1.0);
    rig.audio->FadeIn_AreaAudio_BaseVolume(*rig.wind, kWindBaseVolume, 2.0f);
    rig.audio->FadeOutAudio(*rig.audio->Ambience_Cave, 0.5f);
    runFor(2.0);

    EXPECT_TRUE(wind.isPlaying());
    EXPECT_EQ(rig.wind->baseVolume, kWindBaseVolume);
    EXPECT_FALSE(rig.audio->Ambience_Cave->isPlaying());
}

// ------------------------------------------------------------ reverb

TEST_F(AudioManagerTest, ChangeReverbMovesToTheChosenSnapshotOverOneSecond) {
    rig.audio->ChangeReverb(true);
    // The target is read through a pointer below, so a call that chose no snapshot has to end the
    // test here.
    ASSERT_NE(mixer().targetSnapshot(), nullptr);
    EXPECT_EQ(mixer().targetSnapshot()->name, "HighReverb");
    EXPECT_FLOAT_EQ(mixer().transitionSeconds(), 1.0f);

    // Follows without a frame in between, so the new target must replace the old one even though
    // that transition has hardly begun. Each call counts as a transition of its own, hence 2 at
    // the end.
    rig.audio->ChangeReverb(false);
    EXPECT_EQ(mixer().targetSnapshot()->name, "LowReverb");
    EXPECT_FLOAT_EQ(mixer().transitionSeconds(), 1.0f);
    EXPECT_EQ(mixer().transitionCount(), 2);
}

}  // namespace
