#pragma once

#include <string>

#include "engine/scene/scene.h"

// Pieces that several scenes hold.
namespace prefabs {

// The full-screen fader with its overlay canvas, drawn above every other.
engine::GameObject& addFader(engine::Scene& scene);
// The sound service with its music, ambience and interface sources.
engine::GameObject& addSoundService(engine::Scene& scene);
// A canvas root for interface objects.
engine::GameObject& addCanvas(engine::Scene& scene, std::string name, int sortOrder);

}  // namespace prefabs
