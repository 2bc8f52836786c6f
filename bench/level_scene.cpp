// The level as it is played: the player walks to the jetty, boards the boat and
// paddles through the rain zones and the fog zones, by scripted input. The
// route is read from the level (places by name, zones by component), so that
// it holds while the level changes.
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

constexpr int kMostFrames = 200 * 60;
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

// The zones of one kind, nearest first from the route's end, each then from
// the last; `fromNorth` comes and goes by a point north of each zone.
template <class Zone>
void addZones(engine::Engine& engine, bool fromNorth, std::vector<Waypoint>& route) {
    glm::vec3 from = route.back().centre;
    std::vector<Waypoint> zones;
    for (Zone* zone : engine.findObjectsOfType<Zone>()) zones.push_back(zoneOf(*zone));
    while (!zones.empty()) {
        auto nearest = zones.begin();
        for (auto it = zones.begin(); it != zones.end(); ++it)
            if (glm::distance(flat(it->centre), flat(from)) < glm::distance(flat(nearest->centre), flat(from))) nearest = it;
        const Waypoint north{"north of " + nearest->name, nearest->centre + glm::vec3(0.0f, 0.0f, 12.0f), {}, false};
        if (fromNorth) route.push_back(north);
        route.push_back(*nearest);
        if (fromNorth) route.push_back(north);
        from = nearest->centre;
        zones.erase(nearest);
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
        std::printf("route: walked the jetty %s, boarded %s, %zu of %zu places on the water reached\n",
                    walked_ ? "yes" : "no", boarded_ ? "yes" : "no", next_ - missed_.size(), waypoints_.size());
        for (const std::string& name : missed_) std::printf("  not reached: %s\n", name.c_str());
        for (std::size_t i = next_; i < waypoints_.size(); ++i) std::printf("  not reached: %s\n", waypoints_[i].name.c_str());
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

    bool walk() {
        if (!has(kPlayerSpot) || !has(kBoatSpot)) return false;
        const glm::vec3 spot = place(kPlayerSpot).transform().position();
        if (frames_++ % 30 == 0) face(playerAt(), spot);
        if (glm::distance(flat(playerAt()), flat(spot)) > 0.3f && frames_ < 40 * 60) {
            hold(Key::W, true);
            return true;
        }
        hold(Key::W, false);
        walked_ = glm::distance(flat(playerAt()), flat(spot)) <= 0.3f;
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
        addZones<Trigger_SetFogParameters>(engine_, false, waypoints_);
    }

    // Forward all the way, turning towards the next place.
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
        hold(Key::W, true);
        hold(Key::D, right > 0.1f || (behind && right >= 0.0f));
        hold(Key::A, right < -0.1f || (behind && right < 0.0f));
        return true;
    }

    engine::Engine& engine_;
    Phase phase_ = Phase::Walk;
    int frames_ = 0;
    bool walked_ = false;
    bool boarded_ = false;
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
