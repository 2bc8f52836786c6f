/*
 * Draws the 3D world for one frame: opaque objects, then the sea, then the sky behind them, and
 * last the blended rain and glows. A View worked out from the first live camera feeds both the
 * culling on the CPU and the uniforms of all five programs, which setShared() fills in the same
 * way for each. Objects are gathered, sorted by mesh and drawn as instances; the sea is a fixed
 * grid that follows the camera; sky and rain are made in the shaders from vertex and instance
 * numbers. The order matters, because the later steps rely on the depth the earlier ones wrote and
 * on the blend and depth-mask state that draw() sets between them.
 */
#include "engine/render/gl/world_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/render/camera_effects.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/water_surface.h"

namespace engine::gl {

namespace {

// A stormy night: a cold moon behind the clouds, a faint sky above and less from below.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
// The shader adds this, times the cosine to the light, to the ambient colour: a face pointing
// straight up gets about 0.21 + 0.42 * 0.81 = 0.55 in red.
constexpr glm::vec3 kLightColor{0.42f, 0.46f, 0.56f};
constexpr glm::vec3 kSkyAmbient{0.21f, 0.23f, 0.28f};
constexpr glm::vec3 kGroundAmbient{0.06f, 0.06f, 0.07f};
// The alpha is that of a streak's upper end; the shader fades it to nothing at the lower one.
constexpr glm::vec4 kRainColor{0.62f, 0.67f, 0.76f, 0.32f};
constexpr glm::vec3 kDefaultWaterColor{0.1f, 0.2f, 0.3f};

// Streaks of one rain system at the best quality.
constexpr int kRainStreaks = 4000;
// The sea: rings out from the camera, closer together near it.
constexpr int kSeaSegments = 96;
constexpr int kSeaRings = 72;
constexpr float kSeaRadius = 1200.0f;
// Wedges of whole segments, so that the sea behind the camera is not drawn.
constexpr int kSeaSectors = 8;
// 96 / 8 = 12. The sectors must divide the segments evenly, or the remainder would never be drawn.
constexpr int kSegmentsPerSector = kSeaSegments / kSeaSectors;
// Two triangles for each quad: 72 * 12 * 6 = 5184 indices a sector, in the order buildSeaGrid()
// writes them.
constexpr int kSectorIndices = kSeaRings * kSegmentsPerSector * 6;

// The clouds: tiling value noise of three octaves, made once.
constexpr int kCloudSize = 256;

// A repeatable pseudo-random value from 0 to 1 for a lattice point, the same again one period
// further on. Wrapping takes two remainders because C++ keeps the sign: for period 8, -1 gives -1,
// then 7. The period goes into the hash too, so octaves do not repeat each other's pattern. The
// arithmetic is unsigned because it is meant to overflow.
float latticeValue(int x, int y, int period) {
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    std::uint32_t h = static_cast<std::uint32_t>(wrap(x)) * 374761393u +
                      static_cast<std::uint32_t>(wrap(y)) * 668265263u +
                      static_cast<std::uint32_t>(period) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the four lattice values around the point. The weights are smoothed so that the slope is
// zero at the lattice lines, which would otherwise show as creases.
float valueNoise(float x, float y, int period) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float ux = fx * fx * (3.0f - 2.0f * fx);
    const float uy = fy * fy * (3.0f - 2.0f * fy);
    const float bottom = glm::mix(latticeValue(ix, iy, period), latticeValue(ix + 1, iy, period), ux);
    const float top = glm::mix(latticeValue(ix, iy + 1, period), latticeValue(ix + 1, iy + 1, period), ux);
    return glm::mix(bottom, top, uy);
}

// Each octave doubles the frequency and halves the strength. At period 8 a cell spans 256 / 8 = 32
// texels, and texel 256 would land on lattice point 8, which wraps to 0, so the picture tiles.
float cloudOctaves(int x, int y) {
    float sum = 0.0f;
    float amplitude = 0.55f;
    for (const int period : {8, 16, 32}) {
        const float scale = static_cast<float>(period) / kCloudSize;
        sum += amplitude * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period);
        amplitude *= 0.5f;
    }
    // 0.55 + 0.275 + 0.1375 = 0.9625, the largest sum the octaves can reach.
    return std::clamp(sum / 0.9625f, 0.0f, 1.0f);
}

// How much cloud covers each texel: the noise over itself at three times the
// scale, through the edge of the cloud banks, so that the sky samples once.
std::vector<std::uint8_t> cloudCover() {
    // Kept as floats until the end, since the mixing below reads texels from all over the picture.
    std::vector<float> noise(static_cast<std::size_t>(kCloudSize * kCloudSize));
    for (int y = 0; y < kCloudSize; ++y)
        for (int x = 0; x < kCloudSize; ++x) noise[static_cast<std::size_t>(y * kCloudSize + x)] = cloudOctaves(x, y);
    const auto at = [&noise](int x, int y) {
        // The remainder wraps only upwards, so the coordinates must not be negative.
        return noise[static_cast<std::size_t>((y % kCloudSize) * kCloudSize + x % kCloudSize)];
    };
    std::vector<std::uint8_t> pixels(noise.size());
    for (int y = 0; y < kCloudSize; ++y) {
        for (int x = 0; x < kCloudSize; ++x) {
            // A whole-number scale keeps the result tiling: 256 texels further on is 768 in the
            // second layer, three full turns. The odd offset in x keeps any texel from being mixed
            // with itself, as 2x + 79 is never a multiple of 256.
            const float cover = at(x, y) * 0.65f + at(3 * x + 79, 3 * y + 44) * 0.35f;
            // Cover up to 0.3 is open sky and from 0.75 on full cloud, with a smooth step between:
            // 0.525 lies halfway and gives about 127.
            const float edge = std::clamp((cover - 0.3f) / 0.45f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * kCloudSize + x)] =
                static_cast<std::uint8_t>(edge * edge * (3.0f - 2.0f * edge) * 255.0f);
        }
    }
    return pixels;
}

