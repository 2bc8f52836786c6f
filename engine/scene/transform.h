#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Left-handed, y up, z forward: the convention of the level data.
inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// The rotation that looks along `forward` with `up` as up.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = kWorldUp);
// Euler angles in degrees (pitch about x, yaw about y, roll about z), applied
// roll first, then pitch, then yaw; each read back in [0, 360).
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat rotation);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) { touch(); }
    ~Transform();

    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        touch();
    }
    void setLocalRotation(glm::quat rotation) {
        localRotation_ = glm::normalize(rotation);
        touch();
    }
    void setLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        touch();
    }
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setPosition(glm::vec3 position);
    void setRotation(glm::quat rotation);
    void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const { return rotation() * kWorldForward; }
    glm::vec3 right() const { return rotation() * kWorldRight; }
    glm::vec3 up() const { return rotation() * kWorldUp; }
    void lookAt(glm::vec3 point, glm::vec3 up = kWorldUp);

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;
    Transform* find(std::string_view childName) const;
    // With keepWorldPose the object stays where it is on screen; without it
    // the local pose is kept and the object moves with its new parent.
    void setParent(Transform* parent, bool keepWorldPose = true);
    // Room for `count` children more, for a holder that takes them while the
    // scene runs (a seat), so that taking them grows no list.
    void reserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }

    // Every change of a local pose or a parent takes the next stamp, so that a
    // cache of a world pose can tell whether anything on its chain changed.
    std::uint64_t changeStamp() const { return stamp_; }
    // The latest stamp on the chain from here to the root.
    std::uint64_t chainStamp() const;
    static std::uint64_t latestStamp() { return latestStamp_; }

private:
    void touch() { stamp_ = ++latestStamp_; }

    static inline std::uint64_t latestStamp_ = 0;
    std::uint64_t stamp_ = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
