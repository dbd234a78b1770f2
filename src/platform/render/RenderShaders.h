// RenderShaders: GLSL sources of the renderer's passes. Internal to the render module.
#pragma once

namespace engine::RenderShaders {

extern const char* const kMeshVertex;      // meshes, shared by the lit and the outline pass
extern const char* const kMeshFragment;    // banded lighting, rim, shine, fog
extern const char* const kOutlineVertex;   // the inverted hull, pushed out in screen space
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;       // one triangle covering the screen
extern const char* const kSkyFragment;     // gradient from the horizon up, with a sun glow
extern const char* const kQuadVertex;      // blob shadows and particles: instanced quads
extern const char* const kQuadFragment;

}  // namespace engine::RenderShaders
