#pragma once

#include "engine/render/mesh_registry.h"
#include "engine/render/renderer.h"

namespace engine {

// The mesh of a built-in shape, centred on the origin and fitting the unit
// cube, so that an object's scale is its size in metres. Shape::Mesh has none.
MeshData shapeMesh(Shape shape);

}  // namespace engine