// 16 floats of matrix and two colours of 4 make 24. This is the stride of the instance attributes,
// so it must match the size of Instance.
constexpr int kInstanceFloats = sizeof(glm::mat4) / sizeof(float) + 8;

Program build(const char* name, const ShaderSource& source) { return Program(name, source.vertex, source.fragment); }

// A material without the colour yields zero, which adds nothing to the lit colour in the shader.
glm::vec4 emissionOf(const Material& material) {
    const auto it = material.colors.find(std::string_view("_EmissionColor"));
    return it != material.colors.end() ? it->second : glm::vec4(0.0f);
}

// The first active and enabled component in the engine's own order, or null. The walk goes on to
// the end, but later matches do not replace the first.
template <class T>
T* firstLive(Engine& engine) {
    T* found = nullptr;
    engine.forEachComponent<T>([&](T& t) {
        if (found == nullptr && t.isActiveAndEnabled()) found = &t;
    });
    return found;
}

// Whether any of a wedge of the sea, the triangle from under the camera to
// past the ends of its far arc and a wave's reach above and below, can be
// seen: it cannot where all its corners lie beyond one side of the view.
bool seaSectorInView(const View& view, float waterY, float reach, int sector) {
    const float step = 6.2831853f / kSeaSectors;
    // Corners at the radius itself would cut off the bulge of the arc. For a 45 degree wedge, 1200
    // / cos(22.5 degrees) is about 1299, which puts the middle of the far side at exactly 1200.
    const float past = kSeaRadius / std::cos(step * 0.5f);
    const glm::vec2 centre(view.position.x, view.position.z);
    const float start = step * static_cast<float>(sector);
    const glm::vec2 corners[] = {centre, centre + past * glm::vec2(std::cos(start), std::sin(start)),
                                 centre + past * glm::vec2(std::cos(start + step), std::sin(start + step))};
    // One count for each of the left, right, bottom, top and near sides. The far side is not
    // tested.
    int outside[5] = {0, 0, 0, 0, 0};
    for (const glm::vec2 corner : corners) {
        for (const float height : {waterY - reach, waterY + reach}) {
            const glm::vec4 clip = view.viewProjection * glm::vec4(corner.x, height, corner.y, 1.0f);
            outside[0] += clip.x < -clip.w;
            outside[1] += clip.x > clip.w;
            outside[2] += clip.y < -clip.w;
            outside[3] += clip.y > clip.w;
            outside[4] += clip.z < -clip.w;
        }
    }
    // Three corners at two heights make 6 points. Points outside different sides prove nothing, as
    // the wedge may still cross the view, so only a full count for one side rules it out.
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 6; });
}

}  // namespace

