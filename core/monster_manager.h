#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/object.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// Stages the sea monster: hidden at the start, heard far off once the blue
// button is pressed, and in the end area it rises, roars, dives and swims
// towards where the boat was, until it comes close or touches the player and
// sinks for good.
class MonsterManager : public engine::Component {
public:
    static inline engine::Handle<MonsterManager> instance;

    engine::Handle<engine::GameObject> Event_Monster_Audio_RoarOnly;
    engine::Handle<engine::GameObject> Event_Monster_Far_EndArea;
    engine::Handle<engine::GameObject> Parent_Monster;
    engine::Handle<engine::GameObject> Spawn_Monster_Appear_Far_EndArea1;
    engine::Handle<engine::GameObject> Spawn_Monster_Appear_Far2;
    engine::Handle<engine::AudioSource> AudioSource_Monster_Far_Roar;
    engine::Handle<engine::AudioSource> AudioSource_Monster_Far_Roar_EndArea;
    engine::Handle<engine::AudioSource> AudioSource_Monster_Swimming_Loop;
    engine::AudioClipRef Audio_Monster_Roar1;
    engine::AudioClipRef Audio_Monster_Roar2;
    engine::AudioClipRef Audio_Monster_Roar3;
    engine::AudioClipRef Audio_Dive1;
    engine::Handle<engine::Animator> Animator_Monster;
    engine::Handle<engine::Animator> Animator_Monster_Mesh;
    std::vector<engine::Handle<engine::Renderer>> List_SkinnedMeshRenderers;

    void ActivateTriggerEvent_Monster_Audio_Roar();
    void ActivateTriggerEvent_Monster_Appear_Far_EndArea();

    // Hooks of the level's trigger volumes, wired in the scene.
    void OnEnterTrigger_Monster_Audio_Roar();
    void OnEnterTrigger_Monster_Appear_Far_EndArea();
    void OnEnterTrigger_MonsterReached_Player();
    void OnEnterTrigger_Monster_Appear_Far2();

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;

private:
    static inline const std::int32_t RoarAndCrawl = engine::animatorHash("RoarAndCrawl");

    static constexpr float kHiddenHeight = -50.0f;
    static constexpr float kSwimHeight = -2.5f;
    static constexpr float kSinkHeight = -20.0f;
    static constexpr float kReachedDistance = 40.0f;

    engine::Routine Delayed_Disable_Monster_Audio_Roar();
    engine::Routine PlayAnimation_Monster_EndArea();
    engine::Routine Monster_Disappear();

    void StartDisappearingOnce();
    void SetMonsterIsVisible(bool isVisible);
    void PlayOneShot(const engine::AudioClipRef& clip, float volumeScale);
    void RiseAndFacePlayer();
    void StartSwimmingLoop();
    void FadeOutSwimmingLoop();
    void DescendThenSwimTo(glm::vec3 target);
    glm::vec3 SwimTarget() const;
    engine::Transform& Root() const { return Parent_Monster->transform(); }

    bool isDisappearing = false;
};
