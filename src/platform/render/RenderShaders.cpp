// RenderShaders: the look of the game, in GLSL 3.30.
#include "platform/render/RenderShaders.h"

namespace engine::RenderShaders {

// Mesh attributes: 0 shape position, 1 core side, 2 normal, 3 outline normal, 4 colour;
// per instance: 5-8 model matrix, 9 colour, 10 emissive (w: shining), 11 core extent, 12 radius.
#define CITRUS_MESH_INPUTS                   \
  "#version 330 core\n"                      \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aCore;\n"    \
  "layout(location = 2) in vec3 aNormal;\n"  \
  "layout(location = 3) in vec3 aOutline;\n" \
  "layout(location = 4) in vec4 aColor;\n"   \
  "layout(location = 5) in mat4 iModel;\n"   \
  "layout(location = 9) in vec4 iColor;\n"   \
  "layout(location = 10) in vec4 iEmissive;\n" \
  "layout(location = 11) in vec4 iCore;\n"   \
  "layout(location = 12) in vec4 iRadius;\n" \
  "uniform mat4 uViewProj;\n"                \
  "vec3 ShapePosition() { return aCore * iCore.xyz + aPosition * iRadius.xyz; }\n" \
  "vec3 WorldNormal(vec3 n) {\n"             \
  "  mat3 m = mat3(iModel);\n"               \
  "  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));\n" \
  "  return m * ((n / max(iRadius.xyz, vec3(1e-6))) / max(s2, vec3(1e-12)));\n" \
  "}\n"

// ShapePosition scales the core and the rounding around it separately, so a stretched shape can
// keep its corner radius. WorldNormal divides by the radius and by each axis's squared length,
// which gives the inverse-transpose result for a rotated and scaled model without inverting a
// matrix: an axis of length 2 ends up halving its normal component. The result is not unit length,
// so kMeshFragment normalises it.
const char* const kMeshVertex = CITRUS_MESH_INPUTS R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmissive;
void main() {
  vec4 world = iModel * vec4(ShapePosition(), 1.0);
  vWorld = world.xyz;
  vNormal = WorldNormal(aNormal);
  vColor = aColor * iColor;
  vEmissive = iEmissive;
  gl_Position = uViewProj * world;
}
)";

// Shared by the mesh, outline and quad shaders so that they fade alike. It carries no #version
// line, because that must come first in a shader, so users put their own before it. The curve
// rises quickly and flattens towards the end distance: with start 20, end 60 and strength 0.4, a
// point 40 away has t = 0.5, eased to 0.75, and gets 0.3 fog.
#define CITRUS_FOG                                                   \
  "uniform vec3 uCameraPos;\n"                                       \
  "uniform vec3 uFogColor;\n"                                        \
  "uniform vec3 uFog;\n" /* start, end, strength */                  \
  "float FogAmount(vec3 world) {\n"                                  \
  "  float d = length(world - uCameraPos);\n"                        \
  "  float t = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);\n" \
  "  return t * (2.0 - t) * uFog.z;\n"                               \
  "}\n"

// Lights the surface in bands, then adds rim, emissive and highlight, and mixes fog last so that
// glowing parts fade with distance too. A surface with ndl = 0.2 passes the first band but not the
// second, so it gets light 0.5. uLightDir and uViewDir must arrive with unit length, since they
// are not normalised here. The highlight is switched on by vEmissive.w and pulses about once a
// second.
const char* const kMeshFragment = "#version 330 core\n" CITRUS_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmissive;
uniform vec3 uLightDir;    // the way light travels
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uViewDir;     // the camera's forward axis
uniform float uTime;
out vec4 outColor;

// A step with a soft edge one pixel wide, so bands do not shimmer.
float Band(float x, float edge) {
  float w = max(fwidth(x), 1e-4);
  return smoothstep(edge - w, edge + w, x);
}

void main() {
  vec3 n = normalize(vNormal);
  float ndl = dot(n, -uLightDir);
  // Three tones: shadow, half-lit, lit.
  float light = 0.5 * Band(ndl, 0.0) + 0.5 * Band(ndl, 0.45);
  // Sky from above, a darker bounce from the street below.
  vec3 ambient = uAmbient * mix(0.7, 1.15, n.y * 0.5 + 0.5);
  vec3 albedo = vColor.rgb;
  vec3 color = albedo * (ambient + uLightColor * (0.72 * light));
  // A thin rim on the lit side lifts figures off the background. It is measured against the
  // camera's axis rather than the ray to each pixel, so large flat surfaces get none.
  float rim = Band(1.0 - max(dot(n, -uViewDir), 0.0), 0.72) * (0.25 + 0.75 * light);
  color += rim * 0.18 * uLightColor;
  color += vEmissive.rgb;
  if (vEmissive.w > 0.5) {
    float pulse = 0.5 + 0.5 * sin(uTime * 6.0);
    color += albedo * (0.25 + 0.45 * pulse) + vec3(1.0, 0.95, 0.7) * rim * (0.6 + 0.8 * pulse);
  }
  color = mix(color, uFogColor, FogAmount(vWorld));
  outColor = vec4(color, vColor.a);
}
)";

