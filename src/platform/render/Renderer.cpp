// Renderer: gathering the scene into batches and the GL passes of a frame.
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ParticlePreset.h"
#include "platform/render/RenderShaders.h"

#include <GL/glew.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// One mesh instance as the vertex shader reads it (attributes 5-12).
struct MeshInstance {
  // A matrix takes four attribute slots, one per column: model fills 5-8, then color is 9,
  // emissive 10, core 11 and radius 12.
  Mat4 model;
  Vec4 color;
  Vec4 emissive;  // w = 1 for the shining look
  Vec4 core;
  Vec4 radius;
};
// Eight Vec4-sized slots of 16 bytes make 128. BindInstances steps through exactly these eight, so
// a new field also needs its attribute enabled in Upload and set there.
static_assert(sizeof(MeshInstance) == 128);
static_assert(sizeof(MeshVertex) == 64, "the vertex layout below assumes tightly packed floats");

// One quad instance (blob shadow or particle, attributes 0-2 of the quad program).
struct QuadInstance {
  Vec4 center;  // xyz, w half width
  Vec4 color;   // premultiplied
  Vec4 extra;   // x half depth for ground quads
};

// Holds plain GL names and has no destructor: copying it does not copy the GL objects, and Release
// must run once before the map entry is erased.
struct GpuMesh {
  std::weak_ptr<const Mesh> source;  // the mesh this was made from; expired means stale
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  bool hasOutline = false;  // some vertex has an outline normal
  Vec3 corePeak{0};         // largest |core| of any vertex, per axis
  Vec3 positionPeak{0};     // largest |position| of any vertex, per axis

  void Release() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
  }
};

// Batches outlive the frame: only their instances are cleared, which keeps the vectors' capacity.
// A batch may therefore be empty, or have a null mesh once its GL objects were replaced.
struct Batch {
  // Points into Impl::meshes. An unordered_map keeps its elements in place when it rehashes, so
  // the pointer holds until that entry is erased.
  GpuMesh* mesh = nullptr;
  bool mirrored = false;  // a mirroring pose: triangles wind the other way on screen
  bool outline = false;
  std::vector<MeshInstance> instances;
  GLintptr offset = 0;    // where the instances start in the frame's instance buffer
};

// One draw per instance, since blending needs an order by distance that batching by mesh would
// break.
struct TransparentDraw {
  float distance;
  GpuMesh* mesh;
  bool mirrored;
  MeshInstance instance;
  GLintptr offset = 0;
};

Vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

struct Renderer::Impl {
  GlProgram meshProgram, outlineProgram, skyProgram, quadProgram;
  GLuint emptyVao = 0;                       // the sky's triangle has no vertex data
  GLuint quadVao = 0, quadBuffer = 0;        // instanced quads
  GLuint instanceBuffer = 0;                 // mesh instances of the frame
  GLuint discTexture = 0;                    // soft round spot for shadows and particles
  std::unordered_map<const Mesh*, GpuMesh> meshes;

  // Scratch kept between frames so gathering does not allocate once warmed up.
  std::vector<Batch> batches;
  // Stores an index rather than a pointer, because batches can reallocate as it grows. It must be
  // cleared together with batches.
  std::map<std::tuple<const Mesh*, bool, bool>, std::size_t> batchIndex;
  std::vector<TransparentDraw> transparent;
  // Shadows come first, then particles; both kinds are drawn from one buffer by their starting
  // index.
  std::vector<QuadInstance> quads;
  std::vector<std::pair<float, QuadInstance>> particleScratch;
  std::vector<MeshInstance> upload;

  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  void BindInstances(GLintptr offset) const;
  // Frees the GL objects of meshes nobody holds any more; forgets the batches when it did.
  void PurgeStaleMeshes();
};

