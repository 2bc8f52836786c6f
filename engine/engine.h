/*
 * Holds the state of a running game and the interface through which the program, components and
 * tests reach it. Scenes own the objects; the component lists hold bare pointers to the same
 * components, sorted by execution order, and serve both the find templates and the passes of the
 * frame loop. A scene's name must be registered in scenes() before start or loadScene is given it;
 * frames are then stepped by the caller.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/random.h"
#include "engine/render/camera_effects.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/services/services.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"

namespace engine {

class AssetStore;
class AudioSystem;
class PhysicsWorld;
class TweenManager;
class Interface;
class InputSystem;
class Localization;

// The engine: owns the scenes, the clock and the frame loop. One exists at a
// time; the program makes one, and each test makes its own.
class Engine {
public:
    Engine();
    // Defined in the .cpp, where the subsystem types declared above are complete, as unique_ptr
    // needs to delete them.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // --- program and scenes
    SceneRegistry& scenes() { return scenes_; }
    // Runs once per program, before the first scene is loaded.
    void onProgramLoad(std::function<void()> hook) { programLoadHooks_.push_back(std::move(hook)); }
    // Runs the program-load hooks and loads the first scene at once.
    void start(std::string_view firstScene);
    // Single-mode load, carried out after the current frame.
    void loadScene(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_->name(); }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void keepAcrossSceneLoads(GameObject& object);
    void destroy(GameObject& object);
    void destroy(Component& component);

    // First by execution order, then by age, across both scenes. Disabled components count; those
    // on inactive objects or marked for destruction do not.
    template <class T>
    T* findFirstComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && isFindable(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> found;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && isFindable(*c)) found.push_back(t);
        return found;
    }
    // Calls `call` on each findable T, building no list: for every-frame readers like the renderer.
    template <class T, class Call>
    void forEachComponent(Call&& call) const {
        // `call` must not create components: registering one would insert into the vector walked
        // here.
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && isFindable(*c)) call(*t);
    }

    // --- the frame loop
    void stepFrame(Ticks realDelta = kFrameAt60);
    void stepFrames(int count, Ticks realDelta = kFrameAt60);
    // Steps whole frames until at least `seconds` of real time have passed.
    void runFor(double seconds, Ticks realDelta = kFrameAt60);

    // --- time
    int frameCount() const { return frame_; }
    Ticks gameTicks() const { return gameTicks_; }
    Ticks realTicks() const { return realTicks_; }
    // During a physics step the callbacks see the fixed step instead of the frame's delta.
    Ticks gameDelta() const { return inPhysicsStep_ ? kPhysicsStep : gameDelta_; }
    Ticks realDelta() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    // A negative scale becomes 0, which stops game time while real time runs on.
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    // Only stored: stepFrame goes by the delta its caller passes.
    void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    // --- subsystems
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    Interface& interface() { return *interface_; }
    InputSystem& input() { return *input_; }
    AssetStore& assets() { return *assets_; }
    AudioSystem& audio() { return *audio_; }
    Device& device() { return device_; }
    Random& random() { return random_; }
    RenderSettings& renderSettings() { return renderSettings_; }
    QualitySettings& quality() { return quality_; }
    Localization& localization() { return *localization_; }
    Services& services() { return *services_; }
    Advertising& advertising() { return services_->advertising; }
    ImpulseRecord& impulses() { return impulses_; }

    // --- delayed calls by name
    void invoke(Component& target, std::string_view method, float delay);
    void cancelInvoke(const Component& target, std::string_view method);
    bool isInvoking(const Component& target, std::string_view method) const;

private:
    friend class Component;
    friend class GameObject;

    // A call waits here by name and is looked up when due; the handle reads as empty if the target
    // is destroyed meanwhile.
    struct DelayedCall {
        Handle<Component> target;
        std::string method;
        Ticks deadline;
        // Breaks ties: of two calls with one deadline, the one asked for first runs first.
        std::uint64_t order;
    };

    void registerComponent(Component& component);
    void create(Component& component);
    void activationChanged(GameObject& object, bool wasActive);
    void enabledChanged(Component& component);
    bool isLive(const Component& component) const;
    static bool isFindable(const Component& component);

    // The components whose class may act in a moment, by execution order,
    // live or not: a pass asks each whether it is live when its turn comes.
    struct MomentList {
        // The bit in a component's idleMoments_ that lets runMoment drop it from members.
        std::uint8_t idleBit;
        std::vector<Component*> members;
    };
    // Pointers, so that registerComponent and forgetComponents change the lists themselves.
    std::array<MomentList*, 3> moments() { return {&everyFrame_, &afterEveryFrame_, &everyPhysicsStep_}; }
    template <class Call>
    void runMoment(MomentList& moment, Call&& call);
    static void insertInOrder(std::vector<Component*>& list, Component& component);
    template <class Doomed>
    void forgetComponents(Doomed&& doomed);

    void runFirstFrames();
    void runPhysicsSteps();
    void runDelayedCalls();
    void finishFrame();
    void destroyPending();
    void destroyNow(std::vector<GameObject*>& objects);
    void replaceScene(const std::string& name);

    static Engine* current_;

    SceneRegistry scenes_;
    std::vector<std::function<void()>> programLoadHooks_;
    std::unique_ptr<Scene> activeScene_;
    // Its objects are left alone by replaceScene, which destroys those of activeScene_.
    std::unique_ptr<Scene> persistentScene_;
    // Empty while no load is waiting; a later request overwrites it.
    std::string pendingScene_;
    // While set, neither registering nor activating creates a component; replaceScene does that
    // after the build.
    bool building_ = false;

    std::vector<Component*> components_;  // by execution order, then creation
    // Shared by the passes and replaceScene and kept between them to reuse its storage, so two
    // walks over it must not nest.
    std::vector<Component*> snapshot_;
    std::vector<Component*> switched_;  // the components an activation switch tells
    MomentList everyFrame_{Component::kIdleEveryFrame, {}};
    MomentList afterEveryFrame_{Component::kIdleAfterEveryFrame, {}};
    MomentList everyPhysicsStep_{Component::kIdleEveryPhysicsStep, {}};
    // A component stays here, on an inactive object perhaps for long, until beforeFirstFrame was
    // called or it is destroyed.
    std::vector<Component*> waitingForFirstFrame_;
    // Roots of trees to destroy; the objects under them are looked up at the frame's end.
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    // Grows with each registration, which lets replaceScene tell a new scene's components from
    // older ones.
    std::uint64_t nextSequence_ = 1;

    int frame_ = 0;
    Ticks realTicks_ = 0;
    Ticks gameTicks_ = 0;
    Ticks realDelta_ = 0;
    Ticks gameDelta_ = 0;
    // Below one physics step between frames.
    Ticks physicsAccumulator_ = 0;
    // The part of a tick, from 0 to below 1, that stepFrame could not yet give to the game clock.
    double scaledRemainder_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    bool inPhysicsStep_ = false;

    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextDelayedOrder_ = 1;

    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Interface> interface_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<AudioSystem> audio_;
    Device device_;
    Random random_;
    RenderSettings renderSettings_;
    QualitySettings quality_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<Services> services_;
    ImpulseRecord impulses_;
};

}  // namespace engine
