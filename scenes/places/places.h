#pragma once

#include "scenes/places/build.h"

// Each place of the level, built around its anchor (see the table of places
// in level_world.cpp). Children are placed relative to the anchor.
namespace level {

void addShore(LevelContext& level, GameObject& anchor);
void addOffice(LevelContext& level, GameObject& anchor);
void addLighthouse(LevelContext& level, GameObject& anchor);
void addCave(LevelContext& level, GameObject& anchor);
void addCoralLabyrinth(LevelContext& level, GameObject& anchor);
void addEndArea(LevelContext& level, GameObject& anchor);
void addSeaEdges(LevelContext& level, GameObject& anchor);

}  // namespace level
