/*
 * Turns the object to the camera each frame and, if asked, rescales it. It stays idle until
 * SetIsUpdating(true), since isUpdating starts out false.
 */
#include "core/ambient/look_at_cam.h"

#include <algorithm>
#include <cmath>

#include "level/global_variables_manager.h"

void LookAtCam::beforeFirstFrame() {
    cameraTransform = GlobalVariablesManager::PlayerCamera;
    thisTransform = &transform();
}

void LookAtCam::everyFrame() {
    if (!isUpdating) return;
    const glm::vec3 c = cameraTransform->transform().position();
    const glm::vec3 p = thisTransform->position();
    thisTransform->lookAt(OnlyY ? glm::vec3(c.x, p.y, c.z) : c);
    if (!ScaleBasedOnDistance) return;
    const glm::vec3 toCamera = c - p;
    thisTransform->setLocalScale(glm::vec3(ScaleForSquaredDistance(glm::dot(toCamera, toCamera))));
}

float LookAtCam::ScaleForSquaredDistance(float distanceSqr) const {
    // The distance itself is the scale, within limits: 1.5 m gives 1.5, while 3 m squares to 9, is
    // capped at 3.0625 and gives 1.75.
    if (distanceSqr < minScaleSqr) return minScale;
    return std::sqrt(std::min(distanceSqr, maxScaleSqr));
}