// Returns the cached GL copy of a mesh, building it on first sight. The cache holds only a weak
// reference, so it does not keep the mesh alive. The returned pointer is valid until the entry is
// erased, here or in PurgeStaleMeshes.
GpuMesh* Renderer::Impl::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes.find(mesh.get());
  if (it != meshes.end()) {
    // The address alone proves nothing, since a new mesh can be allocated where an old one was
    // freed. For a dead source lock() gives null, which cannot equal the live mesh passed in.
    if (it->second.source.lock() == mesh) return &it->second;
    // A new mesh at a freed mesh's address: drop the old GL objects and every batch using them.
    for (Batch& b : batches)
      if (b.mesh == &it->second) b.mesh = nullptr;
    it->second.Release();
    meshes.erase(it);
  }
  GpuMesh gpu;
  gpu.source = mesh;
  gpu.indexCount = static_cast<GLsizei>(mesh->_indices.size());
  // The peaks are gathered once here, so culling can bound an instance each frame without going
  // over its vertices.
  for (const MeshVertex& v : mesh->_vertices) {
    if (glm::dot(v.outlineNormal, v.outlineNormal) > 0) gpu.hasOutline = true;
    gpu.corePeak = glm::max(gpu.corePeak, glm::abs(v.core));
    gpu.positionPeak = glm::max(gpu.positionPeak, glm::abs(v.position));
  }
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glGenBuffers(1, &gpu.indices);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->_vertices.size() * sizeof(MeshVertex)), mesh->_vertices.data(),
               GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so this has to happen while gpu.vao
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->_indices.size() * sizeof(std::uint32_t)),
               mesh->_indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  const std::size_t offsets[5] = {offsetof(MeshVertex, position), offsetof(MeshVertex, core),
                                  offsetof(MeshVertex, normal), offsetof(MeshVertex, outlineNormal),
                                  offsetof(MeshVertex, color)};
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    // Only the colour, attribute 4, has four floats. Four times three plus four is 16 floats, the
    // 64 bytes asserted above.
    glVertexAttribPointer(i, i == 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[i]));
  }
  // An attribute pointer captures the buffer bound to GL_ARRAY_BUFFER when it is set, so the
  // instance buffer must replace the vertex buffer before BindInstances runs.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint i = 5; i <= 12; ++i) {
    glEnableVertexAttribArray(i);
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(i, 1);
  }
  BindInstances(0);
  glBindVertexArray(0);
  auto [inserted, ok] = meshes.emplace(mesh.get(), gpu);
  (void)ok;
  return &inserted->second;
}

// Points attributes 5-12 of the bound vertex array at a byte offset in the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. Moving the pointers replaces a base instance
// argument, which OpenGL 3.3 draw calls do not have.
void Renderer::Impl::BindInstances(GLintptr offset) const {
  const GLsizei stride = sizeof(MeshInstance);
  for (GLuint i = 0; i < 8; ++i)
    glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + GLintptr(i) * 16));
}