// Builds the camera's position, axes and matrix for one frame. Without a live camera it falls back
// to a fixed place and angle and keeps the far clip that View starts with, so there is still a
// picture.
View viewOf(Engine& engine, float aspect) {
    View view;
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    glm::quat rotation;
    if (const VirtualCamera* camera = firstLive<VirtualCamera>(engine)) {
        view.position = camera->transform().position();
        const glm::vec3 shake = viewShake(camera->gameObject().getComponent<CameraNoise>(), engine.impulses(),
                                          static_cast<float>(secondsFromTicks(engine.gameTicks())));
        // Multiplied on the right, the shake turns about the camera's own axes, not the world's.
        rotation = camera->transform().rotation() * quatFromEuler(shake);
        fieldOfView = camera->fieldOfView;
        nearClip = camera->nearClipPlane;
        view.farClip = camera->farClipPlane;
    } else {
        view.position = {0.0f, 2.5f, -30.0f};
        rotation = quatFromEuler({-6.0f, 0.0f, 0.0f});
    }
    view.forward = rotation * kWorldForward;
    view.up = rotation * kWorldUp;
    view.right = rotation * kWorldRight;
    const glm::mat4 look = glm::lookAtLH(view.position, view.position + view.forward, view.up);
    // Left-handed, with depth from -w to w as GL clips by default; the near test in
    // seaSectorInView() counts on that range.
    const glm::mat4 lens = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, view.farClip);
    view.viewProjection = lens * look;
    // The field of view is the vertical one: 60 degrees give a half height of 0.577 at distance 1,
    // and 1.026 for the half width at 16:9. drawSky() scales the camera's axes by these.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    view.halfSpan = {halfHeight * aspect, halfHeight};
    return view;
}

// ---------------------------------------------------------------- set-up

