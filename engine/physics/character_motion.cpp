// The character controller's Move: collide and slide on Bullet's convex
// sweeps, in three passes (up, along, down) so that steps are climbed.

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushIterations = 4;
constexpr float kNegligible = 1e-6f;
// A climb may overshoot the step offset by this much (the sweeps' own precision).
constexpr float kStepTolerance = 1e-3f;
// How far the probe under an edge looks beside and above the touched point.
constexpr float kProbeReach = 0.02f;
constexpr float kProbeHeight = 0.05f;

enum class Pass { Up, Along, Down };

struct PassResult {
    bool landed = false;         // stopped by walkable ground
    bool steepBelow = false;     // touched ground too steep to stand on
    float supportHeight = 0.0f;  // where it landed
};

struct Attempt {
    glm::vec3 centre;
    std::uint32_t flags = CollisionNone;
    bool landed = false;
    bool endedSteep = false;
    float supportHeight = 0.0f;
};

class CharacterMotion {
public:
    CharacterMotion(const PhysicsSpace& space, const btCapsuleShape& capsule, SweepFilter filter, float skin,
                    float cosSlopeLimit)
        : space_(space),
          capsule_(capsule),
          filter_(filter),
          skin_(skin),
          cosSlope_(cosSlopeLimit),
          footBelowCentre_(capsule.getHalfHeight() + capsule.getRadius()) {}

    // Out of any solid overlap (after a resize or a teleport): straight up off
    // ground below, so that standing up from a crouch lifts the character.
    void depenetrate(glm::vec3& centre) const {
        for (int i = 0; i < kPushIterations; ++i) {
            const Penetration p = space_.deepestPenetration(capsule_, centre, filter_);
            if (!p.found) return;
            if (p.normal.y >= std::max(cosSlope_, 0.1f))
                centre.y += (p.depth + skin_) / p.normal.y;
            else
                centre += p.normal * (p.depth + skin_);
        }
    }

    Attempt move(glm::vec3 centre, glm::vec3 motion, float stepOffset, bool standing) const {
        const glm::vec3 along{motion.x, 0.0f, motion.z};
        // Steps are climbed from the ground only, not in a jump or a fall.
        if (standing && stepOffset > 0.0f && motion.y <= 0.0f && glm::length(along) > kNegligible) {
            const Attempt stepped = attempt(centre, along, motion.y, stepOffset);
            // The rounded foot can perch on an edge higher than the step
            // offset: what it stands on must be within reach too.
            const float reach = centre.y - footBelowCentre_ + stepOffset + kStepTolerance;
            const bool withinReach = !stepped.landed || stepped.supportHeight <= reach;
            if (!stepped.endedSteep && withinReach && stepped.centre.y - centre.y <= stepOffset + kStepTolerance)
                return stepped;
        }
        return attempt(centre, along, motion.y, 0.0f);
    }

private:
    Attempt attempt(glm::vec3 start, glm::vec3 along, float vertical, float lift) const {
        Attempt a{start};
        const float up = lift + std::max(vertical, 0.0f);
        if (up > 0.0f) slide(a.centre, {0.0f, up, 0.0f}, Pass::Up, a.flags, vertical > 0.0f);
        const float lifted = lift > 0.0f ? a.centre.y - start.y : 0.0f;
        slide(a.centre, along, Pass::Along, a.flags, false);
        const float down = lifted + std::max(-vertical, 0.0f);
        if (down > 0.0f) {
            // Below counts only for the caller's own downward motion, not for
            // the way back down from a step's lift.
            const PassResult r = slide(a.centre, {0.0f, -down, 0.0f}, Pass::Down, a.flags, vertical < 0.0f);
            a.landed = r.landed;
            a.endedSteep = r.steepBelow && !r.landed;
            a.supportHeight = r.supportHeight;
        }
        return a;
    }

    bool walkable(glm::vec3 normal) const { return normal.y > 0.0f && normal.y >= cosSlope_; }

