/*
 * Checks when and in what order the engine calls a component's callbacks: creation, enabling,
 * first frame, frames, physics steps and destruction. Recorders append one line per callback to a
 * shared list, and most tests compare that list with the exact sequence they expect. A test builds
 * a scene through loadScene, which already runs the creation callbacks, then advances with step
 * and compares. Clearing the list between two phases limits the next comparison to the later one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

// One list for every recorder, so lines of different objects interleave in call order. That
// interleaving is what the comparisons check.
std::vector<std::string> calls;

// Labels its lines with the id it was given, not with the object's name. A lower execution order
// takes its turn earlier, so -100 runs ahead of the default 0.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
    int executionOrder() const override { return order_; }

protected:
    void whenCreated() override { calls.push_back(id_ + ".created"); }
    void whenEnabled() override { calls.push_back(id_ + ".enabled"); }
    void whenDisabled() override { calls.push_back(id_ + ".disabled"); }
    void beforeFirstFrame() override { calls.push_back(id_ + ".first"); }
    void everyFrame() override { calls.push_back(id_ + ".frame"); }
    void whenDestroyed() override { calls.push_back(id_ + ".destroyed"); }

private:
    std::string id_;
    int order_;
};

// Follows its handle every frame without testing it first.
class Follower : public engine::Component {
public:
    // A handle reads empty once its object is destroyed, where a raw pointer would dangle.
    engine::Handle<engine::GameObject> Target;

protected:
    // The target is already active; the line matters for its dereference, which raises an error
    // when the handle is empty.
    void everyFrame() override { Target->setActive(true); }
};

class LifecycleTest : public EngineTest {
protected:
    // The list outlives a single test, so lines left by an earlier one must go before the scene
    // loads.
    LifecycleTest() { calls.clear(); }
};

// The director is added second but has order -100. Created and enabled run as a pair for one
// component before the next gets its turn, while first and frame are separate passes: both firsts
// come before either frame.
TEST_F(LifecycleTest, CreationOfTheWholeSceneComesBeforeAnyFirstFrameInExecutionOrder) {
    loadScene("S", [](engine::Scene& s) {
        s.createObject("spawn").addComponent<Recorder>("spawn");
        s.createObject("director").addComponent<Recorder>("director", -100);
    });
    EXPECT_EQ(calls,
              (std::vector<std::string>{"director.created", "director.enabled", "spawn.created", "spawn.enabled"}));
    calls.clear();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"director.first", "spawn.first", "director.frame", "spawn.frame"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    engine::GameObject* later = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        later = &s.createObject("later");
        later->addComponent<Recorder>("later");
        // Switched off inside the builder, before creation callbacks run, so even whenCreated is
        // held back.
        later->setActive(false);
    });
    step();
    EXPECT_TRUE(calls.empty());
    // Creation happens inside this call; the comparison below runs without another step.
    later->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"later.created", "later.enabled"}));
    // Off and on again before the first frame adds a disabled and an enabled line but no second
    // created, and beforeFirstFrame still runs just once.
    later->setActive(false);
    later->setActive(true);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"later.created", "later.enabled", "later.disabled", "later.enabled",
                                               "later.first", "later.frame"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndHandlesReadEmpty) {
    engine::GameObject* object = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        object = &s.createObject("parent");
        s.createObject("child", object).addComponent<Recorder>("child");
    });
    step();
    engine::Handle<engine::GameObject> handle(object);
    // Only the parent is destroyed below; this handle shows that its child goes with it.
    engine::Handle<Recorder> child(object->transform().children()[0]->gameObject().getComponent<Recorder>());
    engine_.destroy(*object);
    // destroy marks the object, and the handle stays usable until the frame ends.
    EXPECT_TRUE(handle);
    calls.clear();
    step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(child);
    // There is no child.frame: an object marked for destruction gets no further frame callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.disabled", "child.destroyed"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    engine::Handle<engine::GameObject> survivor;
    engine::Handle<engine::GameObject> local;
    loadScene("A", [&](engine::Scene& s) {
        survivor = &s.createObject("survivor");
        local = &s.createObject("local");
        engine::Engine::current().keepAcrossSceneLoads(*survivor);
    });
    std::string nameDuringCreation;
    struct NameReader : engine::Component {
        std::string* out;
        explicit NameReader(std::string* o) : out(o) {}
        // Records which scene name is active at the moment a component of the new scene is
        // created.
        void whenCreated() override { *out = engine::Engine::current().activeSceneName(); }
    };
    engine_.scenes().add("B",
                         [&](engine::Scene& s) { s.createObject("b").addComponent<NameReader>(&nameDuringCreation); });
    // The load is only requested here; the old scene stays active until the next step carries it
    // out.
    engine_.loadScene("B");
    EXPECT_EQ(engine_.activeSceneName(), "A");
    step();
    EXPECT_EQ(engine_.activeSceneName(), "B");
    EXPECT_EQ(nameDuringCreation, "B");
    EXPECT_TRUE(survivor);
    EXPECT_FALSE(local);
}

TEST_F(LifecycleTest, ChildrenOfAnObjectKeptAcrossLoadsDuringItsCreationAreCreatedToo) {
    struct Keeper : engine::Component {
        // This changes where the root belongs while the creation pass is still running. Its child
        // must be neither skipped nor created twice.
        void whenCreated() override { engine::Engine::current().keepAcrossSceneLoads(gameObject()); }
    };
    loadScene("S", [](engine::Scene& s) {
        engine::GameObject& root = s.createObject("service");
        root.addComponent<Keeper>();
        s.createObject("source", &root).addComponent<Recorder>("source");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"source.created", "source.enabled"}));
}

// A pass asks each component whether it is live when its turn comes, not when
// the pass begins; what is added during a pass waits for the next frame.
TEST_F(LifecycleTest, SwitchesDuringAPassCountAtEachComponentsTurn) {
    struct Switcher : engine::Component {
        Recorder* later = nullptr;
        engine::GameObject* spawnIn = nullptr;
        // Puts the switcher's turn ahead of the recorders at 0, so what it changes is seen in the
        // same pass.
        int executionOrder() const override { return -1; }
        void everyFrame() override {
            calls.push_back("switcher.frame");
            later->setEnabled(true);
            if (spawnIn != nullptr) spawnIn->addComponent<Recorder>("spawned");
            // Cleared so that the second frame spawns nothing.
            spawnIn = nullptr;
        }
    };
    loadScene("S", [](engine::Scene& s) {
        engine::GameObject& object = s.createObject("o");
        Switcher& switcher = object.addComponent<Switcher>();
        switcher.later = &object.addComponent<Recorder>("later");
        switcher.later->setEnabled(false);
        switcher.spawnIn = &object;
    });
    calls.clear();
    step();
    // later.frame comes without later.first, because the first-frame pass was over when the switch
    // was made. later.first follows in the next frame, together with the first callbacks of the
    // spawned recorder.
    EXPECT_EQ(calls, (std::vector<std::string>{"switcher.frame", "later.enabled", "spawned.created", "spawned.enabled",
                                               "later.frame"}));
    calls.clear();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"later.first", "spawned.first", "switcher.frame", "later.frame",
                                               "spawned.frame"}));
}

TEST_F(LifecycleTest, AnInactiveParentSwitchesOffWhatIsMovedUnderIt) {
    engine::GameObject* closed = nullptr;
    engine::GameObject* moved = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        closed = &s.createObject("closed");
        closed->setActive(false);
        moved = &s.createObject("moved");
        moved->addComponent<Recorder>("moved");
        s.createObject("inner", moved).addComponent<Recorder>("inner");
    });
    step();
    calls.clear();
    // The move alone turns the whole subtree inactive, though neither moved nor inner was switched
    // off itself.
    moved->transform().setParent(&closed->transform());
    EXPECT_FALSE(moved->transform().children()[0]->gameObject().activeInHierarchy());
    step();
    closed->setActive(true);
    step();
    // No frame lines come from the step taken under the closed parent, and reactivation repeats
    // neither created nor first.
    EXPECT_EQ(calls, (std::vector<std::string>{"moved.disabled", "inner.disabled", "moved.enabled", "inner.enabled",
                                               "moved.frame", "inner.frame"}));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void everyFrame() override { throw std::invalid_argument("ActivatedButtonColor"); }
    };
    loadScene("S", [](engine::Scene& s) {
        s.createObject("bad").addComponent<Thrower>();
        s.createObject("good").addComponent<Recorder>("good");
    });
    step();
    // The throwing object was added first, so this line shows that the pass went on after the
    // exception.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.frame"), calls.end());
    ASSERT_FALSE(engine::Log::entries().empty());
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Error);
}

TEST_F(LifecycleTest, AnEmptyHandleEndsOnlyTheCallbackThatFollowsItWithALogLineNamingTheComponent) {
    engine::GameObject* target = nullptr;
    loadScene("S", [&](engine::Scene& s) {
        target = &s.createObject("target");
        s.createObject("follower").addComponent<Follower>().Target = target;
        s.createObject("good").addComponent<Recorder>("good");
    });
    // The log line names the component type, its object and the handle's type, so the exact text
    // is compared.
    const std::string line =
        "Exception in (anonymous namespace)::Follower on 'follower': dereferenced an empty Handle<engine::GameObject>";
    step();
    engine_.destroy(*target);
    step();
    EXPECT_EQ(engine::Log::count(line), 0) << "the target lives until the end of the frame that destroys it";
    step(2);
    EXPECT_EQ(engine::Log::count(line), 2) << "once per frame, the frame going on";
    // One step before the destroy, one with it and two after make four frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.frame"), 4);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    struct Counter : engine::Component {
        int steps = 0;
        void everyPhysicsStep() override { ++steps; }
    };
    Counter* counter = nullptr;
    loadScene("S", [&](engine::Scene& s) { counter = &s.createObject("c").addComponent<Counter>(); });
    runFor(1.0);
    // One second of game time holds 50 steps of 0.02 s.
    EXPECT_EQ(counter->steps, 50);
    // Game time now stands still, so another second of running adds no step.
    engine_.setTimeScale(0.0f);
    runFor(1.0);
    EXPECT_EQ(counter->steps, 50);
}

}  // namespace