WorldPass::WorldPass()
    : objects_{build("object", objectShaders()), {}},
      sea_{build("sea", seaShaders()), {}},
      sky_{build("sky", skyShaders()), {}},
      rain_{build("rain", rainShaders()), {}},
      glow_{build("glow", glowShaders()), {}} {
    // The order must be that of the fields in Shared, as the values are assigned by position. A
    // program need not use all of them: rain and glows have no lighting, and GL ignores writes to
    // the location -1 it reports for a uniform the linker dropped.
    for (Lit* l : {&objects_, &sea_, &sky_, &rain_, &glow_}) {
        const Program& p = l->program;
        l->shared = {p.uniform("uViewProjection"), p.uniform("uCamera"),     p.uniform("uTime"),
                     p.uniform("uFogColor"),       p.uniform("uFogRange"),   p.uniform("uFogOn"),
                     p.uniform("uLightDirection"), p.uniform("uLightColor"), p.uniform("uSkyAmbient"),
                     p.uniform("uGroundAmbient")};
    }
    seaCentre_ = sea_.program.uniform("uCentre");
    seaWaveHeight_ = sea_.program.uniform("uWaveHeight");
    seaWaterColor_ = sea_.program.uniform("uWaterColor");
    skyForward_ = sky_.program.uniform("uForward");
    skyRightSpan_ = sky_.program.uniform("uRightSpan");
    skyUpSpan_ = sky_.program.uniform("uUpSpan");
    skyFar_ = sky_.program.uniform("uFarClip");
    rainOrigin_ = rain_.program.uniform("uOrigin");
    rainWidth_ = rain_.program.uniform("uWidth");
    rainColor_ = rain_.program.uniform("uColor");
    glowRight_ = glow_.program.uniform("uRight");
    glowUp_ = glow_.program.uniform("uUp");

    glGenVertexArrays(1, &objectArray_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(objectArray_);
    // The vertex array keeps these two buffers and drawObjects() does not bind them again, so the
    // mesh library has to refill the same buffers when meshes change.
    glBindBuffer(GL_ARRAY_BUFFER, meshes_.vertexBuffer());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshes_.indexBuffer());
    // Position and normal interleaved, 6 floats a vertex. The instance attributes, from location 2
    // on, are pointed in drawObjects().
    floatAttribute(0, 3, 6, 0);
    floatAttribute(1, 3, 6, 3);

    // For sky and rain, which read no attributes: a core profile still refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &emptyArray_);
    buildSeaGrid();
    buildClouds();

    glGenVertexArrays(1, &glowArray_);
    glGenBuffers(1, &glowCorners_);
    glGenBuffers(1, &glowBuffer_);
    glBindVertexArray(glowArray_);
    // In triangle strip order. The glow shader also takes them as the distance from the centre, so
    // the halo ends at 1, within the quad.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, glowCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    floatAttribute(0, 2, 2, 0);
    glBindVertexArray(0);

    // Just a head start: the lists are cleared and not freed each frame, so they soon settle at
    // the size the scene needs.
    items_.reserve(1024);
    instances_.reserve(1024);
    glows_.reserve(64);
}

