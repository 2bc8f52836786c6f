#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// What the player and the front end may ask of the level's director. The
// director sits above them and drives them, so they reach it only through this.
class LevelDirector : public engine::Component {
public:
    static inline engine::Handle<LevelDirector> instance;

    // The quality test run hides it.
    engine::Handle<engine::GameObject> InGameUI;

    virtual void TeleportPlayerToPositionAndRotation(glm::vec3 SpawnPosition, glm::quat SpawnRotation) = 0;
    virtual bool Get_hasAlreadyFinishedTheGameOnce() const = 0;
    virtual bool Get_Ads_CanShowInterstitial_Pause() const = 0;
    virtual void SetAds_CanShowInterstitial_Pause_ToTrue() = 0;
    virtual void DebugEndGame() = 0;
};
