// The level as it is played: the player walks through the open-air rain zone
// to the jetty, boards the boat and paddles through the labyrinth's fog zones,
// by scripted input. The route is read from the level (places by name, zones
// by component), so that it holds while the level changes.
//   stormysea_level_bench
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bench/frame_run.h"
#include "core/game_manager.h"
#include "core/zones/trigger_rain_fx.h"
#include "core/zones/trigger_set_fog_parameters.h"
#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/scene/game_object.h"
#include "player/mouse_look.h"
#include "player/player_manager.h"
#include "player/rubber_boat_controller.h"
#include "player/simple_interact_manager.h"
#include "scenes/scenes.h"

namespace {

using engine::Key;

constexpr int kMostFrames = 220 * 60;
constexpr int kMostFramesToAPlace = 40 * 60;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
glm::vec3 flat3(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// A place on the route: a zone to pass through, or a point to pass near.
struct Waypoint {
    std::string name;
    glm::vec3 centre;
    glm::vec3 half;  // zero for a point
    bool zone;

    bool reachedBy(glm::vec3 at) const {
        if (!zone) return glm::distance(flat(at), flat(centre)) < 3.0f;
        return std::abs(at.x - centre.x) <= half.x && std::abs(at.z - centre.z) <= half.z;
    }
};

// The world box of an object's box collider (levels scale their boxes).
struct Box {
    glm::vec3 centre;
    glm::vec3 half;
};

Box boxOf(const engine::GameObject& object) {
    const auto& box = *object.getComponent<engine::BoxCollider>();
    const engine::Transform& t = object.transform();
    return {t.transformPoint(box.center), glm::abs(box.size * t.lossyScale()) * 0.5f};
}

Waypoint zoneOf(const engine::Component& zone) {
    const Box box = boxOf(zone.gameObject());
    return {zone.gameObject().name(), box.centre, box.half, true};
}

// The labyrinth's fog zones, side by side round its outer ring: in through
// each side's gap (the normal fog outside, the low fog inside), back out, and
// round the ring's corner to the next side, starting at the side nearest `from`.
void addLabyrinthFog(engine::Scene& scene, glm::vec3 from, std::vector<Waypoint>& route) {
    constexpr const char* kSides[] = {"A", "B", "C", "D"};
    struct Gap {
        Waypoint outside, inside;
    };
    std::vector<Gap> gaps;
    glm::vec3 centre{0.0f};
    for (const char* side : kSides) {
        const engine::GameObject* outside = scene.find(std::string("Trigger_NormalFog_Labyrinth_") + side);
        const engine::GameObject* inside = scene.find(std::string("Trigger_LowFog_Labyrinth_") + side);
        if (outside == nullptr || inside == nullptr) continue;
        gaps.push_back({zoneOf(*outside->getComponent<Trigger_SetFogParameters>()),
                        zoneOf(*inside->getComponent<Trigger_SetFogParameters>())});
        centre += gaps.back().outside.centre;
    }
    if (gaps.empty()) return;
    centre /= static_cast<float>(gaps.size());
    std::size_t first = 0;
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (glm::distance(flat(gaps[i].outside.centre), flat(from)) <
            glm::distance(flat(gaps[first].outside.centre), flat(from)))
            first = i;
    // A point further out in line with a gap, so that the boat comes in square to it.
    const auto before = [&](const Gap& gap) {
        return Waypoint{"before " + gap.outside.name, centre + (gap.outside.centre - centre) * 1.3f, {}, false};
    };
    for (std::size_t n = 0; n < gaps.size(); ++n) {
        const Gap& gap = gaps[(first + n) % gaps.size()];
        route.push_back(before(gap));
        route.push_back(gap.outside);
        route.push_back(gap.inside);
        if (n + 1 == gaps.size()) break;
        route.push_back({"back out of " + gap.inside.name, before(gap).centre, {}, false});
        const Waypoint next = before(gaps[(first + n + 1) % gaps.size()]);
        route.push_back({"round to " + next.name, before(gap).centre + next.centre - centre, {}, false});
    }
}

class Route {
public:
    explicit Route(engine::Engine& engine) : engine_(engine) {}

    // One frame's input; false once the route is done or lost.
    bool frame() {
        switch (phase_) {
            case Phase::Walk: return walk();
            case Phase::Board: return board();
            case Phase::Paddle: return paddle();
        }
        return false;
    }

    void report() const {
        std::printf(
            "route: walked through the rain to the jetty %s, boarded %s, %zu of %zu places on the water reached\n",
            walked_ ? "yes" : "no", boarded_ ? "yes" : "no", next_ - missed_.size(), waypoints_.size());
        for (const std::string& name : missed_) std::printf("  not reached: %s\n", name.c_str());
        for (std::size_t i = next_; i < waypoints_.size(); ++i)
            std::printf("  not reached: %s\n", waypoints_[i].name.c_str());
    }
    bool complete() const { return walked_ && boarded_ && next_ == waypoints_.size() && missed_.empty(); }

private:
    enum class Phase { Walk, Board, Paddle };

    glm::vec3 playerAt() const { return PlayerManager::instance->transform().position(); }
    glm::vec3 boatAt() const { return RubberBoatController::instance->transform().position(); }
    bool has(const char* name) const {
        if (engine_.activeScene().find(name) != nullptr) return true;
        std::printf("route: the level has no %s\n", name);
        return false;
    }
    const engine::GameObject& place(const char* name) const { return *engine_.activeScene().find(name); }

    void hold(Key key, bool down) {
        const bool wasDown = held_[static_cast<std::size_t>(key)];
        if (down == wasDown) return;
        held_[static_cast<std::size_t>(key)] = down;
        if (down)
            engine_.input().keyDown(key);
        else
            engine_.input().keyUp(key);
    }

    void face(glm::vec3 from, glm::vec3 to) {
        const glm::vec3 ahead{to.x - from.x, 0.0f, to.z - from.z};
        GameManager::instance->TeleportPlayerToPositionAndRotation(from, engine::lookRotation(ahead));
    }

    // The jetty's landing: where the player steps on board, where the boat lies.
    static constexpr const char* kPlayerSpot = "Trigger_DisembarkZone_Jetty_PlayerSpot";
    static constexpr const char* kBoatSpot = "Trigger_DisembarkZone_Jetty_BoatSpot";
    static constexpr const char* kStart = "StartSpawn_Player";

    // On foot: through the open-air rain zone by the office, back to the start
    // (clear of the jetty's rails), then along the jetty to the landing.
    void planWalk() {
        for (Trigger_RainFX* rain : engine_.findComponents<Trigger_RainFX>())
            if (!rain->DisableRainFX) walkway_.push_back(zoneOf(*rain));
        if (has(kStart)) walkway_.push_back({kStart, place(kStart).transform().position(), {}, false});
        walkway_.push_back({kPlayerSpot, place(kPlayerSpot).transform().position(), {}, false});
    }

    bool walk() {
        if (!has(kPlayerSpot) || !has(kBoatSpot)) return false;
        if (walkway_.empty()) planWalk();
        const Waypoint& to = walkway_[step_];
        const bool last = step_ + 1 == walkway_.size();
        const float near = last ? 0.3f : 1.0f;
        const bool there =
            to.zone ? to.reachedBy(playerAt()) : glm::distance(flat(playerAt()), flat(to.centre)) <= near;
        if (there && !last) {
            ++step_;
            frames_ = 0;
            return true;
        }
        if (frames_++ % 30 == 0) face(playerAt(), to.centre);
        if (!there && frames_ < 40 * 60) {
            hold(Key::W, true);
            return true;
        }
        hold(Key::W, false);
        walked_ = there;
        phase_ = Phase::Board;
        frames_ = 0;
        return walked_;
    }

    // Looks at the hull and presses E once the interaction ray finds it.
    bool board() {
        const int frame = frames_++;
        if (frame == 0) {
            const glm::vec3 hull = boatAt() + glm::vec3(0.0f, 0.6f, 0.0f);
            face(playerAt(), hull);
            const glm::vec3 eyes = MouseLook::instance->VirtualCamera->transform().position();
            const float pitch = glm::degrees(std::atan2(eyes.y - hull.y, glm::distance(flat(eyes), flat(hull))));
            MouseLook::instance->VirtualCamera->transform().setLocalEulerAngles({pitch, 0.0f, 0.0f});
            MouseLook::instance->SetPlayerHeadMovement(true);
        }
        if (pressedAt_ < 0 && frame >= 3 && SimpleInteractManager::instance->GetRaycastedInteractiveItem() != nullptr)
            pressedAt_ = frame;
        hold(Key::E, frame == pressedAt_);
        if (pressedAt_ < 0 ? frame < 60 : frame < pressedAt_ + 90) return true;
        boarded_ = RubberBoatController::instance->GetIsControllingRubberBoat();
        if (!boarded_) return false;
        planWater();
        phase_ = Phase::Paddle;
        return true;
    }

    void planWater() {
        const glm::vec3 spot = place(kBoatSpot).transform().position();
        const glm::vec3 pier = place(kPlayerSpot).transform().position();
        // Away from the jetty first, to the open side the boat lies on.
        const glm::vec3 out = spot + glm::normalize(flat3(spot - pier)) * 8.0f;
        waypoints_.push_back({"off the jetty", out, {}, false});
        addLabyrinthFog(engine_.activeScene(), out, waypoints_);
    }

    // Forward, turning towards the next place.
    bool paddle() {
        const glm::vec3 at = boatAt();
        while (next_ < waypoints_.size() && waypoints_[next_].reachedBy(at)) {
            ++next_;
            sinceLast_ = 0;
        }
        // A place out of reach (behind a wall) is given up after a while.
        if (next_ < waypoints_.size() && ++sinceLast_ > kMostFramesToAPlace) {
            missed_.push_back(waypoints_[next_++].name);
            sinceLast_ = 0;
        }
        if (next_ == waypoints_.size() || ++frames_ > kMostFrames) {
            hold(Key::W, false);
            return false;
        }
        const glm::vec3 forward = RubberBoatController::instance->transform().forward();
        const glm::vec2 ahead = glm::normalize(flat(waypoints_[next_].centre) - flat(at));
        const glm::vec2 facing = glm::normalize(flat(forward));
        const float right = facing.y * ahead.x - facing.x * ahead.y;
        const bool behind = glm::dot(facing, ahead) < 0.0f;
        // Turning on the spot where the place lies well off the bow keeps the
        // turns tight enough for the labyrinth's gaps.
        hold(Key::W, glm::dot(facing, ahead) > 0.7f);
        hold(Key::D, right > 0.1f || (behind && right >= 0.0f));
        hold(Key::A, right < -0.1f || (behind && right < 0.0f));
        return true;
    }

    engine::Engine& engine_;
    Phase phase_ = Phase::Walk;
    int frames_ = 0;
    bool walked_ = false;
    bool boarded_ = false;
    std::vector<Waypoint> walkway_;
    std::size_t step_ = 0;
    std::vector<Waypoint> waypoints_;
    std::size_t next_ = 0;
    int pressedAt_ = -1;
    int sinceLast_ = 0;
    std::vector<std::string> missed_;
    bool held_[256] = {};
};

}  // namespace

int main() {
    engine::SaveStore::setStandardDirectory(std::filesystem::temp_directory_path() / "stormysea-level-bench");
    engine::Engine engine;
    scenes::registerGame(engine);
    engine.start("Game");
    engine.runFor(5.0);  // past the start-up and the first fades
    Route route(engine);
    const bench::FrameFigures figures = bench::runFrames(engine, kMostFrames, [&](int) { return route.frame(); });
    bench::print("played level", figures);
    route.report();
    return route.complete() ? 0 : 1;
}
