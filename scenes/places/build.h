#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "level/button_color.h"

class GameManager;
class MonsterManager;

// The pieces that every place of the level is built from. Positions are local
// to the parent given, usually the place's anchor.
namespace level {

using engine::GameObject;
using engine::Scene;

// The sea's surface: the boat floats on it and the water is drawn at it.
inline constexpr float kWaterLineY = 0.0f;
// Below this height nothing is on the level any more.
inline constexpr float kBelowWorldY = -20.0f;

// Colours that read at night in the rain.
namespace colour {
inline constexpr glm::vec4 rock{0.22f, 0.22f, 0.24f, 1.0f};
inline constexpr glm::vec4 sand{0.55f, 0.5f, 0.38f, 1.0f};
inline constexpr glm::vec4 wood{0.42f, 0.28f, 0.16f, 1.0f};
inline constexpr glm::vec4 shallowWater{0.2f, 0.32f, 0.36f, 1.0f};
inline constexpr glm::vec4 sea{0.06f, 0.12f, 0.18f, 1.0f};
inline constexpr glm::vec4 white{0.92f, 0.92f, 0.9f, 1.0f};
inline constexpr glm::vec4 red{0.75f, 0.1f, 0.1f, 1.0f};
inline constexpr glm::vec4 metal{0.38f, 0.38f, 0.42f, 1.0f};
inline constexpr glm::vec4 plaster{0.6f, 0.58f, 0.52f, 1.0f};
inline constexpr glm::vec4 lamp{1.0f, 0.85f, 0.5f, 1.0f};
}  // namespace colour

// What the places share while the level is built.
struct LevelContext {
    Scene& scene;
    GameManager& director;
    GameObject& player;
    MonsterManager& monster;
};

// An empty object at a local position and heading.
GameObject& place(Scene& scene, const std::string& name, glm::vec3 position, GameObject* parent = nullptr,
                  float yawDegrees = 0.0f);
// A drawn shape, nothing more.
GameObject& shown(Scene& scene, const std::string& name, engine::Shape shape, glm::vec3 position, glm::vec3 size,
                  glm::vec4 color, GameObject* parent = nullptr);
// A drawn box that also blocks, with the surface tag the footsteps read.
GameObject& solid(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                  GameObject* parent = nullptr, const char* tag = "Untagged");
// A box from `min` to `max` (local corners), drawn and blocking.
GameObject& block(Scene& scene, const std::string& name, glm::vec3 min, glm::vec3 max, glm::vec4 color,
                  GameObject* parent = nullptr, const char* tag = "Untagged");
// A trigger volume of the given size, off the ray layers; the component that
// reacts is added after it.
GameObject& volume(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                   GameObject* parent = nullptr);

// A sound heard from where its object stands, at full volume within `heardWithin` metres.
engine::AudioSource& sound(GameObject& object, const char* clip, float length, bool loop = false,
                           float heardWithin = 3.0f);

// Two states switched by one bool parameter. With `sendsEvents` the "on"
// state's clip sends SendEvent1 as it starts and the way back SendEvent2.
engine::AnimatorControllerRef boolAnimation(const char* parameter, const char* off, const char* on, float length,
                                            bool sendsEvents = false);
// An idle state left for good by one trigger; with `sendsEvents` its clip
// sends SendEvent1.
engine::AnimatorControllerRef triggerAnimation(const char* trigger, const char* state, float length,
                                               bool sendsEvents = false);

// Makes an animated door or gate move out of the way on its clip's events:
// SendEvent1 moves it by `openOffset` over `seconds`, SendEvent2 back.
void addOpeningLook(GameObject& door, glm::vec3 openOffset, float seconds);

// A landmark button of the end doors on a stand whose foot is at `foot`; its
// object is named "Landmark_Button_<name>".
GameObject& addLandmarkButton(Scene& scene, GameObject& parent, const char* name, Button_Color color, glm::vec3 foot,
                              glm::vec4 tint);

// A landing on the water: a wooden deck from `min` to `max` with a disembark
// zone alongside its edge in the direction `side` (a unit axis of the
// anchor), the boat's spot beside that edge heading `boatYaw`, and the
// player's spot on the deck heading `playerYaw`.
struct LandingSpec {
    glm::vec3 min;
    glm::vec3 max;
    glm::vec3 side;
    float along;  // where along the edge the boat lies, from the deck's centre
    float boatYaw;
    float playerYaw;
};
GameObject& addLanding(Scene& scene, GameObject& anchor, const std::string& name, const LandingSpec& spec);

// A floating prop that bobs while the player is near.
GameObject& addBuoy(Scene& scene, const std::string& name, glm::vec3 position, GameObject& parent);

}  // namespace level
