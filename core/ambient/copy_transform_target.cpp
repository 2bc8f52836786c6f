/*
 * Copies position and rotation but not scale; Target must be set.
 */
#include "core/ambient/copy_transform_target.h"

void CopyTransformTarget::beforeFirstFrame() {
    const engine::Transform& target = Target->transform();
    transform().setPositionAndRotation(target.position(), target.rotation());
}
