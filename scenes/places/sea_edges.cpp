// The sea itself and its edges: cliffs all round that the boat cannot pass,
// the edge volumes before them, and the guard that brings back whoever falls
// below the level.
#include "core/falls/respawn_below_world.h"
#include "core/game_manager.h"
#include "engine/render/water_surface.h"
#include "player/water/edge_teleporter.h"
#include "player/water/trigger_disembark_zone.h"
#include "scenes/places/places.h"

namespace level {

namespace {

constexpr glm::vec2 kHalfSize{100.0f, 130.0f};
constexpr float kCliffThickness = 4.0f;
constexpr float kEdgeVolumeInset = 6.0f;

void addCliffsAndEdges(Scene& scene, GameObject& sea) {
    const struct {
        const char* name;
        glm::vec2 direction;
    } edges[] = {{"North", {0.0f, 1.0f}}, {"South", {0.0f, -1.0f}}, {"East", {1.0f, 0.0f}}, {"West", {-1.0f, 0.0f}}};
    for (const auto& e : edges) {
        const std::string name = e.name;
        const glm::vec2 across{std::abs(e.direction.y), std::abs(e.direction.x)};
        const glm::vec2 reach = e.direction * kHalfSize;
        const glm::vec2 length = across * (2.0f * kHalfSize + glm::vec2(2.0f * kCliffThickness));
        const glm::vec2 cliffCentre = reach + e.direction * (kCliffThickness * 0.5f);
        const glm::vec2 cliffSize = length + glm::abs(e.direction) * kCliffThickness;
        solid(scene, "SeaCliff_" + name, {cliffCentre.x, 2.5f, cliffCentre.y}, {cliffSize.x, 15.0f, cliffSize.y},
              colour::rock, &sea, "Gravel");
        const glm::vec2 inside = reach - e.direction * kEdgeVolumeInset;
        GameObject& target = place(scene, "EdgeTeleporter_Target_" + name, {inside.x, 0.0f, inside.y}, &sea);
        const glm::vec2 volumeSize = across * (2.0f * kHalfSize) + glm::abs(e.direction) * 4.0f;
        volume(scene, "EdgeTeleporter_" + name, {inside.x, 1.0f, inside.y}, {volumeSize.x, 4.0f, volumeSize.y}, &sea)
            .addComponent<EdgeTeleporter>()
            .teleportTarget = &target;
    }
}

}  // namespace

void addSeaEdges(LevelContext& level, GameObject& anchor) {
    Scene& scene = level.scene;
    // The water line's one object: the boat floats at its height and the waves are drawn there.
    shown(scene, "Sea", engine::Shape::Plane, {0.0f, kWaterLineY, 0.0f}, {2.0f * kHalfSize.x, 1.0f, 2.0f * kHalfSize.y},
          colour::sea, &anchor)
        .addComponent<engine::WaterSurface>();
    addCliffsAndEdges(scene, anchor);
    // Every landing's ashore spot is a safe place to come back to, and the start.
    auto& guard = place(scene, "RespawnBelowWorld", {0.0f, 0.0f, 0.0f}, &anchor).addComponent<RespawnBelowWorld>();
    guard.BelowWorldY = kBelowWorldY;
    for (const auto& object : scene.objects())
        if (object->getComponent<Trigger_DisembarkZone>() != nullptr)
            guard.SafeSpots.push_back(&object->transform().find(object->name() + "_PlayerSpot")->gameObject());
    guard.SafeSpots.push_back(level.director.StartSpawn_Player);
}

}  // namespace level
