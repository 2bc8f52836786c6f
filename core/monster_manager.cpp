/*
 * Drives the monster through trigger hooks and routines that share one root transform and one
 * flag, isDisappearing. The Activate methods arm trigger objects that start inactive; the end-area
 * hook then places the monster, shows it and starts the appearance routine. That routine and the
 * player-contact hook both end in StartDisappearingOnce, and once the flag is set the appearance
 * stops at its next check.
 */
#include "core/monster_manager.h"

#include "core/cam_fx_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"

namespace {
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
}  // namespace

void MonsterManager::whenCreated() {
    instance = this;
    Event_Monster_Audio_RoarOnly->setActive(false);
    Event_Monster_Far_EndArea->setActive(false);
}

// Keeps the monster far below its scene position and unrendered until the end-area hook moves and
// shows it.
void MonsterManager::beforeFirstFrame() {
    glm::vec3 hidden = Root().position();
    hidden.y = kHiddenHeight;
    Root().setPosition(hidden);
    SetMonsterIsVisible(false);
}

void MonsterManager::ActivateTriggerEvent_Monster_Audio_Roar() { Event_Monster_Audio_RoarOnly->setActive(true); }

void MonsterManager::ActivateTriggerEvent_Monster_Appear_Far_EndArea() {
    engine::Log::info("ActivateTriggerEvent_Monster_Appear_Far1()");
    Event_Monster_Far_EndArea->setActive(true);
}

void MonsterManager::OnEnterTrigger_Monster_Audio_Roar() {
    AudioSource_Monster_Far_Roar->play();
    startRoutine(Delayed_Disable_Monster_Audio_Roar());
}

// Starts 20 below the spawn point, from where RiseAndFacePlayer lifts it to 5 below: with a spawn
// height of 0, from -20 to -5.
void MonsterManager::OnEnterTrigger_Monster_Appear_Far_EndArea() {
    const engine::Transform& spawn = Spawn_Monster_Appear_Far_EndArea1->transform();
    Root().setPositionAndRotation(spawn.position() + 20.0f * kDown, spawn.rotation());
    SetMonsterIsVisible(true);
    startRoutine(PlayAnimation_Monster_EndArea());
}

// May come at any point of the appearance, which then ends at its next check of isDisappearing.
void MonsterManager::OnEnterTrigger_MonsterReached_Player() { StartDisappearingOnce(); }

// Only moves the root; visibility and routines stay as they are.
void MonsterManager::OnEnterTrigger_Monster_Appear_Far2() {
    const engine::Transform& spawn = Spawn_Monster_Appear_Far2->transform();
    Root().setPositionAndRotation(spawn.position(), spawn.rotation());
}

engine::Routine MonsterManager::Delayed_Disable_Monster_Audio_Roar() {
    while (AudioSource_Monster_Far_Roar->isPlaying()) co_await engine::nextFrame();
    // Waits for the roar to end before switching off its trigger object.
    Event_Monster_Audio_RoarOnly->setActive(false);
}

// Each step first looks whether the monster is already sinking: from then on
// the appearance has nothing left to do.
engine::Routine MonsterManager::PlayAnimation_Monster_EndArea() {
    // The waits add up: second roar after 2 seconds, dive at 6, splash sound and shake at 7.2, and
    // the swim at 9.2.
    if (isDisappearing) co_return;
    RiseAndFacePlayer();
    PlayOneShot(Audio_Monster_Roar1, 1.0f);
    co_await engine::waitForSeconds(2.0f);

    if (isDisappearing) co_return;
    Animator_Monster_Mesh->setTrigger(RoarAndCrawl);
    PlayOneShot(Audio_Monster_Roar2, 1.0f);
    co_await engine::waitForSeconds(4.0f);

    if (isDisappearing) co_return;
    Animator_Monster->setTrigger("Dive");
    co_await engine::waitForSeconds(1.2f);

    if (isDisappearing) co_return;
    PlayOneShot(Audio_Dive1, 1.0f);
    CamFXManager::instance->ShakeCamera(1.0f, true);
    co_await engine::waitForSeconds(2.0f);

    if (isDisappearing) co_return;
    PlayOneShot(Audio_Monster_Roar3, 1.0f);
    StartSwimmingLoop();
    // Taken once: the monster heads for where the boat was, and is measured against that.
    const glm::vec3 target = SwimTarget();
    // Returns at once, as the tweens do the moving; the loop below watches the distance each frame
    // and ends within 40 of the target or when the sinking begins elsewhere.
    DescendThenSwimTo(target);
    while (!isDisappearing && glm::distance(Root().position(), target) > kReachedDistance) co_await engine::nextFrame();
    StartDisappearingOnce();
}