void Renderer::Impl::PurgeStaleMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      it->second.Release();
      // erase returns the next entry, so the loop advances without touching the removed one.
      it = meshes.erase(it);
      // Some batch may point at the entry just erased, so all are dropped and gathered anew next
      // frame. The index map goes with them, or its old indices would reach past the end of the
      // empty vector.
      batches.clear();
      batchIndex.clear();
    } else {
      ++it;
    }
  }
}

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {
  // GLEW's function pointers are null until it has loaded them, so this test comes before the
  // first GL call.
  if (!glGenVertexArrays) throw std::runtime_error("Renderer: no OpenGL context (open a Window first)");
  Impl& r = *_impl;
  r.meshProgram = GlProgram("mesh", RenderShaders::kMeshVertex, RenderShaders::kMeshFragment);
  r.outlineProgram = GlProgram("outline", RenderShaders::kOutlineVertex, RenderShaders::kOutlineFragment);
  r.skyProgram = GlProgram("sky", RenderShaders::kSkyVertex, RenderShaders::kSkyFragment);
  r.quadProgram = GlProgram("quad", RenderShaders::kQuadVertex, RenderShaders::kQuadFragment);
  glGenVertexArrays(1, &r.emptyVao);
  glGenBuffers(1, &r.instanceBuffer);

  glGenVertexArrays(1, &r.quadVao);
  glGenBuffers(1, &r.quadBuffer);
  glBindVertexArray(r.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.quadBuffer);
  // All three attributes advance per instance, so the four vertices of a quad read the same
  // values.
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance), reinterpret_cast<const void*>(GLintptr(i) * 16));
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);

  constexpr int kDisc = 64;
  std::vector<std::uint8_t> disc(kDisc * kDisc);
  for (int y = 0; y < kDisc; ++y)
    for (int x = 0; x < kDisc; ++x) {
      // Maps texel centres to -1..1: x = 0 gives about -0.98 and x = 63 about 0.98, symmetric
      // round the middle.
      float dx = (float(x) + 0.5f) / kDisc * 2 - 1, dy = (float(y) + 0.5f) / kDisc * 2 - 1;
      // t is 1 at the centre and 0 from the rim outwards; the clamp keeps the corners, which lie
      // beyond the unit circle, at 0.
      float t = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      // A smoothstep curve, flat at both ends so that the spot shows no hard rim: t = 0.5 gives
      // 255 * 0.25 * 2 = 127.5, stored as 127.
      disc[y * kDisc + x] = static_cast<std::uint8_t>(255 * t * t * (3 - 2 * t));
    }
  glGenTextures(1, &r.discTexture);
  glBindTexture(GL_TEXTURE_2D, r.discTexture);
  // The rows are packed single bytes; alignment 1 keeps them readable for a kDisc that is not a
  // multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kDisc, kDisc, 0, GL_RED, GL_UNSIGNED_BYTE, disc.data());
  // The default minifying filter expects mipmaps. None are made, so without this the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Renderer::~Renderer() {
  Impl& r = *_impl;
  // GpuMesh does not free itself, so the GL objects of every cached mesh are released here, while
  // the context must still be current.
  for (auto& [key, gpu] : r.meshes) gpu.Release();
  glDeleteVertexArrays(1, &r.emptyVao);
  glDeleteVertexArrays(1, &r.quadVao);
  glDeleteBuffers(1, &r.quadBuffer);
  glDeleteBuffers(1, &r.instanceBuffer);
  glDeleteTextures(1, &r.discTexture);
}