// The context must still be current. The shared mesh buffers are not in the lists, since the mesh
// library made them.
WorldPass::~WorldPass() {
    const GLuint buffers[] = {instanceBuffer_, seaVertices_, seaIndices_, glowCorners_, glowBuffer_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {objectArray_, seaArray_, emptyArray_, glowArray_};
    glDeleteVertexArrays(4, arrays);
    glDeleteTextures(1, &clouds_);
}

void WorldPass::buildClouds() {
    const std::vector<std::uint8_t> pixels = cloudCover();
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudSize, kCloudSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // The minifying filter below reads mipmaps, so the texture would be incomplete without them.
    // They are built from level 0 and must follow its upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The clouds drift by adding time to the coordinates, which soon leave the range from 0 to 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// A disc of 73 rings with 96 points each, stored as offsets from its centre. drawSea() moves it
// with the camera, so the buffers never change after this.
void WorldPass::buildSeaGrid() {
    std::vector<float> offsets;
    std::vector<std::uint32_t> indices;
    for (int ring = 0; ring <= kSeaRings; ++ring) {
        // The cube crowds the rings around the camera: ring 36 of 72 lies at 1200 * 0.125 = 150,
        // not at 600. Ring 0 is a single point 96 times over, so half the triangles next to it
        // have no area.
        const float radius = kSeaRadius * std::pow(static_cast<float>(ring) / kSeaRings, 3.0f);
        for (int s = 0; s < kSeaSegments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSeaSegments;
            offsets.insert(offsets.end(), {radius * std::cos(a), radius * std::sin(a)});
        }
    }
    // Segments outside and rings inside, so that the 12 segments of a sector lie in one unbroken
    // run of indices. With the loops swapped, a sector could not be drawn in one call.
    for (std::uint32_t s = 0; s < kSeaSegments; ++s) {
        for (std::uint32_t ring = 0; ring < kSeaRings; ++ring) {
            // The last segment, 95, closes the circle with the points of segment 0.
            const std::uint32_t next = (s + 1) % kSeaSegments;
            const std::uint32_t a = ring * kSeaSegments + s;
            const std::uint32_t b = ring * kSeaSegments + next;
            const std::uint32_t c = (ring + 1) * kSeaSegments + next;
            const std::uint32_t d = (ring + 1) * kSeaSegments + s;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    glGenVertexArrays(1, &seaArray_);
    glGenBuffers(1, &seaVertices_);
    glGenBuffers(1, &seaIndices_);
    glBindVertexArray(seaArray_);
    glBindBuffer(GL_ARRAY_BUFFER, seaVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(offsets.size() * sizeof(float)), offsets.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, seaIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    floatAttribute(0, 2, 2, 0);
    glBindVertexArray(0);
}

// Grows a buffer only when a frame needs more than any before.
void WorldPass::growBuffer(GLenum target, GLuint buffer, std::size_t bytes, std::size_t& capacity) {
    // Bound even when nothing grows, because the callers upload and point attributes at it right
    // after.
    glBindBuffer(target, buffer);
    if (bytes <= capacity) return;
    capacity = std::max(bytes, capacity * 2);
    // This drops the old contents, so the caller must write everything it draws afterwards.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

// ---------------------------------------------------------------- frame

void WorldPass::setShared(const Lit& lit, const RenderSettings& settings, const View& view, float time) const {
    const Shared& u = lit.shared;
    // Has to come first: uniforms are written into the program in use. Callers set their own
    // uniforms after this call for the same reason.
    lit.program.use();
    setUniform(u.viewProjection, view.viewProjection);
    setUniform(u.camera, view.position);
    setUniform(u.time, time);
    setUniform(u.fogColor, settings.fogColor);
    setUniform(u.fogRange, glm::vec2(settings.fogStartDistance, settings.fogEndDistance));
    setUniform(u.fogOn, settings.fog ? 1.0f : 0.0f);
    setUniform(u.lightDirection, kLightDirection);
    setUniform(u.lightColor, kLightColor);
    setUniform(u.skyAmbient, kSkyAmbient);
    setUniform(u.groundAmbient, kGroundAmbient);
}

void WorldPass::draw(Engine& engine, glm::ivec2 size, const DrawQuality& quality) {
    stats_ = {};
    // Before collectObjects(), which keeps pointers to the library's ranges until the objects are
    // drawn.
    meshes_.update(engine.assets().meshes());
    // A height of zero, as from a minimised window, would otherwise divide by zero.
    const View view = viewOf(engine, static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
    // Game time, so that a paused game stands still; kept small for the shaders' precision.
    const float time = static_cast<float>(std::fmod(secondsFromTicks(engine.gameTicks()), 3600.0));
    const glm::vec3 fog = engine.renderSettings().fogColor;

    glViewport(0, 0, size.x, size.y);
    // The fog's colour, so whatever stays uncovered matches the distance.
    glClearColor(fog.r, fog.g, fog.b, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the depth mask, so it must be on or last frame's depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, equal to the cleared value; a strict less-than would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    collectObjects(engine, view, quality);
    drawObjects(engine, view, time);
    drawSea(engine, view, time);
    drawSky(engine, view, time);
    // Rain and glows are still hidden by what stands before them, but leave no depth, so they do
    // not cut holes in each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    drawRain(engine, view, time, quality);
    drawGlows(engine, view, time);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Fills items_ with what is worth drawing, then sorts it for instancing. Objects behind the camera
// or too far away are dropped; those off to the side are kept and left to GL to clip.
void WorldPass::collectObjects(Engine& engine, const View& view, const DrawQuality& quality) {
    items_.clear();
    const float drawDistance = view.farClip * quality.drawDistanceShare;
    engine.forEachComponent<Renderer>([&](Renderer& renderer) {
        if (!renderer.isActiveAndEnabled() || !renderer.material) return;
        // The sea is drawn as waves, not as its flat stand-in.
        if (renderer.gameObject().getComponent<WaterSurface>() != nullptr) return;
        const MeshRange* mesh =
            renderer.shape == Shape::Mesh ? meshes_.mesh(renderer.mesh) : &meshes_.shape(renderer.shape);
        // A name the registry lacks, or an empty mesh, is passed over without a word.
        if (mesh == nullptr || mesh->indexCount == 0) return;
        const Transform& transform = renderer.transform();
        const glm::mat4 model = transform.localToWorld();
        const glm::vec3 scale = glm::abs(transform.lossyScale());
        // The largest axis keeps the sphere around the whole object under uneven scale: radius 0.5
        // at scale (1, 3, 2) becomes 1.5. The absolute value is for mirrored objects.
        const float radius = mesh->radius * std::max({scale.x, scale.y, scale.z});
        const glm::vec3 toObject = glm::vec3(model[3]) - view.position;
        // Dropped only when the whole sphere is behind the camera: with radius 2, a centre 1
        // behind is kept and one 3 behind is not.
        if (glm::dot(toObject, view.forward) < -radius) return;
        // To the near side of the sphere, so a large object does not vanish while part of it is in
        // range. Negative when the camera is inside.
        const float distance = glm::length(toObject) - radius;
        if (distance > drawDistance) return;
        const Material& material = *renderer.material;
        items_.push_back({mesh, distance, {model, material.color("_BaseColor"), emissionOf(material)}});
    });
    // Equal meshes must end up side by side, as drawObjects() makes one call for each run. Within
    // a run the nearest come first, so that depth testing can spare the pixels behind them.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
    });
}

void WorldPass::drawObjects(Engine& engine, const View& view, float time) {
    if (items_.empty()) return;
    instances_.clear();
    // Same order as items_, so an index into one serves for the other.
    for (const Item& item : items_) instances_.push_back(item.instance);
    glBindVertexArray(objectArray_);
    growBuffer(GL_ARRAY_BUFFER, instanceBuffer_, instances_.size() * sizeof(Instance), instanceCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                    instances_.data());
    setShared(objects_, engine.renderSettings(), view, time);

    std::size_t first = 0;
    while (first < items_.size()) {
        std::size_t end = first;
        while (end < items_.size() && items_[end].mesh == items_[first].mesh) ++end;
        // Counted in floats: a run starting at item 10 begins at 240.
        const int offset = static_cast<int>(first) * kInstanceFloats;
        for (int column = 0; column < 4; ++column)
            floatAttribute(2 + column, 4, kInstanceFloats, offset + 4 * column, true);
        floatAttribute(6, 4, kInstanceFloats, offset + 16, true);
        floatAttribute(7, 4, kInstanceFloats, offset + 20, true);
        const MeshRange& mesh = *items_[first].mesh;
        const auto count = static_cast<GLsizei>(end - first);
        glDrawElementsInstancedBaseVertex(
            GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(mesh.firstIndex) * 4u), count, mesh.baseVertex);
        stats_.triangles += mesh.indexCount / 3 * count;
        ++stats_.drawCalls;
        first = end;
    }
    stats_.objects = static_cast<int>(items_.size());
}

// Draws the first live water surface and no other. Its renderer is optional: without one the sea
// takes the default colour, while a disabled one hides the sea.
void WorldPass::drawSea(Engine& engine, const View& view, float time) {
    const WaterSurface* water = firstLive<WaterSurface>(engine);
    if (water == nullptr) return;
    const Renderer* look = water->gameObject().getComponent<Renderer>();
    if (look != nullptr && !look->isActiveAndEnabled()) return;
    const glm::vec3 color =
        look != nullptr && look->material ? glm::vec3(look->material->color("_BaseColor")) : kDefaultWaterColor;
    setShared(sea_, engine.renderSettings(), view, time);
    // Only the height comes from the water. The grid moves with the camera, yet the waves stay
    // put, as the shader works them out from world positions.
    setUniform(seaCentre_, glm::vec3(view.position.x, water->transform().position().y, view.position.z));
    setUniform(seaWaveHeight_, water->waveHeight);
    setUniform(seaWaterColor_, color);
    glBindVertexArray(seaArray_);
    // The four wave shares add up to 1, so no crest is higher than waveHeight; the 1 is margin.
    const float reach = water->waveHeight + 1.0f;
    for (int sector = 0; sector < kSeaSectors; ++sector) {
        if (!seaSectorInView(view, water->transform().position().y, reach, sector)) continue;
        // Sector 3 starts at byte 3 * 5184 * 4 = 62208.
        glDrawElements(GL_TRIANGLES, kSectorIndices, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sector) * kSectorIndices * 4u));
        stats_.triangles += kSectorIndices / 3;
        ++stats_.drawCalls;
    }
}

void WorldPass::drawSky(Engine& engine, const View& view, float time) {
    setShared(sky_, engine.renderSettings(), view, time);
    setUniform(skyForward_, view.forward);
    // At corner (1, 1) the ray is forward plus both spans, which is just what the projection shows
    // in that corner of the screen.
    setUniform(skyRightSpan_, view.right * view.halfSpan.x);
    setUniform(skyUpSpan_, view.up * view.halfSpan.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    setUniform(skyFar_, view.farClip);
    // Behind everything: only the pixels that nothing else covered are shaded.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyArray_);
    // One triangle with corners at -1 and 3 covers the whole screen, without the diagonal seam of
    // two.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.triangles += 1;
    ++stats_.drawCalls;
}

void WorldPass::drawRain(Engine& engine, const View& view, float time, const DrawQuality& quality) {
    // A share of 0.5 gives 2000 streaks, and 0 draws none. The shader places streaks by their
    // number, so a lower share leaves the remaining ones where they were.
    const int streaks = static_cast<int>(std::lround(kRainStreaks * quality.particleShare));
    bool first = true;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(emptyArray_);
    engine.forEachComponent<ParticleSystem>([&](ParticleSystem& rain) {
        if (rain.look != ParticleSystem::Look::Rain || !rain.isPlaying() || !rain.isActiveAndEnabled()) return;
        // Set on the first system that passes the checks, so a dry scene does not touch the
        // program; later systems change just their own three uniforms.
        if (first) setShared(rain_, engine.renderSettings(), view, time);
        first = false;
        setUniform(rainOrigin_, rain.transform().position());
        setUniform(rainWidth_, rain.startSize);
        setUniform(rainColor_, kRainColor);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, streaks);
        stats_.triangles += 2 * streaks;
        stats_.rainStreaks += streaks;
        ++stats_.drawCalls;
    });
}

void WorldPass::drawGlows(Engine& engine, const View& view, float time) {
    glows_.clear();
    engine.forEachComponent<ParticleSystem>([&](ParticleSystem& light) {
        // The same component serves rain and lights; the look decides which of the two passes
        // takes it.
        if (light.look != ParticleSystem::Look::Glow || !light.isPlaying() || !light.isActiveAndEnabled()) return;
        glows_.push_back({glm::vec4(light.transform().position(), light.startSize), light.color});
    });
    if (glows_.empty()) return;
    glBindVertexArray(glowArray_);
    growBuffer(GL_ARRAY_BUFFER, glowBuffer_, glows_.size() * sizeof(Glow), glowCapacity_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(glows_.size() * sizeof(Glow)), glows_.data());
    // A glow is 8 floats: centre and size, then colour. Both advance once per instance, while the
    // corners advance per vertex.
    floatAttribute(1, 4, 8, 0, true);
    floatAttribute(2, 4, 8, 4, true);
    setShared(glow_, engine.renderSettings(), view, time);
    setUniform(glowRight_, view.right);
    setUniform(glowUp_, view.up);
    // Pure addition gives the same sum in any order, so the glows need no sorting. The shader has
    // already multiplied the colour by its alpha.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(glows_.size()));
    stats_.triangles += 2 * static_cast<int>(glows_.size());
    stats_.glows = static_cast<int>(glows_.size());
    ++stats_.drawCalls;
}

}  // namespace engine::gl
