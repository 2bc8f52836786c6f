#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// A sign that faces the player camera and grows with distance, so that it
// stays readable from afar.
class LookAtCam : public engine::Component {
public:
    bool OnlyY = false;
    bool ScaleBasedOnDistance = true;

    void SetIsUpdating(bool _isUpdating) { isUpdating = _isUpdating; }

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    static constexpr float minScale = 1.0f;
    static constexpr float maxScale = 1.75f;
    // Compared with squared distances, to spare a square root per frame up close.
    static constexpr float minScaleSqr = minScale * minScale;
    static constexpr float maxScaleSqr = maxScale * maxScale;

    float ScaleForSquaredDistance(float distanceSqr) const;

    // The camera's object; its transform is the camera's.
    engine::Handle<engine::GameObject> cameraTransform;
    engine::Transform* thisTransform = nullptr;
    bool isUpdating = false;
};