// Clears the target, culls and groups the meshes, uploads their instances together, then draws
// opaque meshes, outlines, sky, shadows, transparent meshes and particles in that order. The later
// passes test against the depth the opaque meshes wrote and write none themselves.
void Renderer::RenderScene(const Scene& scene, int width, int height) {
  Impl& r = *_impl;
  _stats = {};
  // Stored before the size check, so after a call with an empty size SaveScreenshotPng refuses
  // instead of using an older size.
  _lastWidth = width;
  _lastHeight = height;
  if (width <= 0 || height <= 0) return;

  Camera* camera = Camera::Main(scene);
  const Color kDefaultSky(0.42f, 0.62f, 0.86f, 1);  // Camera's default _background
  Color background = camera ? camera->_background : kDefaultSky;
  Vec3 skyTop = ToVec3(background);
  // Moves the sky colour 55% towards a warm white: the default red 0.42 becomes 0.42 * 0.45 + 1 *
  // 0.55 = 0.739. It serves as clear colour, sky horizon and fog colour, so distant meshes fade
  // into the sky behind them.
  Vec3 horizon = glm::mix(skyTop, Vec3(1.0f, 0.96f, 0.9f), 0.55f);
  Vec3 ground = horizon * 0.82f;

  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  // glClear obeys the scissor test and the write masks, so state left by other drawing is reset
  // before it.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (!camera) {
    Log::WarnOnce("Renderer.noCamera", "Renderer: scene '" + scene.Name() + "' has no enabled Camera; drawing only the sky colour");
    ++_stats.drawCalls;  // the clear stands in for the frame
  } else {
    camera->SetViewportSize(width, height);
    Mat4 viewProj = camera->ViewProjection();
    Vec3 cameraPos = camera->GetObject().Position();
    const Time& time = scene.GetRuntime().GetTime();

    // Light for a scene without a DirectionalLight, shining downwards; direction, colour and
    // ambient are all replaced when one is found.
    Vec3 lightDir = glm::normalize(Vec3(-0.5f, -0.75f, 0.45f));
    Vec3 lightColor(1.0f, 0.96f, 0.88f);
    Vec3 ambient(0.36f, 0.39f, 0.5f);
    if (DirectionalLight* light = DirectionalLight::Main(scene)) {
      lightDir = light->Direction();
      lightColor = ToVec3(light->_color) * light->_intensity;
      ambient = ToVec3(light->_ambient);
    }
    Vec3 fog(_settings.fogStart, _settings.fogEnd, _settings.fogStrength);

    // The six planes of the view, to leave out meshes wholly outside it (a long street with its
    // props would otherwise send every one of them through the rasteriser each frame).
    std::array<Vec4, 6> planes;
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side) {
        Vec4 p;
        // glm indexes by column first, so this adds or subtracts a row of the matrix and its w
        // row. Side 0 gives w + x >= 0 and side 1 gives w - x >= 0, and likewise for y and z; a
        // point inside the view meets all six.
        for (int c = 0; c < 4; ++c) p[c] = viewProj[c][3] + (side ? -1.0f : 1.0f) * viewProj[c][axis];
        // Dividing by the normal's length turns the plane equation into a distance in world units,
        // comparable with a radius. The lower limit avoids a division by zero.
        planes[static_cast<std::size_t>(axis * 2 + side)] = p / std::max(glm::length(Vec3(p)), 1e-12f);
      }
    auto inView = [&](const Mat4& model, const Vec3& halfExtent) {
      const Vec3 centre(model[3]);
      // The longest axis covers uneven scaling. A half extent of length 2 at scale 3 gives a
      // radius of 2 * 3 * 1.05 + 0.05 = 6.35, and the mesh is rejected once its centre is more
      // than that behind one plane.
      const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
      // A sphere round everything the shader can place, with room for the outline's width.
      const float radius = glm::length(halfExtent) * scale * 1.05f + 0.05f;
      for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
      // Errs towards drawing: a sphere near a corner of the view can pass all six tests and still
      // be outside.
      return true;
    };

    // Gather meshes into batches of the same mesh and winding.
    for (Batch& b : r.batches) b.instances.clear();
    r.transparent.clear();
    for (MeshRenderer* renderer : scene.FindComponents<MeshRenderer>()) {
      if (!renderer->IsVisible()) continue;
      const std::shared_ptr<const Mesh>& mesh = renderer->ResolvedMesh();
      if (!mesh || mesh->_indices.empty()) continue;
      // Uploaded before the culling test, because the test needs the peaks stored with the GL
      // copy.
      GpuMesh* gpu = r.Upload(mesh);
      const Object& object = renderer->GetObject();
      MeshInstance instance;
      instance.model = object.WorldMatrix();
      MeshStretchScale stretch = mesh->StretchScale(renderer->_size);
      // Adds the largest core part and the largest radius part per axis, even if they come from
      // different vertices, so the bound can be too large but not too small. Peaks 1 and 0.5 with
      // extent 2 and radius 0.4 give 2.2.
      if (!inView(instance.model, gpu->corePeak * glm::abs(stretch.coreExtent) + gpu->positionPeak * glm::abs(stretch.radius))) {
        ++_stats.culled;
        continue;
      }
      instance.core = Vec4(stretch.coreExtent, 0);
      instance.radius = Vec4(stretch.radius, 0);
      instance.color = renderer->_color.ToVec4();
      instance.emissive = Vec4(ToVec3(renderer->_emissive), renderer->_shining ? 1.0f : 0.0f);
      // A negative radius flips the winding just as a negative scale does, and two flips cancel:
      // scale x -1 with radius x -1 gives a positive product, hence not mirrored.
      float det = glm::determinant(glm::mat3(instance.model)) * stretch.radius.x * stretch.radius.y * stretch.radius.z;
      bool mirrored = det < 0;
      if (renderer->_transparent) {
        // Leaves before the outline decision, so transparent meshes get no outline. The distance
        // is measured to the object's position, not to its nearest surface.
        r.transparent.push_back({glm::length(object.Position() - cameraPos), gpu, mirrored, instance});
        continue;
      }
      bool outline = renderer->_castsOutline && gpu->hasOutline;
      auto key = std::make_tuple(mesh.get(), mirrored, outline);
      auto found = r.batchIndex.find(key);
      std::size_t index;
      // The key holds a mesh address, which a later mesh can reuse. Comparing the GL copy catches
      // a batch whose mesh was set to null; a new batch then takes over the key and the old one
      // stays empty.
      if (found == r.batchIndex.end() || r.batches[found->second].mesh != gpu) {
        index = r.batches.size();
        r.batches.push_back({gpu, mirrored, outline, {}, 0});
        r.batchIndex[key] = index;
      } else {
        index = found->second;
      }
      r.batches[index].instances.push_back(instance);
    }
    // Farthest first, since each blended surface mixes with what is already drawn behind it.
    std::sort(r.transparent.begin(), r.transparent.end(),
              [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });

    // One upload of every instance of the frame; batches draw from their own offsets.
    r.upload.clear();
    for (Batch& b : r.batches) {
      // Byte offset of the batch's first instance: with three instances before it, 3 * 128 = 384.
      b.offset = GLintptr(r.upload.size() * sizeof(MeshInstance));
      r.upload.insert(r.upload.end(), b.instances.begin(), b.instances.end());
    }
    for (TransparentDraw& t : r.transparent) {
      t.offset = GLintptr(r.upload.size() * sizeof(MeshInstance));
      r.upload.push_back(t.instance);
    }
    // Stays bound through the opaque and outline passes, whose BindInstances calls take their data
    // from it.
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.upload.size() * sizeof(MeshInstance)), r.upload.data(), GL_STREAM_DRAW);

    // 1. Opaque meshes, lit.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    auto setFrontFace = [](bool mirrored) {
      // The view flips one axis (the camera keeps +x on the right), so outward faces wind
      // clockwise on screen unless the pose mirrors them back.
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    };
    // Shared by the mesh, outline and quad programs, so that all of them use the same camera and
    // the same fog.
    auto setCommon = [&](GlProgram& p) {
      p.Use();
      p.Set("uViewProj", viewProj);
      p.Set("uCameraPos", cameraPos);
      p.Set("uFogColor", horizon);
      p.Set("uFog", fog);
    };
    setCommon(r.meshProgram);
    r.meshProgram.Set("uLightDir", lightDir);
    r.meshProgram.Set("uLightColor", lightColor);
    r.meshProgram.Set("uAmbient", ambient);
    r.meshProgram.Set("uViewDir", camera->GetObject().Forward());
    r.meshProgram.Set("uTime", float(time.GameTime()));
    for (const Batch& b : r.batches) {
      // Skips batches kept from earlier frames that gathered nothing now, and those whose GL copy
      // was replaced.
      if (b.instances.empty() || !b.mesh) continue;
      setFrontFace(b.mirrored);
      glBindVertexArray(b.mesh->vao);
      r.BindInstances(b.offset);
      glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instances.size()));
      ++_stats.drawCalls;
      _stats.meshes += int(b.instances.size());
      // Counted as submitted, before the GPU culls back faces: 36 indices in 10 instances count as
      // 120.
      _stats.triangles += b.mesh->indexCount / 3 * int(b.instances.size());
    }

    // 2. Outlines: the back faces of each mesh, pushed out past the silhouette.
    setCommon(r.outlineProgram);
    r.outlineProgram.Set("uViewport", Vec2(float(width), float(height)));
    // Keeps the line equally thick relative to the picture: a width of 2 becomes 4 pixels at a
    // height of 1440.
    r.outlineProgram.Set("uOutlineWidth", _settings.outlineWidth * float(height) / 720.0f);
    // Winding stays as in the lit pass and only the culled side changes. The depth test hides the
    // hull behind the mesh's own surface, so it shows just beyond the edge.
    glCullFace(GL_FRONT);
    for (const Batch& b : r.batches) {
      if (b.instances.empty() || !b.mesh || !b.outline || !_settings.outlines) continue;
      setFrontFace(b.mirrored);
      glBindVertexArray(b.mesh->vao);
      // Draws the same instances as the lit pass from the same offset, so outlines need no second
      // upload.
      r.BindInstances(b.offset);
      glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instances.size()));
      ++_stats.drawCalls;
      _stats.outlineTriangles += b.mesh->indexCount / 3 * int(b.instances.size());
    }
    glCullFace(GL_BACK);

    // 3. Sky, behind everything: only where no opaque mesh wrote depth, so no pixel is shaded twice.
    glDepthFunc(GL_LEQUAL);
    // Depth writes stay off from here until the closing state block, so sky, quads and transparent
    // meshes leave the opaque depth as it is.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    r.skyProgram.Use();
    r.skyProgram.Set("uInverseViewProj", glm::inverse(viewProj));
    r.skyProgram.Set("uSkyTop", skyTop);
    r.skyProgram.Set("uHorizon", horizon);
    r.skyProgram.Set("uGround", ground);
    r.skyProgram.Set("uLightDir", lightDir);
    r.skyProgram.Set("uLightColor", lightColor);
    // A core profile draws only with a vertex array bound, even when no attribute is read.
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glDepthFunc(GL_LESS);

    // 4. Blob shadows, flat on the ground, darkening what is under them.
    r.quads.clear();
    for (BlobShadow* shadow : scene.FindComponents<BlobShadow>()) {
      if (!shadow->IsVisible()) continue;
      const Object& object = shadow->GetObject();
      // A mirrored object has a negative scale; the absolute value keeps the half sizes positive.
      Vec3 scale = glm::abs(object.LossyScale());
      // The colour below is scaled by this because blending is premultiplied: opacity 0.5 gives
      // (0.02, 0.02, 0.04, 0.5), which halves the ground's brightness and adds a faint blue tint.
      float opacity = Clamp01(shadow->_opacity);
      r.quads.push_back({Vec4(object.Position() + Vec3(0, 0.01f, 0), shadow->_size * 0.5f * scale.x),
                         Vec4(0.04f * opacity, 0.04f * opacity, 0.08f * opacity, opacity),
                         Vec4(shadow->_size * 0.5f * scale.z, 0, 0, 0)});
    }
    // Taken before particles are appended, so it is both the number of shadows and the index of
    // the first particle.
    auto blobCount = static_cast<int>(r.quads.size());
    _stats.shadows = blobCount;

    // Particles, far to near so soft puffs overlap properly.
    r.particleScratch.clear();
    for (ParticleEffect* effect : scene.FindComponents<ParticleEffect>()) {
      if (!effect->IsEnabled() || effect->Particles().empty()) continue;
      const ParticlePreset* preset = ParticlePreset::Find(effect->_preset);
      if (!preset || preset->emitters.empty()) continue;
      for (const Particle& p : effect->Particles()) {
        // An emitter index beyond the preset's list falls back to the last emitter. The
        // subtraction cannot wrap, as empty lists were skipped above.
        const ParticleEmitterPreset& e = preset->emitters[std::min<std::size_t>(p.emitter, preset->emitters.size() - 1)];
        float t = Clamp01(p.age / p.life);
        Color c = Color::Lerp(e.colorStart, e.colorEnd, t);
        float size = Lerp(e.sizeStart, e.sizeEnd, t);
        // With the blend (ONE, ONE_MINUS_SRC_ALPHA), alpha 0 keeps the whole background and adds
        // the colour, while alpha c.a covers part of it. Glowing and covering particles can thus
        // share one sorted draw.
        Vec4 color(c.r * c.a, c.g * c.a, c.b * c.a, e.additive ? 0.0f : c.a);
        r.particleScratch.push_back({glm::length(p.position - cameraPos), {Vec4(p.position, size * 0.5f), color, Vec4(0)}});
      }
    }
    std::sort(r.particleScratch.begin(), r.particleScratch.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, quad] : r.particleScratch) r.quads.push_back(quad);
    _stats.particles = static_cast<int>(r.particleScratch.size());

    Mat4 view = camera->ViewMatrix();
    // The rows of the view matrix's rotation are the camera's axes in world space; glm's
    // column-first indexing makes them read as [0][0], [1][0], [2][0].
    Vec3 camRight(view[0][0], view[1][0], view[2][0]), camUp(view[0][1], view[1][1], view[2][1]);
    if (!r.quads.empty()) {
      glBindBuffer(GL_ARRAY_BUFFER, r.quadBuffer);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.quads.size() * sizeof(QuadInstance)), r.quads.data(), GL_STREAM_DRAW);
    }
    // Draws count quads starting at instance first by moving the attribute pointers. At 48 bytes
    // each, particles after five shadows start at byte 240. Mode is 0 for shadows and 1 for
    // particles.
    auto drawQuads = [&](int mode, int first, int count) {
      setCommon(r.quadProgram);
      r.quadProgram.Set("uCamRight", camRight);
      r.quadProgram.Set("uCamUp", camUp);
      r.quadProgram.Set("uMode", mode);
      r.quadProgram.Set("uTexture", 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, r.discTexture);
      glBindVertexArray(r.quadVao);
      glBindBuffer(GL_ARRAY_BUFFER, r.quadBuffer);
      for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance),
                              reinterpret_cast<const void*>(GLintptr(first) * GLintptr(sizeof(QuadInstance)) + GLintptr(i) * 16));
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
      ++_stats.drawCalls;
    };
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (blobCount > 0) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Negative values pull the shadows towards the viewer in depth, in addition to the 0.01
      // lift, so that they do not flicker against the ground they lie on.
      glPolygonOffset(-2, -2);
      drawQuads(0, 0, blobCount);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // 5. Transparent meshes, far to near.
    if (!r.transparent.empty()) {
      glEnable(GL_CULL_FACE);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Uniform values belong to the program, so the light, view direction and time set for the
      // opaque pass still apply.
      setCommon(r.meshProgram);
      for (const TransparentDraw& t : r.transparent) {
        setFrontFace(t.mirrored);
        glBindVertexArray(t.mesh->vao);
        r.BindInstances(t.offset);
        glDrawElementsInstanced(GL_TRIANGLES, t.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++_stats.drawCalls;
        ++_stats.meshes;
        _stats.triangles += t.mesh->indexCount / 3;
      }
      glDisable(GL_CULL_FACE);
    }

    // 6. Particles, one batch.
    if (_stats.particles > 0) {
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      drawQuads(1, blobCount, _stats.particles);
    }
    // Comes after the last draw, because batches and transparent draws hold pointers into the map
    // until then.
    r.PurgeStaleMeshes();
  }

  // The state the overlay pass starts from (see the header).
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Finish() const { glFinish(); }

