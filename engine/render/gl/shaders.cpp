#include "engine/render/gl/shaders.h"

namespace engine::gl {

namespace {

// The view and the night's light and fog, shared by every world program.
constexpr const char* kWorld = R"(
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uTime;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogOn;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

float fogFactor(float distance) {
    if (uFogOn < 0.5) return 1.0;
    return clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
}
vec3 withFog(vec3 color, float distance) { return mix(uFogColor, color, fogFactor(distance)); }
vec3 lighting(vec3 normal) {
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    return ambient + uLightColor * max(dot(normal, -uLightDirection), 0.0);
}
)";

// Lit per vertex: most shapes are flat-faced boxes, and shading every pixel
// costs the software renderer dearly; only the fog is per pixel.
constexpr const char* kObjectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aBaseColor;
layout(location = 7) in vec4 aEmission;
out vec3 vToEye;
out vec3 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation and scale: each axis divided by its squared length.
    mat3 axes = mat3(aModel);
    vec3 normal = normalize(axes * (aNormal / vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]))));
    vColor = aBaseColor.rgb * lighting(normal) + aEmission.rgb;
    vToEye = world.xyz - uCamera;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kObjectFragment = R"(
in vec3 vToEye;
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(withFog(vColor, length(vToEye)), 1.0); }
)";

// Waves as a sum of slanted sines, fading out with distance where the grid
// is too coarse to carry them.
constexpr const char* kWaves = R"(
uniform float uWaveHeight;
const vec4 kWaveX = vec4(0.8, -0.45, 0.2, -0.9);
const vec4 kWaveZ = vec4(0.6, 0.9, -0.98, 0.3);
const vec4 kWaveLength = vec4(23.0, 13.0, 7.5, 4.3);
const vec4 kWaveShare = vec4(0.5, 0.28, 0.15, 0.07);
vec3 waves(vec2 at, float fade) {
    vec4 k = 6.2831853 / kWaveLength;
    vec4 phase = k * (kWaveX * at.x + kWaveZ * at.y) - sqrt(9.81 * k) * uTime;
    vec4 amplitude = uWaveHeight * kWaveShare * fade;
    float height = dot(amplitude, sin(phase));
    vec4 slope = amplitude * k * cos(phase);
    return vec3(height, dot(slope, kWaveX), dot(slope, kWaveZ));
}
)";

// Lit per vertex: the rings are dense where the eye is near, and shading
// every pixel of half the screen costs the software renderer dearly.
constexpr const char* kSeaVertex = R"(
layout(location = 0) in vec2 aOffset;
uniform vec3 uCentre;
uniform vec3 uWaterColor;
out vec3 vColor;
void main() {
    vec2 at = uCentre.xz + aOffset;
    float fade = clamp(1.0 - length(aOffset) / 260.0, 0.0, 1.0);
    vec3 wave = waves(at, fade);
    vec3 world = vec3(at.x, uCentre.y + wave.x, at.y);
    vec3 normal = normalize(vec3(-wave.y, 1.0, -wave.z));
    vec3 toEye = normalize(uCamera - world);
    float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 4.0);
    float glint = pow(max(dot(reflect(-toEye, normal), -uLightDirection), 0.0), 60.0);
    vec3 color = uWaterColor * lighting(normal);
    color = mix(color, uFogColor * 1.4, fresnel * 0.6) + uLightColor * glint * 0.8;
    color += vec3(0.06, 0.07, 0.08) * smoothstep(0.45, 0.9, wave.x / max(uWaveHeight, 0.001));
    vColor = withFog(color, distance(world, uCamera));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kSeaFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

