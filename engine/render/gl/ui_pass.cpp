/*
 * Streams one frame's interface vertices and indices into long-lived buffers and draws them over
 * whatever the framebuffer already holds. The constructor records the vertex layout in a vertex
 * array and starts the texture off with a single texel. Each draw first refreshes that texture if
 * the atlas changed, then sends the geometry, then walks the batches in list order, so later ones
 * cover earlier ones. Positions are framebuffer pixels counted from the bottom left, the same
 * space the scissor rectangles use.
 */
#include "engine/render/gl/ui_pass.h"

#include <algorithm>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

namespace {

Program makeProgram() {
    const ShaderSource source = interfaceShaders();
    return Program("interface", source.vertex, source.fragment);
}

// The layout set up below reads 2 + 2 + 4 floats, so the stride has to come out as 8.
constexpr int kFloatsPerVertex = sizeof(UiVertex) / sizeof(float);

}  // namespace

UiPass::UiPass() : program_(makeProgram()), framebufferAt_(program_.uniform("uFramebuffer")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The bound vertex array remembers this index buffer, so draw() gets it back without binding
    // it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    floatAttribute(0, 2, kFloatsPerVertex, 0);
    floatAttribute(1, 2, kFloatsPerVertex, 2);
    floatAttribute(2, 4, kFloatsPerVertex, 4);
    glBindVertexArray(0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Until an atlas comes, one covered texel, so that solid fills still show.
    const std::uint8_t covered = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &covered);
}

UiPass::~UiPass() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiPass::upload(const UiAtlas& atlas) {
    // The flag is needed beside the version: a first atlas with version 0 would otherwise pass for
    // already uploaded.
    if (hasAtlas_ && atlas.version == atlasVersion_) return;
    const auto expected = static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height);
    // GL would read past the end of too short a pixel array. The version is not noted here, so the
    // old texture stays and the next frame tries again.
    if (atlas.width <= 0 || atlas.height <= 0 || atlas.pixels.size() < expected) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
    atlasVersion_ = atlas.version;
    hasAtlas_ = true;
}

// Grows the buffers only when a frame needs more, so a steady interface allocates nothing.
void UiPass::reserve(std::size_t vertexBytes, std::size_t indexBytes) {
    if (vertexBytes > vertexCapacity_) {
        // With a capacity of 1000, a need of 1100 gives 2000 and a need of 5000 gives 5000.
        vertexCapacity_ = std::max(vertexBytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = std::max(indexBytes, indexCapacity_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
}

void UiPass::draw(const UiDrawList& list, const UiAtlas& atlas, glm::ivec2 framebuffer) {
    triangles_ = 0;
    // Ahead of the early return, so a new atlas is taken up even in a frame that draws nothing.
    upload(atlas);
    if (list.batches.empty() || list.vertices.empty()) return;
    const std::size_t vertexBytes = list.vertices.size() * sizeof(UiVertex);
    const std::size_t indexBytes = list.indices.size() * sizeof(std::uint32_t);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    reserve(vertexBytes, indexBytes);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices.data());

    program_.use();
    setUniform(framebufferAt_, glm::vec2(framebuffer));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Left off afterwards; the world pass turns depth testing on again for itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: half-clear over opaque gives 0.5 + 0.5
    // * 1 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiBatch& batch : list.batches) {
        if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size()) continue;
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative width or height and would keep the previous batch's rectangle;
            // zero clips everything instead.
            glScissor(batch.clip.x, batch.clip.y, std::max(batch.clip.z, 0), std::max(batch.clip.w, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        triangles_ += static_cast<int>(batch.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::gl
