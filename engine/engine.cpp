/*
 * Carries components from registration to destruction and runs the frame loop that calls them.
 * Each component enters lists kept by execution order, is created once its object is active, and
 * is then called in the passes of stepFrame. A pass walks a copy of its list, while destroy and
 * loadScene only note a request, which finishFrame carries out when the passes are over. Real and
 * game time advance in whole ticks, and physics and delayed calls follow game time.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/base/assets.h"
#include "engine/base/block_pool.h"
#include "engine/base/log.h"
#include "engine/input/input_system.h"
#include "engine/localization/localization.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/guarded.h"
#include "engine/tween/tween.h"
#include "engine/ui/interface.h"

namespace engine {

namespace {
constexpr int kReservedBlocks = 32;
}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine()
    : activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>("KeptAcrossSceneLoads")),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<PhysicsWorld>()),
      interface_(std::make_unique<Interface>()),
      input_(std::make_unique<InputSystem>()),
      assets_(std::make_unique<AssetStore>()),
      audio_(std::make_unique<AudioSystem>()),
      localization_(std::make_unique<Localization>()),
      services_(std::make_unique<Services>()) {
    assert(current_ == nullptr && "one engine at a time");
    current_ = this;
    // Routine frames and tweens are made while the scene runs: have blocks ready.
    block_pool::reserve(kReservedBlocks);
}

Engine::~Engine() {
    // Components are told of their end while the engine still answers them.
    std::vector<GameObject*> all;
    for (auto* scene : {activeScene_.get(), persistentScene_.get()})
        for (const auto& object : scene->objects_) all.push_back(object.get());
    // This empties both scenes while current_ is still set; the members are destroyed later, when
    // it is null.
    destroyNow(all);
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ != nullptr);
    return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

// ---------------------------------------------------------------- scenes

void Engine::start(std::string_view firstScene) {
    for (const auto& hook : programLoadHooks_) hook();
    replaceScene(std::string(firstScene));
}

void Engine::loadScene(std::string_view name) {
    // An unknown name leaves the running scene and any earlier request alone; of several valid
    // requests, the last wins.
    if (!scenes_.contains(name)) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return;
    }
    pendingScene_ = std::string(name);
}

// The old scene's last callbacks run before the new scene exists. An unregistered name leaves an
// empty scene of that name active.
void Engine::replaceScene(const std::string& name) {
    std::vector<GameObject*> old;
    for (const auto& object : activeScene_->objects_) old.push_back(object.get());
    destroyNow(old);
    activeScene_ = std::make_unique<Scene>(name);
    const SceneBuilder* builder = scenes_.find(name);
    if (builder == nullptr) {
        Log::error("Scene '" + name + "' is not registered");
        return;
    }
    // Components registered from here on get this number or a higher one. If it is 40, a kept
    // component numbered 12 is passed over below.
    const std::uint64_t firstOfScene = nextSequence_;
    building_ = true;
    try {
        (*builder)(*activeScene_);
    } catch (const std::exception& e) {
        Log::error("Scene '" + name + "' failed to build: " + e.what());
    }
    building_ = false;
    // So that switching even the whole scene on or off later grows no list.
    switched_.reserve(components_.size());
    // Every creation callback of the scene runs before any first-frame
    // callback. Membership is by creation, not by scene: a creation callback
    // may move its object's tree into the kept scene.
    snapshot_ = components_;
    // Walks a copy, as a callback may add components, which registerComponent then creates itself.
    // created_ is tested because an earlier callback may have activated a later component's
    // object.
    for (Component* c : snapshot_)
        if (!c->created_ && c->sequence_ >= firstOfScene && !c->destroyRequested_ &&
            c->gameObject().activeInHierarchy())
            create(*c);
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    return activeScene_->createObject(std::move(name), parent);
}

void Engine::keepAcrossSceneLoads(GameObject& object) {
    // Passing a child moves its whole tree. Only ownership changes hands, so pointers to the
    // objects stay valid.
    GameObject& root = object.transform().root()->gameObject();
    Scene& from = root.scene();
    if (&from == persistentScene_.get()) return;
    std::vector<GameObject*> moving;
    for (const auto& o : from.objects_)
        if (o->transform().isChildOf(root.transform())) moving.push_back(o.get());
    for (GameObject* o : moving) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](const auto& p) { return p.get() == o; });
        persistentScene_->objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = persistentScene_.get();
    }
}

void Engine::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    for (const auto& o : object.scene().objects_) {
        if (!o->transform().isChildOf(object.transform())) continue;
        // Marked at once, the tree's components get no more frame callbacks and are no longer
        // found, but stay in memory until the frame ends.
        o->destroyRequested_ = true;
        for (const auto& c : o->components_) c->destroyRequested_ = true;
    }
    pendingDestroy_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponentDestroy_.push_back(&component);
}

// ---------------------------------------------------------------- lifecycle

// After those of a lower or the same execution order: the order of creation.
void Engine::insertInOrder(std::vector<Component*>& list, Component& component) {
    const int order = component.executionOrder();
    // With orders -1, 0, 0, 5 a new 0 goes just before the 5. The search needs a sorted list, so a
    // component's order must not change after registration.
    const auto at = std::upper_bound(list.begin(), list.end(), order,
                                     [](int o, const Component* c) { return o < c->executionOrder(); });
    list.insert(at, &component);
}

template <class Doomed>
void Engine::forgetComponents(Doomed&& doomed) {
    // A component must leave all these lists before it is freed, as they hold bare pointers.
    std::erase_if(components_, doomed);
    for (MomentList* moment : moments()) std::erase_if(moment->members, doomed);
    std::erase_if(waitingForFirstFrame_, doomed);
}

void Engine::registerComponent(Component& component) {
    component.sequence_ = nextSequence_++;
    // Listed before its creation, so its own creation callback can find it. During a scene build
    // creation waits for replaceScene, on an inactive object for activationChanged.
    insertInOrder(components_, component);
    for (MomentList* moment : moments()) insertInOrder(moment->members, component);
    insertInOrder(waitingForFirstFrame_, component);
    component.attachToWorld();
    if (!building_ && component.gameObject().activeInHierarchy()) create(component);
}

void Engine::create(Component& component) {
    // Set before the callback, so that switching the object from within it does not create the
    // component twice.
    component.created_ = true;
    guardedCall(component, [](Component& c) { c.whenCreated(); });
    if (component.enabled_ && !component.destroyRequested_ && component.gameObject().activeInHierarchy())
        guardedCall(component, [](Component& c) { c.whenEnabled(); });
}

void Engine::activationChanged(GameObject& object, bool wasActive) {
    const bool isActive = object.activeInHierarchy();
    if (wasActive == isActive) return;
    // Nested switches (a component switching another object as it is told)
    // each work on their own top part of the one list.
    const std::size_t first = switched_.size();
    const struct Trim {
        std::vector<Component*>& list;
        std::size_t size;
        ~Trim() { list.resize(size); }
    } trim{switched_, first};
    for (Component* c : components_)
        if (c->gameObject().transform().isChildOf(object.transform())) switched_.push_back(c);
    const std::size_t end = switched_.size();
    for (std::size_t i = first; i < end; ++i) {
        // Read by index, since a nested switch may grow the list and move its storage.
        Component* c = switched_[i];
        if (c->destroyRequested_) continue;
        if (isActive) {
            if (!c->created_) {
                if (!building_) create(*c);
            } else if (c->enabled_) {
                guardedCall(*c, [](Component& x) { x.whenEnabled(); });
            }
        } else if (c->created_) {
            routines_.stopAll(*c);
            if (c->enabled_) guardedCall(*c, [](Component& x) { x.whenDisabled(); });
        }
    }
}

void Engine::enabledChanged(Component& component) {
    // The others need no word now: create and activationChanged read enabled_ when their turn
    // comes. No routine is stopped here, unlike on deactivation.
    if (!component.created_ || component.destroyRequested_ || !component.gameObject().activeInHierarchy()) return;
    if (component.enabled_)
        guardedCall(component, [](Component& c) { c.whenEnabled(); });
    else
        guardedCall(component, [](Component& c) { c.whenDisabled(); });
}

bool Engine::isLive(const Component& component) const {
    return component.created_ && component.enabled_ && !component.destroyRequested_ &&
           component.gameObject().activeInHierarchy();
}

bool Engine::isFindable(const Component& component) {
    // Wider than isLive: a disabled or not yet created component is found too.
    return !component.destroyRequested_ && component.gameObject().activeInHierarchy();
}

template <class Call>
void Engine::runMoment(MomentList& moment, Call&& call) {
    // Components registered by a callback wait for this moment's next pass. The copied pointers
    // stay valid because destroy only marks until finishFrame.
    snapshot_.assign(moment.members.begin(), moment.members.end());
    bool idleFound = false;
    for (Component* c : snapshot_) {
        if (!isLive(*c)) continue;
        guardedCall(*c, call);
        idleFound = idleFound || (c->idleMoments_ & moment.idleBit) != 0;
    }
    // A component that has this moment's idle bit after its turn is dropped from the list and not
    // asked again.
    if (idleFound)
        std::erase_if(moment.members, [&](const Component* c) { return (c->idleMoments_ & moment.idleBit) != 0; });
}

// ---------------------------------------------------------------- frame loop

void Engine::stepFrame(Ticks realDelta) {
    // A negative delta counts as 0, and a long stall advances the clocks by at most
    // kMaximumFrameTime.
    realDelta = std::clamp<Ticks>(realDelta, 0, kMaximumFrameTime);
    ++frame_;
    realDelta_ = realDelta;
    realTicks_ += realDelta;
    // The fraction cut off is carried over, so slow motion loses no time: at scale 0.5, a delta of
    // 3 ticks gives 1.5, so 1 with 0.5 kept; the next gives 2.0, so 2 with nothing kept.
    const double scaled = static_cast<double>(realDelta) * timeScale_ + scaledRemainder_;
    gameDelta_ = static_cast<Ticks>(scaled);
    scaledRemainder_ = scaled - static_cast<double>(gameDelta_);
    gameTicks_ += gameDelta_;

    // Input is read before any callback of the frame, and afterEveryFrame comes late enough to see
    // what routines and tweens did. finishFrame must follow the last pass, since it frees
    // components.
    input_->update();
    runFirstFrames();
    runPhysicsSteps();
    runMoment(everyFrame_, [](Component& c) { c.everyFrame(); });
    runDelayedCalls();
    routines_.resumeAll(frame_, gameTicks_, realTicks_);
    services_->queue.deliver(realTicks_);
    tweens_->update(frame_, gameDelta_, realDelta_);
    runMoment(afterEveryFrame_, [](Component& c) { c.afterEveryFrame(); });
    finishFrame();
    audio_->update();
}

void Engine::stepFrames(int count, Ticks realDelta) {
    for (int i = 0; i < count; ++i) stepFrame(realDelta);
}

void Engine::runFor(double seconds, Ticks realDelta) {
    // realDelta must be above 0, since only the real clock ends the loop. The last frame may
    // overshoot: 25 ticks at 10 a frame take three frames.
    const Ticks end = realTicks_ + ticksFromSeconds(seconds);
    while (realTicks_ < end) stepFrame(realDelta);
}

void Engine::runFirstFrames() {
    // Most frames nobody waiting is ready: those on inactive objects wait on.
    const auto ready = [this](const Component* c) { return !c->started_ && isLive(*c); };
    if (std::none_of(waitingForFirstFrame_.begin(), waitingForFirstFrame_.end(), ready)) return;
    snapshot_.assign(waitingForFirstFrame_.begin(), waitingForFirstFrame_.end());
    for (Component* c : snapshot_) {
        // A component no longer live at its turn stays queued for a later frame.
        if (c->started_ || !isLive(*c)) continue;
        c->started_ = true;
        guardedCall(*c, [](Component& x) { x.beforeFirstFrame(); });
    }
    std::erase_if(waitingForFirstFrame_, [](const Component* c) { return c->started_; });
}

void Engine::runPhysicsSteps() {
    // Leftover time is kept: with a step of 20 ticks, a frame of 50 runs two steps and leaves 10.
    // At time scale 0 nothing gathers, so no step runs.
    physicsAccumulator_ += gameDelta_;
    while (physicsAccumulator_ >= kPhysicsStep) {
        physicsAccumulator_ -= kPhysicsStep;
        inPhysicsStep_ = true;
        runMoment(everyPhysicsStep_, [](Component& c) { c.everyPhysicsStep(); });
        physics_->step(secondsFromTicks(kPhysicsStep));
        inPhysicsStep_ = false;
    }
}

void Engine::runDelayedCalls() {
    // Due calls run in the order of their deadlines; a call may add others.
    for (;;) {
        // Finds the earliest due call by a full scan. At tick 100, deadlines 90, 80 and 120 run as
        // 80, then 90, while 120 waits; equal deadlines run in the order of asking.
        auto due = delayedCalls_.end();
        for (auto it = delayedCalls_.begin(); it != delayedCalls_.end(); ++it) {
            if (it->deadline > gameTicks_) continue;
            if (due == delayedCalls_.end() || it->deadline < due->deadline ||
                (it->deadline == due->deadline && it->order < due->order))
                due = it;
        }
        if (due == delayedCalls_.end()) return;
        // Taken out before it runs, because the method may call invoke or cancelInvoke, which
        // change the vector.
        const DelayedCall call = std::move(*due);
        delayedCalls_.erase(due);
        Component* target = call.target.get();
        // One for a disabled component or an inactive object still runs.
        if (target == nullptr || target->destroyRequested_) continue;
        guardedCall(*target, [&](Component& c) {
            if (!c.callMethod(call.method))
                Log::error("Trying to invoke method " + c.gameObject().name() + "." + call.method +
                           " couldn't be called.");
        });
    }
}

void Engine::invoke(Component& target, std::string_view method, float delay) {
    // Game time is counted, so time scale 0 holds the call back; a negative delay counts as 0.
    delayedCalls_.push_back({Handle<Component>(target), std::string(method),
                             gameTicks_ + ticksFromSeconds(std::max(0.0f, delay)), nextDelayedOrder_++});
}

void Engine::cancelInvoke(const Component& target, std::string_view method) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return d.target == &target && d.method == method; });
}

bool Engine::isInvoking(const Component& target, std::string_view method) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& d) { return d.target == &target && d.method == method; });
}

void Engine::finishFrame() {
    destroyPending();
    if (!pendingScene_.empty()) {
        const std::string name = std::move(pendingScene_);
        // Emptied before the load, so a loadScene from the new scene's creation callbacks is kept
        // for the next frame's end.
        pendingScene_.clear();
        replaceScene(name);
    }
}

void Engine::destroyPending() {
    // Components go first: freeing an object frees its components, which would leave pointers
    // queued here dangling.
    for (Component* c : pendingComponentDestroy_) {
        if (c->created_) {
            routines_.stopAll(*c);
            if (c->enabled_ && c->gameObject().activeInHierarchy())
                guardedCall(*c, [](Component& x) { x.whenDisabled(); });
            guardedCall(*c, [](Component& x) { x.whenDestroyed(); });
        }
        c->detachFromWorld();
        forgetComponents([c](const Component* x) { return x == c; });
        auto& owned = c->gameObject().components_;
        std::erase_if(owned, [&](const auto& p) { return p.get() == c; });
    }
    pendingComponentDestroy_.clear();
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> doomed;
    for (GameObject* root : pendingDestroy_)
        for (const auto& o : root->scene().objects_)
            if (o->transform().isChildOf(root->transform()) &&
                std::find(doomed.begin(), doomed.end(), o.get()) == doomed.end())
                doomed.push_back(o.get());
    // Emptied first, so a destroy from an end callback waits for the next frame's end.
    pendingDestroy_.clear();
    destroyNow(doomed);
}

void Engine::destroyNow(std::vector<GameObject*>& objects) {
    std::vector<Component*> doomed;
    for (Component* c : components_)
        if (std::find(objects.begin(), objects.end(), &c->gameObject()) != objects.end()) doomed.push_back(c);
    for (Component* c : doomed) {
        c->destroyRequested_ = true;
        routines_.stopAll(*c);
    }
    for (Component* c : doomed) {
        if (!c->created_) continue;
        if (c->enabled_ && c->gameObject().activeInHierarchy()) guardedCall(*c, [](Component& x) { x.whenDisabled(); });
        guardedCall(*c, [](Component& x) { x.whenDestroyed(); });
    }
    // Detaching waits until the callbacks are done, and the lists are cleared before the objects
    // free the components.
    for (Component* c : doomed) c->detachFromWorld();
    forgetComponents([&](const Component* c) {
        return c->destroyRequested_ && std::find(doomed.begin(), doomed.end(), c) != doomed.end();
    });
    // Children first, so that no transform outlives its parent's bookkeeping.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* o = *it;
        auto& owner = o->scene_->objects_;
        std::erase_if(owner, [&](const auto& p) { return p.get() == o; });
    }
    objects.clear();
    // The targets are freed by now, so handles to them read as empty, which marks the calls to
    // drop.
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
}

// ---------------------------------------------------------------- Time

float Time::deltaTime() { return static_cast<float>(secondsFromTicks(Engine::current().gameDelta())); }
float Time::realDeltaTime() { return static_cast<float>(secondsFromTicks(Engine::current().realDelta())); }
// The clocks stay in whole ticks and become seconds only on reading, so float rounding does not
// add up over frames.
float Time::time() { return static_cast<float>(secondsFromTicks(Engine::current().gameTicks())); }
float Time::realTime() { return static_cast<float>(secondsFromTicks(Engine::current().realTicks())); }
float Time::timeScale() { return Engine::current().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().setTimeScale(scale); }
int Time::frameCount() { return Engine::current().frameCount(); }
int Time::targetFrameRate() { return Engine::current().targetFrameRate(); }
void Time::setTargetFrameRate(int rate) { Engine::current().setTargetFrameRate(rate); }
Ticks Time::gameTicks() { return Engine::current().gameTicks(); }
Ticks Time::realTicks() { return Engine::current().realTicks(); }

}  // namespace engine