PixelBuffer Renderer::ReadPixels(int width, int height) const {
  PixelBuffer pixels;
  // A size without pixels yields an empty buffer, which SavePng reports and refuses.
  if (width <= 0 || height <= 0) return pixels;
  pixels.width = width;
  pixels.height = height;
  // Widening the first factor makes the whole product std::size_t, so a large picture does not
  // overflow int.
  std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  pixels.rgba.resize(bottomUp.size());
  const std::size_t row = std::size_t(width) * 4;
  // GL returns the bottom row first. With height 3, output row 0 is copied from row 2, row 1 from
  // row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[std::size_t(height - 1 - y) * row], row, &pixels.rgba[std::size_t(y) * row]);
  // The window's alpha channel holds whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  return pixels;
}

bool Renderer::SavePng(const PixelBuffer& pixels, const std::string& path) {
  if (pixels.Empty()) {
    Log::Error("Renderer: no pixels to write to '{}'", path);
    return false;
  }
  // Encoded in memory first, so that every failure of the file itself (a folder that cannot be
  // written, a full disk) is seen and reported with its reason.
  std::string png;
  // The encoder may hand over its output in several pieces, so each is appended.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
    Log::Error("Renderer: could not encode the screenshot '{}'", path);
    return false;
  }
  // Cleared so that an error left by some earlier call is not reported as the reason here.
  errno = 0;
  // Opening truncates an existing file, which is why it waits until encoding has succeeded.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing flushes what is still buffered, so a full disk may show up only here; the failure sets
  // the stream state tested next.
  if (out) out.close();
  if (!out) {
    Log::Error("Renderer: could not write the screenshot '{}': {}", path,
               errno != 0 ? std::strerror(errno) : "the file could not be written");
    return false;
  }
  return true;
}

bool Renderer::SaveScreenshotPng(const std::string& path) const {
  if (_lastWidth <= 0 || _lastHeight <= 0) {
    Log::Error("Renderer: no frame rendered yet, screenshot '{}' not written", path);
    return false;
  }
  // The size comes from the last RenderScene but the pixels from the framebuffer bound now, so the
  // target of that frame must still be bound.
  return SavePng(ReadPixels(_lastWidth, _lastHeight), path);
}

}  // namespace engine
