/*
 * Computes world poses from local ones by walking up the parents, and keeps the parent and child
 * links consistent. World values are worked out at each call and not stored; the world setters
 * convert back into the parent's space, so the parent must be settled first. Changes to a pose or
 * a link take a new stamp, by which caches elsewhere can notice them. Re-parenting also passes on
 * to the owning object, whose activity depends on its ancestors.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace engine {

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    // A direction shorter than about a millionth has no usable heading and gives the identity
    // rotation.
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis steps in. Looking
    // straight up, f = (0, 1, 0), takes kWorldRight and gives r = (0, 0, 1) and u = (1, 0, 0).
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::abs(f.y) < 0.9f ? kWorldUp : kWorldRight, f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat quatFromEuler(glm::vec3 degrees) {
    const glm::vec3 rad = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(rad.x, kWorldRight);
    const glm::quat qy = glm::angleAxis(rad.y, kWorldUp);
    const glm::quat qz = glm::angleAxis(rad.z, kWorldForward);
    return glm::normalize(qy * qx * qz);
}

namespace {
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative angle such as -0.000001 rounds to exactly 360 in a float,
    // which must become 0 to stay within [0, 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

glm::vec3 eulerFromQuat(glm::quat q) {
    // Inverse of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same axis and cannot be told
        // apart, so roll stays 0 and yaw takes both. Pitch 90, yaw 30, roll 10 reads back as 90,
        // 20, 0, which is the same rotation.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

// Children outlive the link as roots: they keep their local pose, and their activity then rests on
// their own switch. The parent is cleared before the refresh because the refresh reads it.
Transform::~Transform() {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->touch();
        child->gameObject().refreshActiveInHierarchy();
    }
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

// Inverts the parent's matrix, so no ancestor may have a scale of zero on any axis.
void Transform::setPosition(glm::vec3 position) {
    localPosition_ = parent_ != nullptr ? parent_->inverseTransformPoint(position) : position;
    touch();
}

void Transform::setRotation(glm::quat rotation) {
    localRotation_ =
        parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : glm::normalize(rotation);
    touch();
}

void Transform::setPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

void Transform::lookAt(glm::vec3 point, glm::vec3 up) { setRotation(lookRotation(point - position(), up)); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

// Stamps come from one rising counter, so the maximum grows whenever a link of the chain changes.
// With stamps 5, 12 and 9 it is 12; moving any of the three takes a stamp above 12.
std::uint64_t Transform::chainStamp() const {
    std::uint64_t latest = stamp_;
    for (const Transform* up = parent_; up != nullptr; up = up->parent_) latest = std::max(latest, up->stamp_);
    return latest;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    // isChildOf counts the transform itself, so this refuses both a descendant and itself as
    // parent; either would close a loop that the upward walks never leave.
    if (parent == parent_ || (parent != nullptr && parent->isChildOf(*this))) return;
    const bool wasActive = gameObject().activeInHierarchy();
    // The world pose and the activity have to be read while the old parent is still linked.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        // For example, a world scale of 2 under a parent scale of 4 becomes a local scale of 0.5.
        localScale_ = worldScale / parentScale;
    }
    // Needed even after the setters above, which do not run when the local pose is kept and do not
    // cover the scale.
    touch();
    gameObject().parentChanged(wasActive);
}

}  // namespace engine
