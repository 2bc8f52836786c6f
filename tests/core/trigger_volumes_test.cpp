/*
 * Moves a player capsule in and out of trigger volumes and checks which events, log lines and
 * arming changes follow. Listeners append words to heard_, so a test can compare both what
 * happened and in which order. A volume counts as armed while its collider is enabled, and one
 * volume can arm another through OtherTriggerToEnable. Entries and exits are reported by physics
 * steps, so each move is followed by one. The last tests cover a relay that has no volume and
 * sends its events when its methods are called, directly or by name.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/triggers/trigger_monster_appear.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "level/triggers/anim_event_scene_event.h"
#include "level/triggers/base_scene_events.h"
#include "level/triggers/on_trigger_events_scene_events.h"
#include "support/engine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr glm::vec3 kAway{-100.0f, 0.0f, 0.0f};

// The player's capsule and 2 m trigger cubes, each on its own object.
class TriggerVolumesTest : public EngineTest {
protected:
    // Volumes are created and wired inside build, before the first frame runs. Switches that act
    // at the start, such as DisableOnStart, have to be set there to take effect.
    void load(const std::function<void(engine::Scene&)>& build) {
        loadScene("Game", [&](engine::Scene& s) {
            player_ = &addPlayerCapsule(s, kAway);
            build(s);
        });
        step();
    }

    template <class Volume>
    Volume& addVolume(engine::Scene& s, const std::string& name, glm::vec3 at) {
        // The given position is the centre of the cube, which reaches 1 m to each side. The tests
        // place separate volumes 10 m apart, so the player can be in one without touching the
        // next.
        engine::GameObject& object = s.createObject(name);
        object.transform().setPosition(at);
        auto& box = object.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(2.0f);
        return object.addComponent<Volume>();
    }

    // An event whose one listener writes `word` to heard_.
    engine::SceneEvent heard(std::string word) {
        engine::SceneEvent event;
        // The word is captured by value, so the listener does not depend on the argument's
        // lifetime. It does hold this and must not outlive the fixture.
        event.add([this, word] { heard_.push_back(word); });
        return event;
    }

    void moveTo(glm::vec3 position) {
        player_->transform().setPosition(position);
        physicsStep();
    }
    // Moves to the centre whether or not the volume is armed, so tests also use it to walk into a
    // disarmed one and expect silence.
    void enter(const engine::Component& volume) { moveTo(volume.transform().position()); }
    void leave() { moveTo(kAway); }

    // Looks at the collider and not at the object's active state, so a volume on an inactive
    // object can count as armed.
    static bool armed(const engine::Component& volume) {
        return volume.gameObject().getComponent<engine::Collider>()->enabled();
    }

    static Lines logLines() {
        Lines lines;
        // Keeps the order of writing and drops the level, so errors would show up among the
        // expected lines too.
        for (const auto& entry : engine::Log::entries()) lines.push_back(entry.text);
        return lines;
    }

    engine::GameObject* player_ = nullptr;
    // GoogleTest builds a new fixture for each test, so this starts empty every time.
    Lines heard_;
};

TEST_F(TriggerVolumesTest, EntryLogsThenRelaysThenDisarmsThenArmsTheChainedVolume) {
    Base_SceneEvents* first = nullptr;
    Trigger_MonsterAppear* chained = nullptr;
    load([&](engine::Scene& s) {
        first = &addVolume<Base_SceneEvents>(s, "first", {0.0f, 0.0f, 0.0f});
        chained = &addVolume<Trigger_MonsterAppear>(s, "chained", {10.0f, 0.0f, 0.0f});
        chained->DisableOnStart = true;
        first->UseDebug = true;
        first->DisableOnTriggerEvent = true;
        first->OtherTriggerToEnable = chained;
        // The event is optional and starts out unset, so it needs a value before a listener can be
        // added.
        first->EventOnEnterTrigger.emplace();
        // The listener looks at the state while the entry is still being handled. Finding one log
        // line, this volume armed and the chained one disarmed proves that the log comes before
        // the relay and both arming changes after it.
        first->EventOnEnterTrigger->add([&] {
            heard_.push_back("logged " + std::to_string(engine::Log::count("Player enter")));
            heard_.push_back(armed(*first) ? "self armed" : "self disarmed");
            heard_.push_back(armed(*chained) ? "chained armed" : "chained disarmed");
        });
    });
    // Without this check the volume might have been armed from the start, and the later
    // expectation would prove nothing.
    ASSERT_FALSE(armed(*chained));

    enter(*first);
    EXPECT_EQ(heard_, (Lines{"logged 1", "self armed", "chained disarmed"}));
    EXPECT_FALSE(armed(*first));
    EXPECT_TRUE(armed(*chained));
    EXPECT_EQ(logLines(), (Lines{"Player enter"}));
}

class NonPlayerMoverTest : public TriggerVolumesTest, public ::testing::WithParamInterface<const char*> {};

// Logging, disarming, chaining and both events are switched on, so a reaction to the wrong tag
// would leave a trace in at least one of the checks at the end.
TEST_P(NonPlayerMoverTest, ProducesNothingInAnyVolume) {
    Base_SceneEvents* relay = nullptr;
    Trigger_MonsterAppear* chained = nullptr;
    OnTriggerEvents_SceneEvents* standalone = nullptr;
    load([&](engine::Scene& s) {
        relay = &addVolume<Base_SceneEvents>(s, "relay", {0.0f, 0.0f, 0.0f});
        chained = &addVolume<Trigger_MonsterAppear>(s, "chained", {10.0f, 0.0f, 0.0f});
        standalone = &addVolume<OnTriggerEvents_SceneEvents>(s, "standalone", {20.0f, 0.0f, 0.0f});
        chained->DisableOnStart = true;
        relay->UseDebug = true;
        relay->DisableOnTriggerEvent = true;
        relay->OtherTriggerToEnable = chained;
        relay->EventOnEnterTrigger = heard("relay enter");
        relay->EventOnExitTrigger = heard("relay exit");
        standalone->UseDebugLog = true;
        standalone->DisableAfterTriggerEvent = true;
        standalone->EventOnEnterTrigger = heard("standalone enter");
        standalone->EventOnExitTrigger = heard("standalone exit");
    });
    // Changed before the first move, so the capsule never enters a volume with its usual tag.
    player_->setTag(GetParam());

    for (const engine::Component* volume : std::vector<const engine::Component*>{relay, standalone}) {
        enter(*volume);
        // A further step inside the volume covers staying as well as entering and leaving.
        physicsStep();
        leave();
    }
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(engine::Log::entries().empty());
    EXPECT_TRUE(armed(*relay));
    EXPECT_TRUE(armed(*standalone));
    // Had the relay reacted, it would have armed this volume.
    EXPECT_FALSE(armed(*chained));
}

// The tag is compared exactly.
INSTANTIATE_TEST_SUITE_P(Tags, NonPlayerMoverTest, ::testing::Values("RubberBoat", "Untagged", "player"));

// The first entry switches the collider off, so neither leaving nor the second visit is reported.
// Of the four moves only the first leaves a word.
TEST_F(TriggerVolumesTest, DisableOnTriggerEventReactsToTheFirstEntryOnlyUntilSwitchedOnAgain) {
    Base_SceneEvents* volume = nullptr;
    load([&](engine::Scene& s) {
        volume = &addVolume<Base_SceneEvents>(s, "volume", {0.0f, 0.0f, 0.0f});
        volume->DisableOnTriggerEvent = true;
        volume->EventOnEnterTrigger = heard("enter");
        volume->EventOnExitTrigger = heard("exit");
    });
    enter(*volume);
    physicsStep();
    leave();
    enter(*volume);
    leave();
    EXPECT_EQ(heard_, (Lines{"enter"}));

    // The player is outside by now, so the next word comes from a real entry. It disarms the
    // volume once more, which is why no exit follows it.
    volume->SetIsEnabled(true);
    enter(*volume);
    leave();
    EXPECT_EQ(heard_, (Lines{"enter", "enter"}));
}

TEST_F(TriggerVolumesTest, DisableOnStartNeverReactsUntilSetIsEnabled) {
    Base_SceneEvents* volume = nullptr;
    load([&](engine::Scene& s) {
        volume = &addVolume<Base_SceneEvents>(s, "volume", {0.0f, 0.0f, 0.0f});
        volume->DisableOnStart = true;
        volume->EventOnEnterTrigger = heard("enter");
        volume->EventOnExitTrigger = heard("exit");
    });
    EXPECT_FALSE(armed(*volume));
    enter(*volume);
    leave();
    // The player stays here on purpose: the next block arms the volume around him.
    enter(*volume);
    physicsStep();
    EXPECT_TRUE(heard_.empty());

    // Armed while the player stands inside: the next step reports him entering.
    volume->SetIsEnabled(true);
    physicsStep();
    leave();
    EXPECT_EQ(heard_, (Lines{"enter", "exit"}));

    // Switched off while the player is outside, the volume stays silent when he walks in.
    volume->SetIsEnabled(false);
    enter(*volume);
    EXPECT_EQ(heard_, (Lines{"enter", "exit"}));
}

// An entry and an exit each arm the chained volume. Between them the test disarms it by hand,
// since a second arming could not be seen on a volume that is still armed.
TEST_F(TriggerVolumesTest, ChainArmsAfterEntryAndAgainAfterExit) {
    Trigger_MonsterAppear* first = nullptr;
    Base_SceneEvents* chained = nullptr;
    load([&](engine::Scene& s) {
        first = &addVolume<Trigger_MonsterAppear>(s, "first", {0.0f, 0.0f, 0.0f});
        chained = &addVolume<Base_SceneEvents>(s, "chained", {10.0f, 0.0f, 0.0f});
        chained->DisableOnStart = true;
        first->OtherTriggerToEnable = chained;
    });
    enter(*first);
    EXPECT_TRUE(armed(*chained));
    chained->SetIsEnabled(false);
    // Staying in the first volume is no event: it does not re-arm.
    physicsStep();
    EXPECT_FALSE(armed(*chained));
    leave();
    EXPECT_TRUE(armed(*chained));
}

TEST_F(TriggerVolumesTest, ArmingAnArmedVolumeWithThePlayerInsideSendsNoNewEntry) {
    Trigger_MonsterAppear* first = nullptr;
    Base_SceneEvents* chained = nullptr;
    load([&](engine::Scene& s) {
        first = &addVolume<Trigger_MonsterAppear>(s, "first", {0.0f, 0.0f, 0.0f});
        // Overlaps the first along x from -1 to 3.
        chained = &addVolume<Base_SceneEvents>(s, "chained", {1.0f, 0.0f, 0.0f});
        // The size is the full length, so 4 m around x = 1 gives the range -1 to 3. The player at
        // x = 0 therefore stands in both volumes at once.
        chained->gameObject().getComponent<engine::BoxCollider>()->size = {4.0f, 2.0f, 2.0f};
        chained->DisableOnStart = true;
        chained->EventOnEnterTrigger = heard("chained enter");
        first->OtherTriggerToEnable = chained;
    });
    enter(*first);
    // The chained volume is armed only while the first one handles its entry, so it gets another
    // step to find the player inside.
    physicsStep();
    EXPECT_EQ(heard_, (Lines{"chained enter"}));

    // Out of the first volume, still in the chained one: the exit re-arms it.
    moveTo({2.5f, 0.0f, 0.0f});
    // x = 2.5 lies beyond the first volume's edge at 1 and before the chained one's at 3. If
    // arming switched an enabled collider off and on, this step would report a second entry.
    physicsStep();
    EXPECT_EQ(heard_, (Lines{"chained enter"}));
}

struct DebugCase {
    const char* name;
    bool useDebug;
    Lines expected;
};

class UseDebugTest : public TriggerVolumesTest, public ::testing::WithParamInterface<DebugCase> {};

// The step between entering and leaving must add no line, so a full visit writes two lines with
// the switch on and none with it off.
TEST_P(UseDebugTest, WritesOneLinePerReactingEntryAndExit) {
    Trigger_MonsterAppear* volume = nullptr;
    load([&](engine::Scene& s) {
        volume = &addVolume<Trigger_MonsterAppear>(s, "volume", {0.0f, 0.0f, 0.0f});
        volume->UseDebug = GetParam().useDebug;
    });
    enter(*volume);
    physicsStep();
    leave();
    EXPECT_EQ(logLines(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Switch, UseDebugTest,
                         ::testing::Values(DebugCase{"Off", false, {}},
                                           DebugCase{"On", true, {"Player enter", "Player exit"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerVolumesTest, MonsterAppearWithoutSwitchesHasNoVisibleEffect) {
    Trigger_MonsterAppear* volume = nullptr;
    load([&](engine::Scene& s) { volume = &addVolume<Trigger_MonsterAppear>(s, "volume", {0.0f, 0.0f, 0.0f}); });
    // Taken after load(), so only what the visit causes can change it. The enabled flag alone
    // would miss a collider that was switched off and on again.
    const int arms = volume->gameObject().getComponent<engine::Collider>()->armCount();
    enter(*volume);
    leave();
    EXPECT_TRUE(engine::Log::entries().empty());
    EXPECT_TRUE(armed(*volume));
    EXPECT_EQ(volume->gameObject().getComponent<engine::Collider>()->armCount(), arms);
}

TEST_F(TriggerVolumesTest, ChainReachesAVolumeWhoseObjectWasInactiveAtLoad) {
    Trigger_MonsterAppear* first = nullptr;
    Base_SceneEvents* later = nullptr;
    load([&](engine::Scene& s) {
        first = &addVolume<Trigger_MonsterAppear>(s, "first", {0.0f, 0.0f, 0.0f});
        later = &addVolume<Base_SceneEvents>(s, "later", {10.0f, 0.0f, 0.0f});
        // Disarmed by hand and not through DisableOnStart, so nothing the volume does at its own
        // start can undo the arming it receives while inactive.
        later->gameObject().getComponent<engine::Collider>()->setEnabled(false);
        later->gameObject().setActive(false);
        later->EventOnEnterTrigger = heard("later enter");
        first->OtherTriggerToEnable = later;
    });
    enter(*first);
    // Arming reaches the collider although the object is still inactive.
    EXPECT_TRUE(armed(*later));

    // The volume first becomes active here. It must keep the armed state given earlier, or the
    // entry would go unheard.
    later->gameObject().setActive(true);
    enter(*later);
    EXPECT_EQ(heard_, (Lines{"later enter"}));
}

struct StandaloneCase {
    const char* name;
    // The only setting that differs between the cases; the fields after it are the expected
    // results.
    bool disableAfterTriggerEvent;
    Lines log;
    Lines heard;
    bool armedAtEnd;
};

class StandaloneVolumeTest : public TriggerVolumesTest, public ::testing::WithParamInterface<StandaloneCase> {};

// The player enters, stays, leaves and enters again. If the volume stays armed, that gives three
// log lines and five words: two per entry and one for the exit. If it disarms, only the first
// entry counts, with one line and two words.
TEST_P(StandaloneVolumeTest, LogsRelaysAndDisarmsAfterTheListeners) {
    OnTriggerEvents_SceneEvents* volume = nullptr;
    load([&](engine::Scene& s) {
        volume = &addVolume<OnTriggerEvents_SceneEvents>(s, "volume", {0.0f, 0.0f, 0.0f});
        volume->UseDebugLog = true;
        volume->DisableAfterTriggerEvent = GetParam().disableAfterTriggerEvent;
        volume->EventOnEnterTrigger.emplace();
        volume->EventOnEnterTrigger->add([&] {
            // Checked from inside the listener, since after the move the order of log line and
            // event could no longer be told.
            heard_.push_back(engine::Log::contains("OnEnterTrigger") ? "enter after log" : "enter before log");
            heard_.push_back(armed(*volume) ? "armed" : "disarmed");
        });
        volume->EventOnExitTrigger = heard("exit");
    });
    enter(*volume);
    physicsStep();
    leave();
    enter(*volume);
    EXPECT_EQ(logLines(), GetParam().log);
    EXPECT_EQ(heard_, GetParam().heard);
    EXPECT_EQ(armed(*volume), GetParam().armedAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, StandaloneVolumeTest,
    ::testing::Values(StandaloneCase{"StaysArmed",
                                     false,
                                     {"OnEnterTrigger", "OnExitTrigger", "OnEnterTrigger"},
                                     {"enter after log", "armed", "exit", "enter after log", "armed"},
                                     true},
                      StandaloneCase{
                          "DisarmsAfterTheFirstEvent", true, {"OnEnterTrigger"}, {"enter after log", "armed"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both events are left unset on both volumes. Entering and leaving must skip the missing event
// without an error entry and still write the log line, whose text differs between the two types.
TEST_F(TriggerVolumesTest, RelaysWithUnsetEventsOnlyLog) {
    Base_SceneEvents* relay = nullptr;
    OnTriggerEvents_SceneEvents* standalone = nullptr;
    load([&](engine::Scene& s) {
        relay = &addVolume<Base_SceneEvents>(s, "relay", {0.0f, 0.0f, 0.0f});
        standalone = &addVolume<OnTriggerEvents_SceneEvents>(s, "standalone", {10.0f, 0.0f, 0.0f});
        relay->UseDebug = true;
        standalone->UseDebugLog = true;
    });
    enter(*relay);
    leave();
    enter(*standalone);
    leave();
    EXPECT_EQ(logLines(), (Lines{"Player enter", "Player exit", "OnEnterTrigger", "OnExitTrigger"}));
}

class AnimEventTest : public TriggerVolumesTest {
protected:
    // Needs no collider and no player movement, because the relay reacts to calls only. The events
    // are wired during the build, as with the volumes.
    AnimEvent_SceneEvent& loadRelay(const std::function<void(AnimEvent_SceneEvent&)>& wire) {
        AnimEvent_SceneEvent* relay = nullptr;
        load([&](engine::Scene& s) {
            relay = &s.createObject("animated").addComponent<AnimEvent_SceneEvent>();
            wire(*relay);
        });
        return *relay;
    }
};

// The third event stays unset. The calls run 4, 3, 1, 2, so the words come out as 4, 1, 2 only if
// each method sends its own event and the unset one is passed over.
TEST_F(AnimEventTest, EachSendInvokesItsOwnEventAndAnUnsetOneDoesNothing) {
    AnimEvent_SceneEvent& relay = loadRelay([&](AnimEvent_SceneEvent& r) {
        r.EventToSend1 = heard("1");
        r.EventToSend2 = heard("2");
        r.EventToSend4 = heard("4");
    });
    relay.SendEvent4();
    relay.SendEvent3();
    relay.SendEvent1();
    relay.SendEvent2();
    EXPECT_EQ(heard_, (Lines{"4", "1", "2"}));
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(AnimEventTest, SendsAreReachedByName) {
    AnimEvent_SceneEvent& relay = loadRelay([&](AnimEvent_SceneEvent& r) { r.EventToSend2 = heard("2"); });
    relay.invoke("SendEvent2", 0.0f);
    relay.invoke("SendEvent3", 0.0f);
    // The calls are queued with no delay and run in the next frame, so nothing can be checked
    // before this step.
    step();
    EXPECT_EQ(heard_, (Lines{"2"}));
    EXPECT_TRUE(engine::Log::entries().empty());

    // The relay has no method of this name, which is logged as an error. SendEvent3 exists and
    // merely has no event, so it left the log empty above.
    relay.invoke("SendEvent5", 0.0f);
    step();
    // Must stop the test on an empty log, since calling back() on an empty vector is undefined.
    ASSERT_EQ(engine::Log::entries().size(), 1u);
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Error);
}

}  // namespace
