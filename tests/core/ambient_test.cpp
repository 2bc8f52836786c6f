/*
 * Builds small scenes around one behaviour at a time, steps the engine frame by frame and compares
 * what the objects did with times and poses worked out by hand. The fixtures write a component's
 * settings inside the scene builder, so they are in place before the first step, and keep raw
 * pointers to objects that the loaded scene owns. The spawn tests instead load the real level
 * behind hand-made spawn points, and repeat the load to gather the outcomes of a random choice.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/ambient/audio_random_play.h"
#include "core/ambient/auto_disable.h"
#include "core/ambient/button_spawn.h"
#include "core/ambient/copy_transform_target.h"
#include "core/ambient/delay_audio_loop_start.h"
#include "core/ambient/disable_on_create.h"
#include "core/ambient/look_at_cam.h"
#include "engine/audio/audio_source.h"
#include "engine/save/save_store.h"
#include "level/global_variables_manager.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;

// ---------------------------------------------------------------- random sound

class AudioRandomPlayTest : public EngineTest {
protected:
    // Has to run before startsDuring, which finds the sound through the pointer stored here.
    AudioRandomPlay& load(float clipSeconds, float minDelay, float maxDelay, bool isEnabled) {
        AudioRandomPlay* player = nullptr;
        loadScene("Ambient", [&](Scene& s) {
            GameObject& object = s.createObject("Gull");
            auto& source = object.addComponent<engine::AudioSource>();
            source.clip = engine::makeClip("Gull", clipSeconds);
            player = &object.addComponent<AudioRandomPlay>();
            player->MinDelay = minDelay;
            player->MaxDelay = maxDelay;
            player->isEnabled = isEnabled;
        });
        random_ = player;
        return *player;
    }

    // The times at which the sound started within the next `seconds`.
    std::vector<float> startsDuring(double seconds) {
        // The times returned are readings of the engine clock, not offsets from the call. A start
        // is noticed by comparing the play count before and after a frame, and gets the time at
        // the end of that frame.
        const engine::AudioSource& source = *random_->gameObject().getComponent<engine::AudioSource>();
        std::vector<float> starts;
        const float end = now() + static_cast<float>(seconds);
        while (now() < end) {
            const int plays = source.playCount();
            step();
            if (source.playCount() != plays) starts.push_back(now());
        }
        return starts;
    }

    // A size mismatch ends the helper before the loop, which would otherwise read past the shorter
    // list. The tolerance of 0.05 s is three frames at 60 frames a second.
    static void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.05f) << "start " << i;
    }

    AudioRandomPlay* random_ = nullptr;
};

struct PeriodCase {
    const char* name;
    float clipSeconds;
    std::vector<float> starts;
};

class FixedPeriodTest : public AudioRandomPlayTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(FixedPeriodTest, EqualBoundsPlayAtThatPeriodUnlessTheSoundStillPlays) {
    load(GetParam().clipSeconds, 2.0f, 2.0f, true);
    expectNear(startsDuring(7.0), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Clips, FixedPeriodTest,
                         ::testing::Values(PeriodCase{"EndsInTime", 0.5f, {2.0f, 4.0f, 6.0f}},
                                           // Still playing at 4 s: left to finish, and the next wait starts at once.
                                           PeriodCase{"LongerThanTheWait", 3.0f, {2.0f, 6.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clip lasts 0.1 s, less than the shortest wait, so no start is skipped because the sound
// still plays. Even if each wait took the full 3 s, 80 s would hold 26 starts, comfortably above
// the 20 asked for.
TEST_F(AudioRandomPlayTest, WaitsStayWithinTheBoundsAndVary) {
    load(0.1f, 1.0f, 3.0f, true);
    const std::vector<float> starts = startsDuring(80.0);
    ASSERT_GT(starts.size(), 20u);
    // The first wait began at about time zero, so the first start time is itself its length; the
    // later waits are differences between neighbours.
    std::vector<float> waits{starts.front()};
    for (std::size_t i = 1; i < starts.size(); ++i) waits.push_back(starts[i] - starts[i - 1]);
    const auto [shortest, longest] = std::minmax_element(waits.begin(), waits.end());
    // A wait ends on the first frame past it.
    EXPECT_GE(*shortest, 1.0f - 0.04f);
    EXPECT_LE(*longest, 3.0f + 0.04f);
    // The bounds lie 2 s apart, so a spread above 1 s rules out a fixed period or one that barely
    // changes.
    EXPECT_GT(*longest - *shortest, 1.0f);
}

TEST_F(AudioRandomPlayTest, OffInTheSceneStaysSilentAndEachSwitchOnRestartsTheWait) {
    AudioRandomPlay& random = load(0.5f, 2.0f, 2.0f, false);
    EXPECT_TRUE(startsDuring(5.0).empty());

    random.SetIsEnabled(true);
    EXPECT_TRUE(startsDuring(1.5).empty());
    // Switched on again 1.5 s into a 2 s wait. If the old wait went on, a sound would start after
    // another 0.5 s; the one start expected comes a full 2 s after this call.
    random.SetIsEnabled(true);
    const float onAgain = now();
    expectNear(startsDuring(2.2), {onAgain + 2.0f});

    random.SetIsEnabled(false);
    // Five seconds would hold two complete waits, so silence shows that the routine has ended and
    // isn't merely between sounds.
    EXPECT_TRUE(startsDuring(5.0).empty());
}

// Two ways to lose the routine: the object is switched off while a wait runs, or the component is
// enabled while its object is off. In both, the flag stays true and making the object active again
// doesn't bring the sound back; that takes another SetIsEnabled call on an active object.
TEST_F(AudioRandomPlayTest, AnInactiveObjectStartsNoRoutineAndReactivationStartsNone) {
    AudioRandomPlay& random = load(0.5f, 2.0f, 2.0f, true);
    GameObject& object = random.gameObject();
    // One frame lets the wait get under way before the object is switched off.
    step();
    object.setActive(false);
    object.setActive(true);
    EXPECT_TRUE(startsDuring(5.0).empty());

    object.setActive(false);
    random.SetIsEnabled(true);
    EXPECT_TRUE(random.isEnabled);
    object.setActive(true);
    EXPECT_TRUE(startsDuring(5.0).empty());
}

// ---------------------------------------------------------------- one-time behaviours

class OneTimeTest : public EngineTest {};

// The log line is counted before any frame is run, so it belongs to loading and not to the moment
// the sound starts. The checks at 1.4 s and 1.6 s lie on either side of the 1.5 s delay, and the
// second count shows that the line isn't written again when playback begins.
TEST_F(OneTimeTest, DelayedLoopLogsWhenCreatedAndPlaysAfterItsDelay) {
    engine::AudioSource* source = nullptr;
    loadScene("Ambient", [&](Scene& s) {
        GameObject& object = s.createObject("Waves");
        source = &object.addComponent<engine::AudioSource>();
        source->clip = engine::makeClip("Waves", 30.0f);
        object.addComponent<DelayAudioLoopStart>().DelayBeforeStart = 1.5f;
    });
    EXPECT_EQ(engine::Log::count("PlayWithDelay()"), 1);
    runFor(1.4);
    EXPECT_FALSE(source->isPlaying());
    runFor(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(engine::Log::count("PlayWithDelay()"), 1);
}

// What a component should have done to its object at three moments. The later two, 1.9 s and 2.1 s
// after loading, enclose the 2 s timer that addAutoDisable sets.
struct SwitchOffCase {
    const char* name;
    std::function<void(GameObject&)> add;
    bool activeWhenLoaded;
    bool activeAt1_9;
    bool activeAt2_1;
};

class SwitchOffTest : public EngineTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOffTest, SwitchesItsObjectOffUnlessNotActive) {
    GameObject* object = nullptr;
    loadScene("Ambient", [&](Scene& s) {
        object = &s.createObject("Prop");
        GetParam().add(*object);
    });
    // Read before the first frame: DisableOnCreate must have acted by the time the load returns,
    // while AutoDisable must not have.
    EXPECT_EQ(object->activeSelf(), GetParam().activeWhenLoaded);
    runFor(1.9);
    EXPECT_EQ(object->activeSelf(), GetParam().activeAt1_9);
    runFor(0.2);
    EXPECT_EQ(object->activeSelf(), GetParam().activeAt2_1);
}

// NotActive is the opt-out: with it set, the object has to outlast the timer.
void addAutoDisable(GameObject& object, bool notActive) {
    auto& disable = object.addComponent<AutoDisable>();
    disable.DisableAfterThisTimer = 2.0f;
    disable.NotActive = notActive;
}

INSTANTIATE_TEST_SUITE_P(
    Components, SwitchOffTest,
    ::testing::Values(
        SwitchOffCase{"AutoDisable", [](GameObject& o) { addAutoDisable(o, false); }, true, true, false},
        SwitchOffCase{"AutoDisableNotActive", [](GameObject& o) { addAutoDisable(o, true); }, true, true, true},
        SwitchOffCase{"DisableOnCreate", [](GameObject& o) { o.addComponent<DisableOnCreate>(); }, false, false, false},
        SwitchOffCase{"DisableOnCreateNotActive",
                      [](GameObject& o) { o.addComponent<DisableOnCreate>().NotActive = true; }, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneTimeTest, CopyTransformTargetTakesTheTargetsPoseOnceAndStays) {
    GameObject* target = nullptr;
    GameObject* copy = nullptr;
    const glm::vec3 at{1.0f, 2.0f, 3.0f};
    const glm::quat turned = engine::quatFromEuler({0.0f, 45.0f, 0.0f});
    loadScene("Ambient", [&](Scene& s) {
        target = &s.createObject("Target");
        target->transform().setPositionAndRotation(at, turned);
        copy = &s.createObject("Copy");
        // Starts the copy away from the target, so that matching positions can only come from the
        // component.
        copy->transform().setPosition({9.0f, 9.0f, 9.0f});
        copy->addComponent<CopyTransformTarget>().Target = target;
    });
    step();
    EXPECT_NEAR(glm::distance(copy->transform().position(), at), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), turned)), 1.0f, 1e-5f);

    // Moves the target after the copy was made; a component that followed it would now leave the
    // first position.
    target->transform().setPosition({-5.0f, 0.0f, 0.0f});
    step();
    EXPECT_NEAR(glm::distance(copy->transform().position(), at), 0.0f, 1e-5f);
}

// ---------------------------------------------------------------- billboard

class LookAtCamTest : public EngineTest {
protected:
    // Puts the sign at the origin and publishes the camera through GlobalVariablesManager before
    // the sign is added. Each call points camera_ at the new scene's camera, so a test places the
    // camera after loading.
    LookAtCam& load(bool onlyY, bool scaleBasedOnDistance) {
        LookAtCam* sign = nullptr;
        loadScene("Ambient", [&](Scene& s) {
            camera_ = &s.createObject("PlayerCamera");
            GlobalVariablesManager::PlayerCamera = camera_;
            sign = &s.createObject("Sign").addComponent<LookAtCam>();
            sign->OnlyY = onlyY;
            sign->ScaleBasedOnDistance = scaleBasedOnDistance;
        });
        return *sign;
    }

    GameObject* camera_ = nullptr;
};

class ScaleTest : public LookAtCamTest, public ::testing::WithParamInterface<std::pair<float, float>> {};

// The vector (1, 2, 2) has length 3, so normalising it and multiplying by the distance puts the
// camera exactly that far from the sign at the origin. A distance of 1.3 is used as the scale
// unchanged, 0.5 is raised to 1 and 10 is cut to 1.75.
TEST_P(ScaleTest, ScaleIsTheDistanceClampedToOneAndOneAndThreeQuarters) {
    const auto [distance, scale] = GetParam();
    LookAtCam& sign = load(false, true);
    sign.SetIsUpdating(true);
    camera_->transform().setPosition(glm::normalize(glm::vec3(1.0f, 2.0f, 2.0f)) * distance);
    step();
    EXPECT_NEAR(glm::distance(sign.transform().localScale(), glm::vec3(scale)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, ScaleTest,
                         ::testing::Values(std::pair{0.5f, 1.0f}, std::pair{1.0f, 1.0f}, std::pair{1.3f, 1.3f},
                                           std::pair{1.75f, 1.75f}, std::pair{10.0f, 1.75f}));

TEST_F(LookAtCamTest, StandsStillUntilSwitchedOnAndAgainOnceSwitchedOff) {
    LookAtCam& sign = load(false, true);
    camera_->transform().setPosition({3.0f, 0.0f, 4.0f});
    step();
    // Compared exactly and not within a tolerance, because a sign that is switched off must not be
    // written to at all.
    EXPECT_EQ(sign.transform().forward(), engine::kWorldForward);
    EXPECT_EQ(sign.transform().localScale(), glm::vec3(1.0f));

    sign.SetIsUpdating(true);
    step();
    // The camera at (3, 0, 4) is 5 away, which gives the direction (0.6, 0, 0.8) and a scale cut
    // to 1.75.
    EXPECT_NEAR(glm::distance(sign.transform().forward(), glm::vec3(0.6f, 0.0f, 0.8f)), 0.0f, 1e-5f);
    EXPECT_NEAR(sign.transform().localScale().x, 1.75f, 1e-5f);

    sign.SetIsUpdating(false);
    // The new place is chosen to show up in both values: an update would turn the sign to (-1, 0,
    // 0) and scale it to 1.2, inside the clamp.
    camera_->transform().setPosition({-1.2f, 0.0f, 0.0f});
    step();
    EXPECT_NEAR(glm::distance(sign.transform().forward(), glm::vec3(0.6f, 0.0f, 0.8f)), 0.0f, 1e-5f);
    EXPECT_NEAR(sign.transform().localScale().x, 1.75f, 1e-5f);
}

// The camera at (3, 4, 0) is 5 away. The free sign tilts up to (0.6, 0.8, 0), while the OnlyY sign
// ignores the height and faces straight along the world's right.
TEST_F(LookAtCamTest, FacesTheCameraItselfOrOnlyItsBearing) {
    const glm::vec3 camera{3.0f, 4.0f, 0.0f};
    LookAtCam& free = load(false, false);
    free.SetIsUpdating(true);
    camera_->transform().setPosition(camera);
    step();
    EXPECT_NEAR(glm::distance(free.transform().forward(), glm::vec3(0.6f, 0.8f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(free.transform().localScale(), glm::vec3(1.0f));

    LookAtCam& upright = load(true, false);
    upright.SetIsUpdating(true);
    camera_->transform().setPosition(camera);
    step();
    EXPECT_NEAR(glm::distance(upright.transform().forward(), engine::kWorldRight), 0.0f, 1e-5f);
    // The forward direction alone would not reveal a sign rolled on its side, so its up vector is
    // checked as well.
    EXPECT_NEAR(glm::distance(upright.transform().up(), engine::kWorldUp), 0.0f, 1e-5f);
}

// ---------------------------------------------------------------- spawn points

constexpr glm::vec3 kScenePlace{0.0f, -50.0f, 0.0f};

// Spawn points and one spawning object built ahead of the level, so that they
// are created before its director.
class ButtonSpawnTest : public EngineTest {
protected:
    // The indices in the list must be below the number of points, since the builder uses them
    // without a range check; a negative one becomes a null entry.
    struct Layout {
        int points = 3;
        std::vector<int> list;  // indices into the points; -1 for an unset entry
        bool dontUseAutoSpawn = false;
    };

    // Starts in an empty scene, so that a test can write the saved flag before the level is
    // loaded.
    void SetUp() override {
        scenes::registerGame(engine_);
        engine_.scenes().add("Empty", [](Scene&) {});
        engine_.start("Empty");
    }

    // Call it before loadAndPlace, so that the level loads with the flag already stored.
    void setFinishedOnce(bool finished) {
        engine::SaveStore::standard().saveBool("hasAlready_FinishedTheGame_Once", finished);
    }

    // Loads the level and tells where the button was placed: the index of a
    // point, -1 where the scene put it, -2 elsewhere.
    int loadAndPlace(const Layout& layout) {
        // The builder is handed to the engine, so it carries its own copy of the layout and not a
        // reference to the argument.
        engine_.scenes().add("Level", [layout](Scene& s) {
            std::vector<GameObject*> points;
            for (int i = 0; i < layout.points; ++i) {
                points.push_back(&s.createObject("SpawnPoint" + std::to_string(i)));
                points.back()->transform().setPositionAndRotation(pointPosition(i), pointRotation(i));
            }
            GameObject& button = s.createObject("Button");
            button.transform().setPosition(kScenePlace);
            auto& spawn = button.addComponent<Button_Spawn>();
            spawn.DontUseAutoSpawn = layout.dontUseAutoSpawn;
            for (const int index : layout.list)
                spawn.List_SpawnPositions.push_back(index < 0 ? nullptr : points[index]);
            scenes::buildGame(s);
        });
        engine_.loadScene("Level");
        // The placement is read only after two frames, which leaves time for the load and for the
        // spawn to act.
        step(2);
        const engine::Transform& button = engine_.activeScene().find("Button")->transform();
        // The scene's own place lies 50 below the points, so it can't be mistaken for one of them.
        if (glm::distance(button.position(), kScenePlace) < 1e-4f) return -1;
        // A point counts only if position and rotation both match, so a button that was moved but
        // not turned gives -2. Neighbouring points differ by 30 degrees, a dot product of about
        // 0.966, far below the limit.
        for (int i = 0; i < layout.points; ++i)
            if (glm::distance(button.position(), pointPosition(i)) < 1e-4f &&
                std::abs(glm::dot(button.rotation(), pointRotation(i))) > 1.0f - 1e-5f)
                return i;
        return -2;
    }

    // Collects the distinct results of repeated loads, because a single load can't tell a fixed
    // choice from a random one.
    std::set<int> placesOverLoads(const Layout& layout, int loads) {
        std::set<int> places;
        for (int i = 0; i < loads; ++i) places.insert(loadAndPlace(layout));
        return places;
    }

    // Point 0 is at x = 10 turned by 30 degrees, point 1 at x = 20 turned by 60 degrees, and so
    // on, so no point shares its pose with another or with the untouched button.
    static glm::vec3 pointPosition(int i) { return {10.0f * static_cast<float>(i + 1), 0.0f, 5.0f}; }
    static glm::quat pointRotation(int i) {
        return engine::quatFromEuler({0.0f, 30.0f * static_cast<float>(i + 1), 0.0f});
    }
};

// Were the choice even among three points, twelve loads in a row would hit the first about once in
// 531,000 tries.
TEST_F(ButtonSpawnTest, BeforeAFinishedGameAlwaysTheFirstPoint) {
    setFinishedOnce(false);
    EXPECT_EQ(placesOverLoads({.list = {0, 1, 2}}, 12), (std::set<int>{0}));
}

// With even picks, 30 loads miss one of the three points about once in 64,000 tries. The set must
// also be free of -1, so an unset entry may not be drawn and leave the button where it was.
TEST_F(ButtonSpawnTest, AfterAFinishedGameAnyPointThatIsSetTheFirstIncluded) {
    setFinishedOnce(true);
    EXPECT_EQ(placesOverLoads({.list = {0, -1, 1, -1, 2}}, 30), (std::set<int>{0, 1, 2}));
}

TEST_F(ButtonSpawnTest, AfterAFinishedGameWithOnlyTheFirstSetTheFirstPoint) {
    setFinishedOnce(true);
    EXPECT_EQ(placesOverLoads({.list = {0, -1, -1}}, 8), (std::set<int>{0}));
}

struct StaysCase {
    const char* name;
    std::vector<int> list;
    bool dontUseAutoSpawn;
};

class SpawnStaysTest : public ButtonSpawnTest, public ::testing::WithParamInterface<StaysCase> {};

// The finished game is recorded, so the random choice would be open; an empty list, an unset first
// entry or the opt-out must each prevent it. The case FirstUnset shows that valid later entries
// don't make up for a missing first one.
TEST_P(SpawnStaysTest, LeavesTheObjectWhereTheScenePutIt) {
    setFinishedOnce(true);
    EXPECT_EQ(loadAndPlace({.list = GetParam().list, .dontUseAutoSpawn = GetParam().dontUseAutoSpawn}), -1);
}

INSTANTIATE_TEST_SUITE_P(Lists, SpawnStaysTest,
                         ::testing::Values(StaysCase{"Empty", {}, false}, StaysCase{"FirstUnset", {-1, 1, 2}, false},
                                           StaysCase{"DontUseAutoSpawn", {0, 1, 2}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
