// Mesh builders: every primitive is closed, faces outward and fills its size; assembled
// meshes keep their parts' poses and colours.
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

using namespace engine;

namespace {

// Vertices welded by position, so edges shared across hard creases count as shared.
struct WeldedEdges {
  // Maps a position, in steps of 1/10000 unit, to its welded id.
  std::map<std::tuple<long, long, long>, int> ids;
  std::map<std::pair<int, int>, int> directed;  // edge a->b -> how many triangles use it

  // Rounding to the grid lets positions that differ by float noise share an id: x = 0.5 and x =
  // 0.500001 both become 5000. The map's size is read before the insertion, so new ids run 0, 1, 2
  // and so on, while emplace leaves a known position's id unchanged.
  int Id(const Vec3& p) {
    auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    return ids.emplace(key, int(ids.size())).first->second;
  }
};

// The size is the full extent along each axis. An open shape skips the centroid and edge checks,
// which only make sense for a surface that encloses a volume.
struct PrimitiveCase {
  const char* name;
  Vec3 size;
  bool closed;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

}  // namespace

TEST_P(PrimitiveTest, IsClosedFacesOutwardAndFillsItsSize) {
  const PrimitiveCase& c = GetParam();
  std::shared_ptr<const Mesh> shape = MeshBuilder::Primitive(c.name);
  ASSERT_NE(shape, nullptr);
  // Faces share the vertices along their seams: each vertex is shaded once.
  std::set<std::tuple<float, float, float, float, float, float, float, float, float>> distinct;
  // A vertex counts as a repeat only if position, core and normal all match exactly. Corners at a
  // hard crease share a position but differ in normal, so they remain distinct.
  for (const MeshVertex& v : shape->_vertices)
    distinct.insert({v.position.x, v.position.y, v.position.z, v.core.x, v.core.y, v.core.z, v.normal.x, v.normal.y, v.normal.z});
  EXPECT_EQ(distinct.size(), shape->_vertices.size()) << c.name << ": vertices alike";
  Mesh mesh = shape->Baked(c.size);
  // Without this an empty mesh would run the triangle loop zero times and leave its checks
  // untested.
  ASSERT_GT(mesh.TriangleCount(), 0);
  ASSERT_EQ(mesh._indices.size() % 3, 0u);

  auto [lo, hi] = mesh.Bounds();
  Vec3 expectedHalf = c.size * 0.5f;
  // The plane is flat, so the height of 1 in its case has no effect on the bounds.
  if (std::string(c.name) == "plane") expectedHalf.y = 0;
  EXPECT_NEAR(hi.x, expectedHalf.x, 1e-4f);
  EXPECT_NEAR(hi.y, expectedHalf.y, 1e-4f);
  EXPECT_NEAR(hi.z, expectedHalf.z, 1e-4f);
  EXPECT_NEAR(lo.x, -expectedHalf.x, 1e-4f);
  EXPECT_NEAR(lo.y, -expectedHalf.y, 1e-4f);

  WeldedEdges edges;
  for (std::size_t t = 0; t < mesh._indices.size(); t += 3) {
    const MeshVertex* v[3] = {&mesh._vertices.at(mesh._indices[t]), &mesh._vertices.at(mesh._indices[t + 1]),
                              &mesh._vertices.at(mesh._indices[t + 2])};
    // With counter-clockwise winding the cross product points out of the front face, and its
    // length is twice the triangle's area, so a near-zero length means the triangle has no
    // direction to test.
    Vec3 faceNormal = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
    ASSERT_GT(glm::length(faceNormal), 1e-9f) << c.name << ": degenerate triangle " << t / 3;
    Vec3 centroid = (v[0]->position + v[1]->position + v[2]->position) / 3.0f;
    for (const MeshVertex* vertex : v) {
      EXPECT_NEAR(glm::length(vertex->normal), 1, 1e-4f) << c.name;
      // Winding and normals agree, and both point away from the centre (every primitive is convex).
      EXPECT_GT(glm::dot(vertex->normal, faceNormal), 0) << c.name << " triangle " << t / 3;
    }
    // The mesh is centred on the origin, so a triangle's centroid doubles as an outward direction.
    // On the flat plane at y = 0 that product would be zero.
    if (c.closed) {
      EXPECT_GT(glm::dot(faceNormal, centroid), 0) << c.name << " triangle " << t / 3 << " faces inward";
    }
    int ids[3] = {edges.Id(v[0]->position), edges.Id(v[1]->position), edges.Id(v[2]->position)};
    // The modulo closes the loop: ids 0, 1, 2 record 0->1, 1->2 and 2->0. A neighbour wound the
    // same way crosses the shared edge backwards, as 1->0.
    for (int e = 0; e < 3; ++e) ++edges.directed[{ids[e], ids[(e + 1) % 3]}];
  }
  if (!c.closed) return;
  // Closed and consistently wound: each edge is used once in each direction.
  for (const auto& [edge, count] : edges.directed) {
    // A count of 2 means that two triangles run along the edge in the same direction, so one is
    // flipped or they overlap.
    EXPECT_EQ(count, 1) << c.name << ": edge " << edge.first << "-" << edge.second << " used " << count << " times";
    auto back = edges.directed.find({edge.second, edge.first});
    EXPECT_TRUE(back != edges.directed.end() && back->second == 1) << c.name << ": open edge";
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{"box", {1, 2, 3}, true},
                                           PrimitiveCase{"roundedBox", {1.2f, 0.6f, 2}, true},
                                           PrimitiveCase{"capsule", {0.5f, 1.8f, 0.4f}, true},
                                           PrimitiveCase{"cylinder", {0.6f, 1, 0.6f}, true},
                                           PrimitiveCase{"sphere", {1, 1, 1}, true},
                                           PrimitiveCase{"plane", {4, 1, 10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, EveryAuthoredNameHasAPrimitiveAndUnknownNamesHaveNone) {
  for (const std::string& name : MeshBuilder::PrimitiveNames()) EXPECT_NE(MeshBuilder::Primitive(name), nullptr) << name;
  // Lookup is case-sensitive: "box" exists, "Box" does not.
  EXPECT_EQ(MeshBuilder::Primitive("Box"), nullptr);
  EXPECT_EQ(MeshBuilder::Primitive(""), nullptr);
}

TEST(MeshBuilder, CapsuleEndsStayRoundWhenItGrowsTaller) {
  // A taller capsule gets a longer middle, not stretched ends: its widest ring keeps the radius.
  std::shared_ptr<const Mesh> capsule = MeshBuilder::Primitive("capsule");
  for (float height : {1.0f, 2.0f, 4.0f}) {
    Mesh mesh = capsule->Baked({1, height, 1});
    float topCapDepth = 0;  // how far below the top the end's rounding reaches
    for (const MeshVertex& v : mesh._vertices)
      if (std::abs(std::hypot(v.position.x, v.position.z) - 0.5f) < 1e-4f)
        topCapDepth = std::max(topCapDepth, v.position.y);
    // The width of 1 gives a radius of 0.5, so the widest ring must lie 0.5 below the top: at y =
    // 0 for height 1, 0.5 for height 2 and 1.5 for height 4. Plain stretching would leave it lower
    // on the taller ones.
    EXPECT_NEAR(height * 0.5f - topCapDepth, 0.5f, 1e-3f) << "height " << height;
  }
}

TEST(MeshBuilder, MergePlacesColoursAndKeepsMirroredPartsFacingOut) {
  std::shared_ptr<const Mesh> box = MeshBuilder::Primitive("box");
  // The scale applies first and the translation second, so the box is mirrored about its own
  // centre and then moved to x = -2. A negative determinant reverses the winding, which Merge has
  // to undo for the faces to keep pointing out.
  Mat4 mirrored = glm::scale(glm::translate(Mat4(1), Vec3(-2, 0, 0)), Vec3(-1, 1, 1));
  Mesh merged = MeshBuilder::Merge({{box, {1, 1, 1}, glm::translate(Mat4(1), Vec3(2, 0, 0)), Color(1, 0, 0)},
                                    {box, {1, 2, 1}, mirrored, Color(0, 0, 1)},
                                    {nullptr, {1, 1, 1}, Mat4(1), Color()}});
  // The part with a null shape adds no triangles.
  EXPECT_EQ(merged.TriangleCount(), 2 * box->TriangleCount());
  auto [lo, hi] = merged.Bounds();
  // Each box is 1 wide around x = -2 or 2, which puts the outer sides at -2.5 and 2.5; the second
  // is 2 tall, so the top is at 1.
  EXPECT_NEAR(lo.x, -2.5f, 1e-5f);
  EXPECT_NEAR(hi.x, 2.5f, 1e-5f);
  EXPECT_NEAR(hi.y, 1.0f, 1e-5f);
  for (std::size_t t = 0; t < merged._indices.size(); t += 3) {
    const MeshVertex& a = merged._vertices[merged._indices[t]];
    const MeshVertex& b = merged._vertices[merged._indices[t + 1]];
    const MeshVertex& c = merged._vertices[merged._indices[t + 2]];
    // The boxes span -2.5 to -1.5 and 1.5 to 2.5, so the sign of x tells which part a vertex came
    // from.
    Vec3 partCentre(a.position.x > 0 ? 2 : -2, 0, 0);
    Vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(faceNormal, (a.position + b.position + c.position) / 3.0f - partCentre), 0);
    // Normals must be mirrored along with the positions, or they would disagree with the corrected
    // winding on the left and right sides.
    EXPECT_GT(glm::dot(faceNormal, a.normal), 0);
    EXPECT_EQ(a.color, a.position.x > 0 ? Color(1, 0, 0) : Color(0, 0, 1));
  }
}
