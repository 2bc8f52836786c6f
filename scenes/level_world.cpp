#include "scenes/level_world.h"

#include <string>

#include "core/game_manager.h"
#include "core/landmarks/button_door_end.h"
#include "core/landmarks/particle_light_landmark.h"
#include "core/landmarks/stay_at_player_radius.h"
#include "core/monster_manager.h"
#include "engine/render/particle_system.h"
#include "frontend/in_app_review_manager.h"
#include "scenes/places/places.h"

namespace prefabs {

namespace {

using level::GameObject;
using level::LevelContext;

struct Place {
    const char* name;
    glm::vec3 anchor;
    float yawDegrees;
    void (*build)(LevelContext&, GameObject&);
};

// The places in the order of the route: on foot on the shore and into the
// office, by boat to the lighthouse, the cave and the coral labyrinth, then
// through a door of the end area. The sea holds them all.
constexpr Place kPlaces[] = {
    {"Shore", {0.0f, 0.0f, -25.0f}, 0.0f, level::addShore},
    {"Office", {11.0f, 0.2f, -30.0f}, 0.0f, level::addOffice},
    {"Lighthouse", {40.0f, 0.0f, 45.0f}, 0.0f, level::addLighthouse},
    {"Cave", {-45.0f, 0.0f, 60.0f}, 0.0f, level::addCave},
    {"CoralLabyrinth", {0.0f, 0.0f, 140.0f}, 0.0f, level::addCoralLabyrinth},
    {"EndArea", {75.0f, 0.0f, 125.0f}, 0.0f, level::addEndArea},
    {"SeaEdges", {15.0f, 0.0f, 70.0f}, 0.0f, level::addSeaEdges},
};

struct Landmark {
    const char* name;
    engine::Handle<GameObject> GameManager::*marker;
};

constexpr Landmark kLandmarks[] = {{"Red", &GameManager::Landmark_Red},
                                   {"Yellow", &GameManager::Landmark_Yellow},
                                   {"Green", &GameManager::Landmark_Green},
                                   {"Blue", &GameManager::Landmark_Blue}};

// Each landmark button's marker, which hovers near the player and points to
// it, and the light around the button that glows while he is near.
void addLandmarkMarkers(LevelContext& level) {
    for (const Landmark& landmark : kLandmarks) {
        GameObject& button = *level.scene.find(std::string("Landmark_Button_") + landmark.name);
        const glm::vec3 at = button.transform().position();
        GameObject& marker =
            level::place(level.scene, std::string("Landmark_") + landmark.name, at + glm::vec3(0, 6, 0));
        const glm::vec4 tint = button.getComponent<Button_DoorEnd>()->EmissionColor_Activated;
        auto& glow = marker.addComponent<engine::ParticleSystem>();
        glow.startSize = 2.0f;
        glow.color = tint;
        auto& stay = marker.addComponent<StayAtPlayerRadius>();
        stay.PlayerTransform = &level.player;
        stay.TargetObjectTransform = &button;
        stay.isEnabled = true;
        stay.ChangeSizeBasedOnDistance = true;
        level.director.*landmark.marker = &marker;
        // Around the button's stand.
        GameObject& light =
            level::volume(level.scene, std::string("LandmarkLight_") + landmark.name, {0.0f, 1.0f, 0.0f},
                          {6.0f, 4.0f, 6.0f}, &button.transform().parent()->gameObject());
        light.addComponent<engine::ParticleSystem>().color = tint;
        light.addComponent<ParticleLightLandmark>();
    }
}

}  // namespace

void addWorld(engine::Scene& scene, GameManager& director, GameObject& player) {
    auto& monster = scene.createObject("MonsterManager").addComponent<MonsterManager>();
    LevelContext level{scene, director, player, monster};
    for (const Place& p : kPlaces) {
        GameObject& anchor = level::place(scene, p.name, p.anchor, nullptr, p.yawDegrees);
        p.build(level, anchor);
    }
    addLandmarkMarkers(level);
    scene.createObject("InAppReviewManager").addComponent<InAppReviewManager>();
}

}  // namespace prefabs