// The ray through each corner, from the camera's axes scaled to the lens:
// linear across the screen, so the corners' rays interpolate exactly.
constexpr const char* kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRightSpan;
uniform vec3 uUpSpan;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vRay = uForward + uRightSpan * corner.x + uUpSpan * corner.y;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Low storm clouds drifting over a dark sky, from a tiling noise texture;
// the fog thins looking up, so the horizon is the fog's colour and the
// clouds show overhead.
constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform sampler2D uClouds;
uniform float uFarClip;
out vec4 outColor;
void main() {
    vec3 direction = normalize(vRay);
    float up = max(direction.y, 0.0);
    vec2 at = direction.xz / (up + 0.12) * 0.08 + vec2(uTime * 0.004, uTime * 0.0015);
    vec3 zenith = vec3(0.02, 0.024, 0.032);
    vec3 cloud = vec3(0.17, 0.18, 0.21);
    vec3 color = mix(zenith, cloud, texture(uClouds, at).r);
    // Through the far clip at the horizon, through half the fog overhead.
    float overhead = mix(uFogRange.x, uFogRange.y, 0.5);
    float distance = mix(uFarClip, overhead, smoothstep(0.0, 0.6, up));
    outColor = vec4(withFog(color, distance), 1.0);
}
)";

// Streaks falling through a box around the system, placed from the instance
// number alone, so nothing is uploaded per frame.
constexpr const char* kRainVertex = R"(
uniform vec3 uOrigin;
uniform float uWidth;
const vec3 kBox = vec3(22.0, 14.0, 22.0);
const float kFallSpeed = 11.0;
const float kLength = 0.7;
out vec3 vWorld;
out float vAlong;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    float n = float(gl_InstanceID);
    vec3 seed = vec3(hash(n * 1.37 + 0.1), hash(n * 2.71 + 0.3), hash(n * 0.61 + 0.7));
    vec3 drop = (seed - 0.5) * 2.0 * kBox;
    drop.y = kBox.y - mod(seed.y * 2.0 * kBox.y + uTime * kFallSpeed * (0.85 + 0.3 * seed.x), 2.0 * kBox.y);
    vec3 centre = uOrigin + drop;
    vec3 fall = normalize(vec3(0.12, -1.0, 0.05));
    vec3 side = normalize(cross(fall, centre - uCamera));
    float along = float(gl_VertexID >> 1);
    float across = float(gl_VertexID & 1) - 0.5;
    vWorld = centre + fall * (along * kLength) + side * (across * uWidth);
    vAlong = along;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

constexpr const char* kRainFragment = R"(
in vec3 vWorld;
in float vAlong;
uniform vec4 uColor;
out vec4 outColor;
void main() {
    float d = distance(vWorld, uCamera);
    // Streaks right at the eye would be wide smears: they fade in over the first metres.
    float alpha = uColor.a * (1.0 - vAlong) * fogFactor(d * 1.5) * smoothstep(0.4, 2.5, d);
    outColor = vec4(withFog(uColor.rgb, d), alpha);
}
)";

constexpr const char* kGlowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCentreSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    vDistance = distance(aCentreSize.xyz, uCamera);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A light seen through rain: a bright core in a wide halo, added to the view.
constexpr const char* kGlowFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float glow = exp(-r * r * 9.0) + 0.35 * exp(-r * r * 2.5);
    glow *= 1.0 - smoothstep(0.85, 1.0, r);
    float visible = mix(0.25, 1.0, fogFactor(vDistance));
    outColor = vec4(vColor.rgb * vColor.a * glow * visible, 1.0);
}
)";

constexpr const char* kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uFramebuffer;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uFramebuffer * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kInterfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() { outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

std::string world(const char* part) { return std::string(kWorld) + part; }

}  // namespace

ShaderSource objectShaders() { return {world(kObjectVertex), world(kObjectFragment)}; }
ShaderSource seaShaders() { return {world(kWaves) + kSeaVertex, world(kSeaFragment)}; }
ShaderSource skyShaders() { return {kSkyVertex, world(kSkyFragment)}; }
ShaderSource rainShaders() { return {world(kRainVertex), world(kRainFragment)}; }
ShaderSource glowShaders() { return {world(kGlowVertex), world(kGlowFragment)}; }
ShaderSource interfaceShaders() { return {kInterfaceVertex, kInterfaceFragment}; }

}  // namespace engine::gl
