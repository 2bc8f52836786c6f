/*
 * Draws small scenes in a real window and judges the picture by the colours read back from it.
 * Each test builds a scene with loadScene, plays a few frames and samples drawn() at points given
 * as fractions of the view, with y growing upwards. Most compare a sample with the fog colour, the
 * background or an earlier frame, so they do not depend on exact shading. The interface test calls
 * the renderer directly instead of playing frames.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/water_surface.h"
#include "level/fade_manager.h"
#include "scenes/prefabs.h"
#include "support/window_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// A camera at the origin looking along +z, its far clip at 500 m.
GameObject& addCamera(Scene& scene) {
    GameObject& camera = scene.createObject("Camera");
    auto& lens = camera.addComponent<engine::VirtualCamera>();
    lens.farClipPlane = 500.0f;
    return camera;
}

// Returns the renderer so that the caller can go on to set an emission colour or switch it off.
// The size is applied as the object's scale.
engine::Renderer& addBox(Scene& scene, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    GameObject& box = scene.createObject(name);
    box.transform().setPosition(at);
    box.transform().setLocalScale(size);
    auto& renderer = box.addComponent<engine::Renderer>();
    renderer.material->setColor("_BaseColor", color);
    return renderer;
}

float distanceBetween(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

class WindowDrawingTest : public WindowTest {};

TEST_F(WindowDrawingTest, FogTurnsAFarObjectIntoTheFogColourAndLeavesANearOneItsOwn) {
    loadScene("Fog", [](Scene& scene) {
        engine::Engine::current().renderSettings() = {.fog = true, .fogStartDistance = 10.0f, .fogEndDistance = 120.0f};
        addCamera(scene);
        // At 6 m the near box stands before the fog's start at 10 m and keeps its colour. The far
        // one, at 490 m, is beyond the end at 120 m but still inside the camera's far clip of 500
        // m. Emission keeps both bright whatever the light.
        addBox(scene, "Near", {-1.5f, 0.0f, 6.0f}, {2.0f, 2.0f, 0.2f}, {1.0f, 0.2f, 0.1f, 1.0f})
            .material->setColor("_EmissionColor", {1.0f, 0.2f, 0.1f, 1.0f});
        addBox(scene, "Far", {200.0f, 0.0f, 490.0f}, {300.0f, 300.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f})
            .material->setColor("_EmissionColor", {1.0f, 1.0f, 1.0f, 1.0f});
    });
    // The far box lies right of the centre, the near one left of it.
    constexpr glm::vec2 far{0.68f, 0.5f};
    constexpr glm::vec2 near{0.38f, 0.5f};
    play(2);
    const glm::vec3 fog = engine_.renderSettings().fogColor;
    EXPECT_LT(distanceBetween(drawn().at(far), fog), 0.02f);
    EXPECT_GT(drawn().at(near).r, 0.5f);
    // A match with the fog colour does not by itself prove that the far box was drawn; seeing it
    // nearly white without fog does.
    engine_.renderSettings().fog = false;
    play(1);
    EXPECT_GT(drawn().at(far).g, 0.9f);
}

TEST_F(WindowDrawingTest, ShowsWhatIsSwitchedOnAndTheColourSetTheFrameBefore) {
    engine::Renderer* box = nullptr;
    loadScene("Button", [&](Scene& scene) {
        addCamera(scene);
        box = &addBox(scene, "Button", {0.0f, 0.0f, 4.0f}, {2.0f, 2.0f, 0.2f}, {0.05f, 0.05f, 0.05f, 1.0f});
    });
    play(1);
    // Taken at the left edge, beside the box and at the height of the centre, as the colour to
    // expect there once the box is hidden.
    const glm::vec3 background = drawn().at({0.05f, 0.5f});
    const glm::vec3 unlit = drawn().at(kCentre);
    EXPECT_LT(unlit.r, 0.1f);

    // A pressed landmark button glows in its colour, whatever the night's light.
    box->material->setColor("_EmissionColor", {0.0f, 0.9f, 0.2f, 1.0f});
    play(1);
    EXPECT_GT(drawn().at(kCentre).g, 0.8f);

    box->setEnabled(false);
    play(1);
    EXPECT_LT(distanceBetween(drawn().at(kCentre), background), 0.02f);
    // Switched on again before the object is deactivated, so that the second check tests the
    // object's switch alone.
    box->setEnabled(true);
    box->gameObject().setActive(false);
    play(1);
    EXPECT_LT(distanceBetween(drawn().at(kCentre), background), 0.02f);
}

TEST_F(WindowDrawingTest, TheScreenIsBlackAtTheEndOfAFadeToBlack) {
    loadScene("Fade", [](Scene& scene) {
        addCamera(scene);
        // A bright wall, 20 m across and 3 m away, fills the view, so the mean over the whole
        // screen is high before the fade and any part left uncovered would show after it.
        addBox(scene, "Wall", {0.0f, 0.0f, 3.0f}, {20.0f, 20.0f, 0.2f}, {1.0f, 1.0f, 1.0f, 1.0f})
            .material->setColor("_EmissionColor", {0.8f, 0.8f, 0.8f, 1.0f});
        prefabs::addFader(scene);
    });
    play(2);
    EXPECT_GT(drawn().brightness({0, 0}, {1, 1}).mean, 0.5f);
    FadeManager::instance->FadeToBlack(0.5f);
    // Longer than the fade's 0.5 s, so the black end state is measured and not the last of the
    // transition.
    playFor(0.6);
    const Pixels::Spread screen = drawn().brightness({0, 0}, {1, 1});
    EXPECT_LT(screen.mean, 0.01f);
}

TEST_F(WindowDrawingTest, TheSeaFillsTheViewBelowTheHorizonWhicheverWayTheCameraTurns) {
    GameObject* camera = nullptr;
    loadScene("Sea", [&](Scene& scene) {
        // Fog would pull the distant water towards its own colour and blur the test for green.
        engine::Engine::current().renderSettings().fog = false;
        camera = &addCamera(scene);
        camera->transform().setPosition({0.0f, 3.0f, 0.0f});
        GameObject& sea = scene.createObject("Sea");
        sea.addComponent<engine::WaterSurface>();
        sea.addComponent<engine::Renderer>().material->setColor("_BaseColor", {0.0f, 1.0f, 0.0f, 1.0f});
    });
    // Points at the bottom and at both sides, where a gap in the surface would show first.
    const glm::vec2 below[] = {{0.01f, 0.01f}, {0.5f, 0.01f}, {0.99f, 0.01f}, {0.01f, 0.3f}, {0.99f, 0.3f}};
    // Headings that put a wedge's edge at the view's side and its middle ahead.
    for (const float heading : {0.0f, 22.5f, 45.0f, 100.0f, 180.0f, 247.5f, 315.0f}) {
        // A positive pitch looks down: 25 degrees keeps distant water in view, 80 looks almost
        // straight at the surface below the camera.
        for (const float pitch : {25.0f, 80.0f}) {
            camera->transform().setEulerAngles({pitch, heading, 0.0f});
            play(1);
            const Pixels pixels = drawn();
            for (const glm::vec2 point : below) {
                const glm::vec3 c = pixels.at(point);
                // Compares green with red and not with a fixed level, so light and shading may
                // change the brightness.
                EXPECT_GT(c.g, c.r + 0.1f)
                    << "heading " << heading << ", pitch " << pitch << ", at " << point.x << ", " << point.y;
            }
        }
    }
}

TEST_F(WindowDrawingTest, ALowerQualityDrawsFewerRainStreaksAtALowerScale) {
    loadScene("Rain", [](Scene& scene) {
        addCamera(scene);
        auto& rain = scene.createObject("Rain").addComponent<engine::ParticleSystem>();
        rain.look = engine::ParticleSystem::Look::Rain;
        rain.startSize = 0.05f;
        rain.playOnAwake = true;
    });
    // Counts samples clearly bluer than the fog in the upper part of the view, on a grid of 320
    // columns to the full width and 180 rows to the full height. The grid is in fractions of the
    // view, so counts at different quality levels can be compared.
    const auto rainyPixels = [this] {
        const Pixels pixels = drawn();
        const glm::vec3 fog = engine_.renderSettings().fogColor;
        int count = 0;
        for (float y = 0.55f; y < 1.0f; y += 1.0f / 180.0f)
            for (float x = 0.0f; x < 1.0f; x += 1.0f / 320.0f)
                if (pixels.at({x, y}).b > fog.b + 0.08f) ++count;
        return count;
    };
    // Levels run from 0, the lowest, to count() - 1. A frame is played after each setLevel, so
    // that the statistics and pixels belong to the new level.
    const int best = engine_.quality().count() - 1;
    engine_.quality().setLevel(best);
    play(1);
    // Held by value, so the numbers of the high level survive the frame drawn at the low one.
    const engine::FrameStats high = window_->renderer().stats();
    const int highStreakPixels = rainyPixels();
    engine_.quality().setLevel(0);
    play(1);
    const engine::FrameStats low = window_->renderer().stats();
    EXPECT_LT(low.rainStreaks, high.rainStreaks);
    EXPECT_LT(low.worldSize.x, high.worldSize.x);
    EXPECT_EQ(high.worldSize, window_->drawableSize());
    // Requires a drop of over a quarter: 400 pixels at the best level would allow at most 299 at
    // the lowest.
    EXPECT_LT(rainyPixels(), highStreakPixels * 3 / 4);
    EXPECT_GT(highStreakPixels, 0);
}

TEST_F(WindowDrawingTest, PlayStopAndTheStartSizeOfALightShowAtOnce) {
    engine::ParticleSystem* light = nullptr;
    loadScene("Marker", [&](Scene& scene) {
        addCamera(scene);
        GameObject& marker = scene.createObject("Marker");
        marker.transform().setPosition({0.0f, 0.0f, 10.0f});
        light = &marker.addComponent<engine::ParticleSystem>();
        light->startSize = 1.5f;
    });
    // Averages a small patch 0.02 wide and 0.04 high, so one odd pixel decides nothing. From 0.49
    // it is centred on the light; from 0.53 it lies just beside it.
    const auto glowAt = [this](float x) { return drawn().brightness({x, 0.48f}, {x + 0.02f, 0.52f}).mean; };
    play(1);
    const float dark = glowAt(0.49f);
    light->play();
    play(1);
    EXPECT_GT(glowAt(0.49f), dark + 0.3f);
    // 1.5 m at 10 m spans about a seventh of the view's height: a larger size reaches further out.
    const float edgeSmall = glowAt(0.53f);
    // Changed while the light is playing and without a new play(), so the next frame must already
    // use the new size.
    light->startSize = 4.0f;
    play(1);
    EXPECT_GT(glowAt(0.53f), edgeSmall + 0.08f);
    light->stop();
    play(1);
    EXPECT_LT(glowAt(0.49f), dark + 0.02f);
}

TEST_F(WindowDrawingTest, TheInterfaceIsDrawnOverTheViewInStraightAlphaAndClipped) {
    // Drawn directly, as the painter's list would come.
    engine::FrameRenderer& renderer = window_->renderer();
    engine::UiDrawList list;
    // Adds four corners and two triangles that share the diagonal from min to max. The index of
    // the first corner is taken before any is added, so the second quad uses vertices 4 to 7 and
    // indices 6 to 11.
    const auto quad = [&](glm::vec2 min, glm::vec2 max, glm::vec4 color) {
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        list.vertices.push_back({min, {0, 0}, color});
        list.vertices.push_back({{max.x, min.y}, {1, 0}, color});
        list.vertices.push_back({max, {1, 1}, color});
        list.vertices.push_back({{min.x, max.y}, {0, 1}, color});
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    quad({0, 0}, {160, 180}, {1, 0, 0, 0.5f});
    quad({160, 0}, {320, 180}, {0, 0, 1, 1});
    list.batches.push_back({0, 6, false, {}});
    // The clip starts at x = 160 and is 80 wide, so it ends at 240. The samples at 0.6 and 0.9 of
    // 320 fall at 192, inside it, and at 288, outside.
    list.batches.push_back({6, 6, true, {160, 0, 80, 180}});  // only its left half shows
    engine::UiAtlas atlas{1, 1, {255}, 1};
    loadScene("Empty", [](Scene&) {});
    // An empty list gives the bare sky. Nothing is played between the two renders, so any
    // difference comes from the interface.
    renderer.render(engine_, window_->drawableSize(), {}, atlas);
    const Pixels sky = drawn();
    renderer.render(engine_, window_->drawableSize(), list, atlas);
    const Pixels pixels = drawn();
    // Straight alpha: red 1 at alpha 0.5 adds 0.5 to half of the sky's red. Colour taken as
    // already multiplied by alpha would add a full 1.
    EXPECT_NEAR(pixels.at({0.25f, 0.5f}).r, 0.5f + 0.5f * sky.at({0.25f, 0.5f}).r, 0.02f);
    EXPECT_GT(pixels.at({0.6f, 0.5f}).b, 0.95f);
    EXPECT_LT(distanceBetween(pixels.at({0.9f, 0.5f}), sky.at({0.9f, 0.5f})), 0.01f);
}

}  // namespace
