/*
 * Drives the level's trigger volumes and the GameManager calls for cave, lighthouse and fog, then
 * checks rain, ambience, mixer snapshot, reflection probe and fog. The first group builds the
 * whole game scene and reaches state through the singletons' instances, mostly calling the
 * director directly. The second group builds a small scene holding a player, the main rain and the
 * sound service, and moves the player into boxes. In both, a builder fills the scene, the engine
 * steps so components start, and only then do tests act and run time forward to a point where a
 * tween is half done or finished.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/follow_player.h"
#include "core/game_manager.h"
#include "core/rain_fx.h"
#include "core/zones/trigger_end_music.h"
#include "core/zones/trigger_rain_fx.h"
#include "core/zones/trigger_set_fog_parameters.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "engine/render/reflection_probe.h"
#include "level/audio_manager.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"
#include "scenes/prefabs.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Every volume in these tests is placed at least 50 units from here on x, so a player or boat
// parked at this point touches none of them.
constexpr glm::vec3 kAway{-100.0f, 0.0f, 0.0f};

// Moves a player-tagged character controller through trigger boxes.
class PlayerMoverTest : public EngineTest {
protected:
    // Returns the volume while the scene is still being built, so a test can set its fields before
    // the first step. The box is a cube of the given edge length around the object's position.
    template <class Volume>
    static Volume& addVolume(Scene& s, const std::string& name, glm::vec3 at, float size = 2.0f) {
        GameObject& object = s.createObject(name);
        object.transform().setPosition(at);
        auto& box = object.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(size);
        return object.addComponent<Volume>();
    }

    // Setting the transform alone reports no contact; the physics step afterwards is what lets the
    // trigger boxes notice the player at the new place.
    void moveTo(glm::vec3 position) {
        player_->transform().setPosition(position);
        physicsStep();
    }
    void enter(const engine::Component& volume) { moveTo(volume.transform().position()); }

    // A one-shot volume switches its own collider off once used, so an enabled collider means that
    // it can still be set off.
    static bool armed(const engine::Component& volume) {
        return volume.gameObject().getComponent<engine::Collider>()->enabled();
    }

    GameObject* player_ = nullptr;
};

// ---------------------------------------------------------------- the level's zones

// The level with a cave's walls and rain, and a reflection probe on the boat.
class LevelZonesTest : public PlayerMoverTest {
protected:
    // The extra builder is copied into the scene's lambda, because the scene list keeps that
    // lambda beyond this call. It runs last, after the game and the cave exist, and may capture a
    // test's locals by reference only because the scene is started before this function returns.
    void startLevel(std::function<void(Scene&)> extra = {}) {
        scenes::registerGame(engine_);
        engine_.scenes().add("Level", [extra](Scene& s) {
            scenes::buildGame(s);
            addCave(s);
            if (extra) extra(s);
        });
        engine_.start("Level");
        // The director's instance and its Player exist only once the scene has been started, so
        // this can't move above the start call.
        player_ = director().Player.get();
        // Past the start-up's fog tween and ambience fade-ins.
        runFor(4.5);
    }

    // Must run after buildGame: the GameManager, the boat and its controller are looked up by name
    // and dereferenced without a check.
    static void addCave(Scene& s) {
        GameManager& level = *s.find("GameManager")->getComponent<GameManager>();
        level.Cave_ExteriorWalls = &s.createObject("Cave_ExteriorWalls");
        level.RainFX_FrontCaveEntrance =
            &s.createObject("RainFX_FrontCaveEntrance").addComponent<engine::ParticleSystem>();
        for (const char* name : {"RainFX_InsideCave_A", "RainFX_InsideCave_B"})
            level.ListRainFX_WhenInsideCave.push_back(&s.createObject(name).addComponent<engine::ParticleSystem>());
        GameObject& boat = *s.find("RubberBoat");
        boat.getComponent<RubberBoatController>()->ReflectionProbe = &boat.addComponent<engine::ReflectionProbe>();
    }

    GameManager& director() { return *GameManager::instance; }
    AudioManager& audio() { return *AudioManager::instance; }

    // The order is tied to kOutdoorBase, which is matched by index; reordering one without the
    // other compares a source with another's volume.
    std::array<engine::AreaAudioSource*, 3> outdoor() {
        return {director().AreaAudio_SoftWind.get(), director().AreaAudio_WaterFlowing.get(),
                director().AreaAudio_RainExterior.get()};
    }
    // The base volumes as the scene set them, in the order of outdoor().
    static constexpr std::array<float, 3> kOutdoorBase{0.6f, 0.5f, 0.8f};

    // Checks the base volume rather than the audible one. With a factor of 0.5 the three sources
    // must stand at 0.3, 0.25 and 0.4, while a factor of 0 goes together with sources that have
    // stopped.
    void expectOutdoor(bool playing, float baseFactor) {
        for (std::size_t i = 0; i < outdoor().size(); ++i) {
            EXPECT_EQ(outdoor()[i]->source()->isPlaying(), playing) << outdoor()[i]->gameObject().name();
            EXPECT_NEAR(outdoor()[i]->baseVolume, kOutdoorBase[i] * baseFactor, 1e-4f)
                << outdoor()[i]->gameObject().name();
        }
    }

    bool mainRainPlaying() {
        return RainFX::instance->gameObject().getComponent<engine::ParticleSystem>()->isPlaying();
    }
    // Collects the entrance rain and the two inside systems, three in all, since entering and
    // leaving the cave must switch them as one group.
    std::vector<engine::ParticleSystem*> caveRain() {
        std::vector<engine::ParticleSystem*> rain{director().RainFX_FrontCaveEntrance.get()};
        for (const auto& r : director().ListRainFX_WhenInsideCave) rain.push_back(r.get());
        return rain;
    }
    float probeIntensity() { return RubberBoatController::instance->ReflectionProbe->intensity; }
    const std::string& mixTarget() { return engine_.assets().mixer("Master").targetSnapshot()->name; }

    // Moves the player across the ground and tells whether the object came along.
    bool follows(const GameObject& object) {
        // Each call moves the player another 3 units on x and z, so an object that merely stood
        // where the player was before is not taken for a follower. Height is left out of the
        // comparison.
        const glm::vec3 to = player_->transform().position() + glm::vec3(3.0f, 0.0f, 3.0f);
        player_->transform().setPosition(to);
        step();
        const glm::vec3 at = object.transform().position();
        const glm::vec3 target = player_->transform().position();
        return std::abs(at.x - target.x) < 1e-3f && std::abs(at.z - target.z) < 1e-3f;
    }
};

// The two waits separate two speeds: the probe must have reached its new intensity after 0.25 s,
// while the ambience fades are given 2.25 s in all to finish and stop or start their sources.
TEST_F(LevelZonesTest, EnteringTheCaveSilencesTheOutdoorsAndLeavingBringsThemBack) {
    startLevel();
    director().EnterCave();
    runFor(0.25);
    EXPECT_NEAR(probeIntensity(), 0.5f, 1e-5f);
    runFor(2.0);
    EXPECT_FALSE(director().Cave_ExteriorWalls->activeSelf());
    expectOutdoor(false, 0.0f);
    EXPECT_TRUE(audio().Ambience_Cave->isPlaying());
    EXPECT_FLOAT_EQ(audio().Ambience_Cave->volume(), 1.0f);
    for (const auto* rain : caveRain()) EXPECT_TRUE(rain->isPlaying()) << rain->gameObject().name();
    EXPECT_FALSE(mainRainPlaying());

    director().ExitCave();
    runFor(0.25);
    EXPECT_NEAR(probeIntensity(), 1.0f, 1e-5f);
    runFor(2.0);
    EXPECT_TRUE(director().Cave_ExteriorWalls->activeSelf());
    expectOutdoor(true, 1.0f);
    EXPECT_FALSE(audio().Ambience_Cave->isPlaying());
    for (const auto* rain : caveRain()) EXPECT_FALSE(rain->isPlaying()) << rain->gameObject().name();
    EXPECT_TRUE(mainRainPlaying());
}

TEST_F(LevelZonesTest, EnteringAgainWhileTheCaveAmbiencePlaysDoesNotRestartIt) {
    startLevel();
    director().EnterCave();
    runFor(1.0);
    // The count is taken after the first entry has begun playback. A second entry must leave it
    // unchanged and must also not start the fade again, which would show as a volume below 1 just
    // 0.1 s later.
    const int plays = audio().Ambience_Cave->playCount();
    director().EnterCave();
    runFor(0.1);
    EXPECT_EQ(audio().Ambience_Cave->playCount(), plays);
    EXPECT_FLOAT_EQ(audio().Ambience_Cave->volume(), 1.0f);
}

class QuickCaveExitTest : public LevelZonesTest, public ::testing::WithParamInterface<double> {};

// The entry's fade-outs end after the exit has started the sources again;
// their completion must not silence them.
TEST_P(QuickCaveExitTest, LeavesTheOutdoorAmbiencePlaying) {
    startLevel();
    director().EnterCave();
    runFor(GetParam());
    director().ExitCave();
    runFor(2.5);
    expectOutdoor(true, 1.0f);
    EXPECT_FALSE(audio().Ambience_Cave->isPlaying());
    EXPECT_NEAR(probeIntensity(), 1.0f, 1e-5f);
}

// All three stays are shorter than the 2.25 s which the cave test allows for an entry to settle.
// Zero covers an exit before a single frame has passed, and 1.9 an exit late in the fades.
INSTANTIATE_TEST_SUITE_P(SecondsInside, QuickCaveExitTest, ::testing::Values(0.0, 0.5, 1.9));

class LighthouseTest : public LevelZonesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LighthouseTest, InsideHalvesTheAmbienceAndSwapsTheRainAndLeavingRestoresThem) {
    const bool isBalcony = GetParam();
    startLevel();
    // Switches the main rain on explicitly, so that its stopping and staying behind after the
    // entry are real changes.
    RainFX::instance->SetMainRainFX_IsEnabled(true);
    const GameObject& mainRain = RainFX::instance->gameObject();
    const GameObject& verticalRain = director().RainFX_Follow_Vertical_LighthouseFX->gameObject();
    // The vertical rain must not follow yet, otherwise the check after the entry would pass
    // without the entry having done anything.
    ASSERT_FALSE(follows(verticalRain));

    director().OnEnterLightHouse(isBalcony);
    // Slightly longer than the one-second mixer transition checked below, so changes lasting a
    // second are complete when the checks run.
    runFor(1.1);
    EXPECT_FALSE(mainRainPlaying());
    EXPECT_FALSE(follows(mainRain));
    expectOutdoor(true, 0.5f);
    EXPECT_EQ(mixTarget(), "HighReverb");
    EXPECT_FLOAT_EQ(engine_.assets().mixer("Master").transitionSeconds(), 1.0f);
    EXPECT_TRUE(director().RainFX_Follow_Vertical_LighthouseFX->isPlaying());
    EXPECT_TRUE(follows(verticalRain));

    director().OnExitLightHouse(isBalcony);
    runFor(1.1);
    EXPECT_TRUE(mainRainPlaying());
    EXPECT_TRUE(follows(mainRain));
    expectOutdoor(true, 1.0f);
    EXPECT_EQ(mixTarget(), "LowReverb");
    // Out on the balcony the rain past the tower goes on falling around the player.
    EXPECT_EQ(director().RainFX_Follow_Vertical_LighthouseFX->isPlaying(), isBalcony);
    EXPECT_EQ(follows(verticalRain), isBalcony);
}

INSTANTIATE_TEST_SUITE_P(Doors, LighthouseTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "ToTheBalcony" : "ToTheOutside"); });

// Low fog is 2 to 40 and the usual fog 15 to 220. Halfway through the four seconds a linear tween
// gives 8.5 and 130, and one second into the way back the start is 2 + 13 / 4 = 5.25. An eased
// curve would miss the quarter point.
TEST_F(LevelZonesTest, FogZonesMoveTheFogLinearlyInFourSeconds) {
    Trigger_SetFogParameters* low = nullptr;
    Trigger_SetFogParameters* usual = nullptr;
    startLevel([&](Scene& s) {
        low = &addVolume<Trigger_SetFogParameters>(s, "LowFog", {50.0f, 0.0f, 50.0f}, 10.0f);
        low->SetToLowFog = true;
        // SetToLowFog stays at its default here, and entering this zone is expected to bring the
        // usual fog back.
        usual = &addVolume<Trigger_SetFogParameters>(s, "UsualFog", {-50.0f, 0.0f, 50.0f}, 10.0f);
    });
    const engine::RenderSettings& fog = engine_.renderSettings();
    ASSERT_FLOAT_EQ(fog.fogStartDistance, 15.0f);

    enter(*low);
    runFor(2.0);
    EXPECT_NEAR(fog.fogStartDistance, (15.0f + 2.0f) / 2.0f, 0.01f);
    EXPECT_NEAR(fog.fogEndDistance, (220.0f + 40.0f) / 2.0f, 0.01f);
    runFor(2.0);
    EXPECT_FLOAT_EQ(fog.fogStartDistance, 2.0f);
    EXPECT_FLOAT_EQ(fog.fogEndDistance, 40.0f);

    enter(*usual);
    runFor(1.0);
    EXPECT_NEAR(fog.fogStartDistance, 2.0f + (15.0f - 2.0f) / 4.0f, 0.01f);
    runFor(3.0);
    EXPECT_FLOAT_EQ(fog.fogStartDistance, 15.0f);
    EXPECT_FLOAT_EQ(fog.fogEndDistance, 220.0f);
}

TEST_F(LevelZonesTest, PausedGameHoldsTheFog) {
    startLevel();
    director().SetFogParameters_SetIsLowFog(true);
    runFor(1.0);
    const float held = engine_.renderSettings().fogStartDistance;
    engine_.setTimeScale(0.0f);
    // Five seconds is longer than the whole four-second tween, so a tween running on real time
    // would have ended here. After the pause the remaining three seconds must complete it, which
    // shows that it resumes and doesn't restart.
    runFor(5.0);
    EXPECT_FLOAT_EQ(engine_.renderSettings().fogStartDistance, held);
    engine_.setTimeScale(1.0f);
    runFor(3.0);
    EXPECT_FLOAT_EQ(engine_.renderSettings().fogStartDistance, 2.0f);
}

// ---------------------------------------------------------------- small scenes

// A player whose rig is only its shared instance, the main rain, and the sound service.
class ZoneVolumesTest : public PlayerMoverTest {
protected:
    // The player starts far from the volumes, and the caller's builder runs last, when the player,
    // rain and sound service are in place. The closing step gives the components their first frame
    // before a test touches them.
    void load(const std::function<void(Scene&)>& build) {
        loadScene("Zones", [&](Scene& s) {
            player_ = &addPlayerCapsule(s, kAway);
            // The followers read only the rig's instance; the rest of the rig stays out.
            player_->addComponent<PlayerManager>().setEnabled(false);
            rain_ = &s.createObject("RainFX");
            rain_->addComponent<engine::ParticleSystem>();
            rain_->addComponent<FollowPlayer>();
            rain_->addComponent<RainFX>();
            prefabs::addSoundService(s);
            build(s);
        });
        step();
    }

    bool rainPlaying() const { return rain_->getComponent<engine::ParticleSystem>()->isPlaying(); }
    // Exact comparison is intended: a follower takes over the player's x and z unchanged, so no
    // rounding can come between them. Height is not compared.
    bool rainIsWithThePlayer() const {
        const glm::vec3 rain = rain_->transform().position();
        const glm::vec3 player = player_->transform().position();
        return rain.x == player.x && rain.z == player.z;
    }

    GameObject* rain_ = nullptr;
};

TEST_F(ZoneVolumesTest, RainZonesStopAndRestartTheMainRainAndItsFollowing) {
    Trigger_RainFX* shelter = nullptr;
    Trigger_RainFX* open = nullptr;
    load([&](Scene& s) {
        shelter = &addVolume<Trigger_RainFX>(s, "Shelter", {0.0f, 0.0f, 0.0f});
        shelter->DisableRainFX = true;
        open = &addVolume<Trigger_RainFX>(s, "Open", {20.0f, 0.0f, 0.0f});
    });
    RainFX::instance->SetMainRainFX_IsEnabled(true);

    enter(*shelter);
    EXPECT_FALSE(rainPlaying());
    // Still within the shelter, whose box reaches 1 unit to each side. The rain may have stood at
    // the player's last place, so only a further move shows whether following has stopped.
    moveTo({0.5f, 0.0f, 0.5f});
    EXPECT_FALSE(rainIsWithThePlayer());

    enter(*open);
    EXPECT_TRUE(rainPlaying());
    moveTo({20.5f, 0.0f, 0.5f});
    EXPECT_TRUE(rainIsWithThePlayer());
}

class EndMusicTest : public ZoneVolumesTest {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            auto& music = s.createObject("EndMusic").addComponent<engine::AudioSource>();
            music.clip = engine::makeClip("EndMusic", 120.0f);
            music.loop = true;
            zone_ = &addVolume<TriggerEndMusic>(s, "TriggerEndMusic", {0.0f, 0.0f, 0.0f});
            // The zone needs its audio source before the first step, so the link is made inside
            // the builder.
            zone_->AudioSource_EndMusic = &music;
            boat_ = &s.createObject("RubberBoat");
            boat_->setTag("RubberBoat");
            boat_->transform().setPosition(kAway);
            // Gives the boat the same kind of body as the player, leaving the tag to tell them
            // apart when it enters the zone.
            boat_->addComponent<engine::CharacterController>();
        });
        // The level music has to be playing before the zone is entered, or the later check that it
        // has stopped would hold without any fade-out.
        AudioManager::instance->PlayMusic_InGame(0.05f);
        step();
    }

    engine::AudioSource& endMusic() const { return *zone_->AudioSource_EndMusic; }
    engine::AudioSource& levelMusic() const { return *AudioManager::instance->MusicInGame; }

    TriggerEndMusic* zone_ = nullptr;
    GameObject* boat_ = nullptr;
};

TEST_F(EndMusicTest, OnlyThePlayerSetsItOff) {
    boat_->transform().setPosition(zone_->transform().position());
    physicsStep();
    physicsStep();
    EXPECT_TRUE(armed(*zone_));
    EXPECT_FALSE(endMusic().isPlaying());
    EXPECT_TRUE(levelMusic().isPlaying());
}

TEST_F(EndMusicTest, FadesTheEndMusicInAndTheLevelMusicOutOnce) {
    enter(*zone_);
    EXPECT_FALSE(armed(*zone_));
    EXPECT_TRUE(endMusic().isPlaying());
    runFor(1.0);
    EXPECT_FALSE(levelMusic().isPlaying());
    runFor(0.5);
    // 1.5 s of the three-second fade have passed. The out-quadratic curve gives 1 - (1 - 0.5)^2 =
    // 0.75, so the volume is 0.45 on its way to 0.6.
    EXPECT_NEAR(endMusic().volume(), 0.6f * 0.75f, 0.01f);  // out-quadratic at half time
    runFor(1.5);
    EXPECT_FLOAT_EQ(endMusic().volume(), 0.6f);

    // Leaves and comes back to prove the one-shot: the disabled collider reports no second entry,
    // so the clip isn't played again and the volume doesn't drop to begin another fade.
    moveTo(kAway);
    enter(*zone_);
    runFor(1.0);
    EXPECT_EQ(endMusic().playCount(), 1);
    EXPECT_FLOAT_EQ(endMusic().volume(), 0.6f);
}

// ---------------------------------------------------------------- the follower

struct FollowCase {
    const char* name;
    glm::vec3 axes;
    glm::vec3 expected;
};

class FollowPlayerTest : public ZoneVolumesTest, public ::testing::WithParamInterface<FollowCase> {};

// Differs from kPlayerAt on every axis, so each expected coordinate reveals which of the two it
// came from.
constexpr glm::vec3 kFollowerStart{10.0f, 20.0f, 30.0f};
constexpr glm::vec3 kPlayerAt{1.0f, 2.0f, 3.0f};

TEST_P(FollowPlayerTest, FollowsOnlyTheAxesAboveZeroOnceSwitchedOn) {
    FollowPlayer* follower = nullptr;
    load([&](Scene& s) {
        GameObject& object = s.createObject("Follower");
        object.transform().setPosition(kFollowerStart);
        follower = &object.addComponent<FollowPlayer>();
        follower->AxisToFollow = GetParam().axes;
    });
    player_->transform().setPosition(kPlayerAt);
    step();
    // A new follower is switched off, so it must stay put although the player has moved and a
    // frame has run.
    EXPECT_EQ(follower->transform().position(), kFollowerStart);

    follower->SetIsEnabled(true);
    step();
    EXPECT_EQ(follower->transform().position(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Axes, FollowPlayerTest,
                         ::testing::Values(FollowCase{"AcrossTheGround", {1.0f, 0.0f, 1.0f}, {1.0f, 20.0f, 3.0f}},
                                           FollowCase{"HeightOnly", {0.0f, 0.5f, 0.0f}, {10.0f, 2.0f, 30.0f}},
                                           FollowCase{"ZeroAndNegativeKeep", {-1.0f, 0.0f, 2.0f}, {10.0f, 20.0f, 3.0f}},
                                           FollowCase{"Everywhere", {1.0f, 1.0f, 1.0f}, kPlayerAt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneVolumesTest, AFollowerKeepsItsTiltAndTakesOnlyThePlayersHeading) {
    FollowPlayer* turning = nullptr;
    FollowPlayer* steady = nullptr;
    const glm::vec3 tilt{20.0f, 0.0f, 10.0f};
    load([&](Scene& s) {
        // Loops over the addresses of both pointers to build two identical followers; only the
        // first then gets FollowRotation, which makes the second the control.
        for (FollowPlayer** follower : {&turning, &steady}) {
            GameObject& object = s.createObject("Follower");
            object.transform().setEulerAngles(tilt);
            *follower = &object.addComponent<FollowPlayer>();
        }
        turning->FollowRotation = true;
    });
    player_->transform().setEulerAngles({0.0f, 130.0f, 0.0f});
    turning->SetIsEnabled(true);
    steady->SetIsEnabled(true);
    step();

    // Only y comes from the player: a tilt of (20, 0, 10) and a heading of 130 must give (20, 130,
    // 10). Copying the whole rotation would wipe out the tilt.
    const glm::vec3 turned = turning->transform().eulerAngles();
    EXPECT_NEAR(turned.x, 20.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 130.0f, 1e-3f);
    EXPECT_NEAR(turned.z, 10.0f, 1e-3f);
    const glm::vec3 kept = steady->transform().eulerAngles();
    EXPECT_NEAR(glm::distance(kept, tilt), 0.0f, 1e-3f);
}

}  // namespace