    // The rounded foot touches a step's edge with a slanted normal; the face
    // beside the touched point tells an edge to stand on from a steep slope.
    bool standsOnEdge(glm::vec3 centre, const SweepHit& hit) const {
        glm::vec3 outward{hit.point.x - centre.x, 0.0f, hit.point.z - centre.z};
        const float length = glm::length(outward);
        if (length < kNegligible) return false;
        outward /= length;
        const glm::vec3 from = hit.point + outward * kProbeReach + glm::vec3(0.0f, kProbeHeight, 0.0f);
        const SweepHit face = space_.probe(from, from - glm::vec3(0.0f, 2.0f * kProbeHeight, 0.0f), filter_);
        return face.hit && walkable(face.normal);
    }

    // `report` says whether a blocking in the pass's own direction (above in
    // the up pass, below in the down pass) is the caller's to hear of.
    PassResult slide(glm::vec3& centre, glm::vec3 delta, Pass pass, std::uint32_t& flags, bool report) const {
        PassResult result;
        glm::vec3 remaining = delta;
        glm::vec3 previous{0.0f};
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = glm::length(remaining);
            if (length < kNegligible) break;
            const glm::vec3 direction = remaining / length;
            // One skin further, so that what lies within the skin of the
            // destination counts as touched.
            const float reach = length + skin_;
            const SweepHit hit = space_.sweep(capsule_, centre, centre + direction * reach, filter_);
            if (!hit.hit) {
                centre += remaining;
                break;
            }
            glm::vec3 normal = glm::dot(hit.normal, direction) > 0.0f ? -hit.normal : hit.normal;
            // Keep the skin measured along the normal, not along the motion.
            const float facing = std::max(-glm::dot(direction, normal), 0.05f);
            const float advance = std::clamp(hit.fraction * reach - skin_ / facing, 0.0f, length);
            centre += direction * advance;
            remaining = direction * (length - advance);

            const bool ground = walkable(normal);
            if (pass == Pass::Down) {
                if (ground || (normal.y > 0.0f && standsOnEdge(centre, hit))) {
                    if (report) flags |= CollisionBelow;
                    result.landed = true;
                    result.supportHeight = hit.point.y;
                    return result;
                }
                flags |= CollisionSides;
                result.steepBelow = result.steepBelow || normal.y > 0.0f;
            } else if (pass == Pass::Up) {
                if (report) flags |= normal.y < 0.0f ? CollisionAbove : CollisionSides;
                return result;
            } else if (!ground) {
                flags |= CollisionSides;
                // Too steep to walk: a wall, however it leans.
                const glm::vec3 flat{normal.x, 0.0f, normal.z};
                if (glm::length(flat) > 1e-3f) normal = glm::normalize(flat);
            }
            remaining -= normal * glm::dot(remaining, normal);
            // Into a crease between two surfaces: follow the crease or stop.
            if (i > 0 && glm::dot(remaining, previous) < 0.0f) {
                const glm::vec3 crease = glm::cross(previous, normal);
                const float creaseLength = glm::length(crease);
                remaining = creaseLength > 1e-3f
                                ? crease * (glm::dot(remaining, crease) / (creaseLength * creaseLength))
                                : glm::vec3(0.0f);
            }
            previous = normal;
        }
        return result;
    }

    const PhysicsSpace& space_;
    const btCapsuleShape& capsule_;
    const SweepFilter filter_;
    const float skin_;
    const float cosSlope_;
    const float footBelowCentre_;
};

}  // namespace

std::uint32_t PhysicsWorld::move(CharacterController& controller, glm::vec3 motion) {
    PhysicsShape& self = *controller.shape_;
    space_->syncMoved(self);
    Transform& transform = controller.transform();
    if (!self.inWorld) return CollisionNone;
    const auto& capsule = static_cast<const btCapsuleShape&>(*self.primitive);
    const float skin = std::clamp(controller.skinWidth, 1e-3f, 0.25f * capsule.getRadius());
    const float slopeLimit = std::clamp(controller.slopeLimit, 0.0f, 90.0f);
    const CharacterMotion character(*space_, capsule, {&self, self.layer}, skin, std::cos(glm::radians(slopeLimit)));

    const glm::vec3 start = toGlm(self.object.getWorldTransform().getOrigin());
    glm::vec3 centre = start;
    character.depenetrate(centre);
    const Attempt result = character.move(centre, motion, std::max(controller.stepOffset, 0.0f), self.standing);
    self.standing = result.landed;
    centre = result.centre;
    if (centre != start) {
        transform.setPosition(transform.position() + (centre - start));
        space_->syncShape(self);
    }
    return result.flags;
}

}  // namespace engine
