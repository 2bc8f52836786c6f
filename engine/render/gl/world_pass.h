#pragma once

#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/draw_quality.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/mesh_library.h"
#include "engine/render/render_settings.h"

namespace engine {
class Engine;
}

namespace engine::gl {

// The view that a frame is drawn from.
struct View {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float farClip = 1000.0f;
    glm::vec2 halfSpan{1.0f};  // tangents of half the lens's width and height
    glm::mat4 viewProjection{1.0f};
};

// The player's camera (with the shake added to the drawn view only), or a
// look over the sea where a scene has no camera.
View viewOf(Engine& engine, float aspect);

struct WorldStats {
    int triangles = 0;
    int drawCalls = 0;
    int objects = 0;
    int rainStreaks = 0;
    int glows = 0;
};

// The 3D world of the active and kept scenes: its objects, the sea, the
// stormy sky, the rain and the lights, under the night's light and fog.
class WorldPass {
public:
    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Into the bound framebuffer, whose size is `size`.
    void draw(Engine& engine, glm::ivec2 size, const DrawQuality& quality);
    const WorldStats& stats() const { return stats_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 baseColor;
        glm::vec4 emission;
    };
    struct Item {
        const MeshRange* mesh;
        float distance;
        Instance instance;
    };
    struct Glow {
        glm::vec4 centreSize;
        glm::vec4 color;
    };

    // Uniform locations shared by every world program.
    struct Shared {
        GLint viewProjection, camera, time, fogColor, fogRange, fogOn, lightDirection, lightColor, skyAmbient,
            groundAmbient;
    };
    struct Lit {
        Program program;
        Shared shared;
    };

    void setShared(const Lit& lit, const RenderSettings& settings, const View& view, float time) const;
    void collectObjects(Engine& engine, const View& view, const DrawQuality& quality);
    void drawObjects(Engine& engine, const View& view, float time);
    void drawSea(Engine& engine, const View& view, float time);
    void drawSky(Engine& engine, const View& view, float time);
    void drawRain(Engine& engine, const View& view, float time, const DrawQuality& quality);
    void drawGlows(Engine& engine, const View& view, float time);
    void buildSeaGrid();
    void buildClouds();
    static void growBuffer(GLenum target, GLuint buffer, std::size_t bytes, std::size_t& capacity);

    MeshLibrary meshes_;
    Lit objects_;
    Lit sea_;
    Lit sky_;
    Lit rain_;
    Lit glow_;
    GLint seaCentre_, seaWaveHeight_, seaWaterColor_;
    GLint skyForward_, skyRightSpan_, skyUpSpan_, skyFar_;
    GLint rainOrigin_, rainWidth_, rainColor_;
    GLint glowRight_, glowUp_;

    GLuint objectArray_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint seaArray_ = 0;
    GLuint seaVertices_ = 0;
    GLuint seaIndices_ = 0;
    GLuint emptyArray_ = 0;  // for programs that make their vertices from their number
    GLuint clouds_ = 0;
    GLuint glowArray_ = 0;
    GLuint glowCorners_ = 0;
    GLuint glowBuffer_ = 0;
    std::size_t glowCapacity_ = 0;

    std::vector<Item> items_;
    std::vector<Instance> instances_;
    std::vector<Glow> glows_;
    WorldStats stats_;
};

}  // namespace engine::gl