// Pushes each vertex outwards on screen along its projected outline normal. The offset is worked
// out in pixels, turned into clip units by 2 / uViewport, and multiplied by clip.w to cancel the
// later perspective divide. With uOutlineWidth 3, a vertex at clip.w 28 moves 1.5 pixels, while
// one at 7 moves the full 3. A normal pointing straight along the view has no screen direction, so
// its vertex stays put.
const char* const kOutlineVertex = CITRUS_MESH_INPUTS R"(
uniform vec2 uViewport;      // pixels
uniform float uOutlineWidth; // pixels, for a figure at the usual camera distance
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(ShapePosition(), 1.0);
  vec3 n = WorldNormal(aOutline);
  vec4 clip = uViewProj * world;
  vec2 dir = (uViewProj * vec4(n, 0.0)).xy;
  float len = length(dir * uViewport);
  // Thinner far away, never thicker than the nominal width up close.
  float width = max(uOutlineWidth * clamp(14.0 / max(clip.w, 1e-3), 0.35, 1.0), 0.75);
  if (len > 1e-6) clip.xy += dir * uViewport / len * (2.0 * width / uViewport) * clip.w;
  vWorld = world.xyz;
  vColor = aColor * iColor;
  gl_Position = clip;
}
)";

// A white surface gives a red channel of 0.55 * 0.06 + 0.45 * 0.28, about 0.16, so even pale parts
// get a dark line. Alpha is fixed at 1, whatever the surface's own alpha.
const char* const kOutlineFragment = "#version 330 core\n" CITRUS_FOG R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 outColor;
void main() {
  // Ink tinted by the surface's own colour, so outlines read as part of the drawing.
  vec3 ink = mix(vec3(0.06, 0.05, 0.09), vColor.rgb * 0.28, 0.45);
  outColor = vec4(mix(ink, uFogColor, FogAmount(vWorld)), 1.0);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one triangle that covers the
// whole screen without any vertex attributes. Its depth equals the far plane, so the depth test
// must accept equal values for it to show over a buffer cleared to 1.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  // On the far plane: drawn after the opaque meshes, it fills only the pixels they left.
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes to get the view ray, then colours it by its
// height. Both halves start from uHorizon at height 0, so no seam shows there. The sun sits
// opposite uLightDir, with the low power making a wide halo and the high one a small bright core.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
out vec4 outColor;
void main() {
  vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  vec3 color = up >= 0.0 ? mix(uHorizon, uSkyTop, pow(smoothstep(0.0, 0.65, up), 0.8))
                         : mix(uHorizon, uGround, smoothstep(0.0, 0.3, -up));
  float sun = max(dot(dir, -uLightDir), 0.0);
  color += uLightColor * (pow(sun, 24.0) * 0.25 + pow(sun, 400.0) * 0.4);
  outColor = vec4(color, 1.0);
}
)";

// Quads: corner from the vertex id; per instance 0 centre + size, 1 colour, 2 half size y/flags.
// uMode 0: flat on the ground (blob shadow, colour is dark with alpha); 1: facing the camera
// (particle, premultiplied colour).
const char* const kQuadVertex = "#version 330 core\n" CITRUS_FOG R"(
layout(location = 0) in vec4 iCenter;  // xyz centre, w half width
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iExtra;   // x half depth (ground quads)
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform int uMode;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
  vec2 corners[4] = vec2[4](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1));
  vec2 c = corners[gl_VertexID];
  vec3 world = uMode == 0 ? iCenter.xyz + vec3(c.x * iCenter.w, 0.0, c.y * iExtra.x)
                          : iCenter.xyz + (uCamRight * c.x + uCamUp * c.y) * iCenter.w;
  vUv = c * 0.5 + 0.5;
  vColor = iColor;
  vFog = FogAmount(world);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Only the texture's red channel is used, as coverage. It scales colour and alpha together, which
// suits premultiplied colours, and fog makes the quad fade out instead of tinting it: a texel of
// 0.5 under 0.2 fog leaves 0.4 of the colour.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  float t = texture(uTexture, vUv).r * (1.0 - vFog);
  outColor = vColor * t;
}
)";

}  // namespace engine::RenderShaders