engine::Routine MonsterManager::Monster_Disappear() {
    // Set before the first wait, so that later calls to StartDisappearingOnce and the appearance
    // routine see it.
    isDisappearing = true;
    CamFXManager::instance->ShakeCamera(1.0f, true);
    engine::tween::moveY(Root(), kSinkHeight, 10.0f);
    FadeOutSwimmingLoop();
    co_await engine::waitForSeconds(0.5f);

    PlayOneShot(Audio_Monster_Roar3, 0.75f);
    co_await engine::waitForSeconds(5.0f);

    // Comes 0.5 + 5 = 5.5 seconds after the sinking starts, leaving time for the last roar and the
    // fade of the swimming loop.
    Parent_Monster->setActive(false);
    stopAllRoutines();
}

// Both the swim's end and the contact hook come here; the check keeps a second sinking from
// starting.
void MonsterManager::StartDisappearingOnce() {
    if (!isDisappearing) startRoutine(Monster_Disappear());
}

// Toggles the renderers only, so the object stays active while hidden. Empty entries in the list
// are skipped.
void MonsterManager::SetMonsterIsVisible(bool isVisible) {
    for (const auto& renderer : List_SkinnedMeshRenderers)
        if (renderer) renderer->setEnabled(isVisible);
}

void MonsterManager::PlayOneShot(const engine::AudioClipRef& clip, float volumeScale) {
    AudioSource_Monster_Far_Roar_EndArea->playOneShot(clip, volumeScale);
}

void MonsterManager::RiseAndFacePlayer() {
    const glm::vec3 risen = Spawn_Monster_Appear_Far_EndArea1->transform().position() + 5.0f * kDown;
    engine::tween::move(Root(), risen, 2.0f);
    engine::tween::turnTowards(Root(), PlayerManager::instance->transform().position(), 1.5f);
}

void MonsterManager::StartSwimmingLoop() {
    engine::AudioSource& loop = *AudioSource_Monster_Swimming_Loop;
    // Silent before it plays, so the loop swells up to 0.5 instead of starting abruptly.
    loop.setVolume(0.0f);
    engine::tween::volume(loop, 0.5f, 3.0f);
    loop.play();
}

void MonsterManager::FadeOutSwimmingLoop() {
    // The callback runs later, so it holds a handle it can test, not a reference to the source.
    const engine::Handle<engine::AudioSource> loop(AudioSource_Monster_Swimming_Loop);
    // Stopped once silent, so that nothing of the monster is heard after it is gone.
    engine::tween::volume(*loop, 0.0f, 3.0f)->onComplete([loop] {
        if (loop) loop->stop();
    });
}

// Chains two tweens: first the height alone, then the whole way to the target. The handle is
// tested because the manager may be gone by the time the first one completes.
void MonsterManager::DescendThenSwimTo(glm::vec3 target) {
    const engine::Handle<MonsterManager> self(this);
    engine::tween::moveY(Root(), kSwimHeight, 1.5f)->onComplete([self, target] {
        // A monster already sinking does not set off on its swim.
        if (self && !self->isDisappearing) engine::tween::move(self->Root(), target, 50.0f);
    });
}

// Takes the boat's place but the swim height, so the swim stays level and the distance check is
// not skewed by the boat's height.
glm::vec3 MonsterManager::SwimTarget() const {
    glm::vec3 target = RubberBoatController::instance->transform().position();
    target.y = kSwimHeight;
    return target;
}
