// PhysicsWorld: Bullet bodies built from the scene's colliders and rigid bodies, the fixed step
// with its pose sync and contact reports, and the ray and overlap queries.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

constexpr float kTouchDistance = 0.01f;  // manifold points nearer than this count as touching
constexpr float kMaxRayLength = 1e5f;    // an "infinite" ray stops here
constexpr float kBoxMargin = 0.04f;      // Bullet's default convex margin
constexpr float kMinExtent = 1e-3f;      // shapes are never thinner than this
constexpr std::size_t kOneByOne = 64;    // bodies dying together beyond this leave in one sweep

// Bullet keeps contact manifolds and collision algorithms in pools made with the world (4 096 of
// each by default, some megabytes written through as the world is made). The busiest street
// keeps about 40 manifolds and 50 pairs; past the pool Bullet takes memory from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

// An object's own pose and parent, as a static body last saw it.
struct PoseLink {
  const Object* object;  // compared, never followed
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// The object of a body that follows it (static, kinematic, trigger) and its parents, from the
// object up: while none of them has moved, turned, been scaled or given another parent, the
// object's world pose is what it was, and reading the local poses costs less than composing
// the world one.
void Snapshot(const Object& object, std::vector<PoseLink>& chain) {
  chain.clear();
  for (const Object* o = &object; o; o = o->Parent())
    chain.push_back({o, o->LocalPosition(), o->LocalRotation(), o->LocalScale()});
}

bool Unchanged(const Object& object, const std::vector<PoseLink>& chain) {
  const Object* o = &object;
  for (const PoseLink& link : chain) {
    if (o != link.object || o->LocalPosition() != link.position || o->LocalRotation() != link.rotation ||
        o->LocalScale() != link.scale)
      return false;
    o = o->Parent();
  }
  return o == nullptr && !chain.empty();
}

// One Bullet object and what it stands for.
struct Body {
  Object* owner = nullptr;          // the object whose pose the Bullet object has
  Rigidbody* rigidbody = nullptr;   // the body's own Rigidbody (solid bodies only)
  Rigidbody* attached = nullptr;    // the Rigidbody this body moves with (triggers too), or null
  Collider* trigger = nullptr;      // set when the body is a single trigger collider
  std::vector<Collider*> colliders; // in compound child order
  bool dynamic = false;             // moved by the simulation
  bool compound = false;            // the shape is a compound with one child per collider
  int layer = 0;                    // the owner's layer the pair filter saw
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the colliders' shapes, or one empty shape
  std::unique_ptr<btCompoundShape> compoundShape;
  std::unique_ptr<btRigidBody> bt;
  Vec3 syncedPosition{0};           // object pose last read from or written to the object
  Quat syncedRotation{1, 0, 0, 0};
  Vec3 simPosition{0};              // Bullet pose last written to the object (dynamic bodies)
  Quat simRotation{1, 0, 0, 0};
  Vec3 stepMotion{0};               // dynamic: how far the last step moved it (world)
  Quat stepTurn{1, 0, 0, 0};        // dynamic: how the last step turned it (world, applied on the left)
  std::size_t slot = 0;             // index in the world's list of bodies
  std::vector<PoseLink> chain;      // not dynamic: its object and parents as of its last pose
  bool dead = false;                // its components let go of it; it leaves Bullet at the next LetGo

  Collider* ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    if (!compound) return colliders[0];
    return childIndex >= 0 && childIndex < static_cast<int>(colliders.size()) ? colliders[childIndex] : nullptr;
  }
};

const Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<const Body*>(object->getUserPointer()) : nullptr;
}

// A body a query may look at, before the per-collider layer test.
bool QueryMayHit(const Body* body, LayerMask mask, QueryTriggers triggers) {
  if (!body || body->colliders.empty()) return false;
  if (body->trigger && triggers == QueryTriggers::Ignore) return false;
  if (!body->compound) return (Layers::Bit(body->colliders[0]->GetObject().Layer()) & mask) != 0;
  return true;
}

bool QueryHits(const Collider* collider, LayerMask mask) {
  return collider && (Layers::Bit(collider->GetObject().Layer()) & mask) != 0;
}

// The bodies the ray meets, with the collider of each hit.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
  struct Hit {
    float fraction;
    Vec3 normal;
    const Body* body;
    Collider* collider;
  };
  RayCollector(std::vector<Hit>& hits, LayerMask mask, QueryTriggers triggers, bool nearestOnly)
      : hits(hits), _mask(mask), _triggers(triggers), _nearestOnly(nearestOnly) {
    hits.clear();
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryMayHit(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), _mask, _triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const Body* body = BodyOf(result.m_collisionObject);
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = body ? body->ColliderAt(child) : nullptr;
    if (!QueryHits(collider, _mask)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    hits.push_back({result.m_hitFraction, ToVec3(normal.normalized()), body, collider});
    m_collisionObject = result.m_collisionObject;
    if (_nearestOnly) m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  std::vector<Hit>& hits;  // the world's, kept from query to query

private:
  LayerMask _mask;
  QueryTriggers _triggers;
  bool _nearestOnly;
};

// Where the segment `from`-`to` (world) first meets a box collider posed at `pose`: the
// fraction of the segment and the world normal of the face it enters. Exact (slabs in the box's
// own frame); the box is the authored one, sharp edges and corners included.
// A segment that starts inside the box keeps what the general convex cast answers there: within
// the box's margin of its surface (a fighter's feet a hair inside the street) and heading
// inwards, a hit at the start, its normal pointing from the box's inner core to the start;
// deeper inside, or heading out, no hit.
bool RayMeetsBox(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
                 btScalar& fraction, btVector3& normal) {
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - o;
  const btVector3 half = box.getHalfExtentsWithMargin();
  if (std::abs(o.x()) <= half.x() && std::abs(o.y()) <= half.y() && std::abs(o.z()) <= half.z()) {
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btVector3 out = o - btVector3(std::clamp(o.x(), -core.x(), core.x()), std::clamp(o.y(), -core.y(), core.y()),
                                        std::clamp(o.z(), -core.z(), core.z()));
    if (out.length2() == 0 || out.dot(d) >= 0) return false;
    fraction = 0;
    normal = pose.getBasis() * out.normalized();
    return true;
  }
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar leave = std::numeric_limits<btScalar>::infinity();
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    btScalar lo = (-half[i] - o[i]) / d[i];
    btScalar hi = (half[i] - o[i]) / d[i];
    if (lo > hi) std::swap(lo, hi);
    if (lo > enter) {
      enter = lo;
      face = i;
    }
    leave = std::min(leave, hi);
  }
  // Outside, some axis has its slab ahead or behind: `enter` is that slab's entry.
  if (face < 0 || enter > leave || enter < 0 || enter > 1) return false;
  btVector3 local(0, 0, 0);
  local[face] = d[face] > 0 ? -1 : 1;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

// Bullet's broadphase walk along a ray, with the narrow phase of box colliders (alone or in a
// compound) answered by RayMeetsBox and every other shape left to Bullet's own ray test.
// Compound children outside the query's mask are skipped before any test.
class RayWalk : public btBroadphaseRayCallback {
public:
  RayWalk(const btVector3& from, const btVector3& to, RayCollector& collector, LayerMask mask, bool convexCastBoxes)
      : _from(from), _to(to), _collector(collector), _mask(mask), _convexCastBoxes(convexCastBoxes) {
    _fromPose.setIdentity();
    _fromPose.setOrigin(from);
    _toPose.setIdentity();
    _toPose.setOrigin(to);
    // What Bullet's own walk sets up (btSingleRayCallback).
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!_collector.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (_convexCastBoxes) {
      btCollisionWorld::rayTestSingle(_fromPose, _toPose, object, shape, pose, _collector);
      return true;
    }
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      Box(*object, static_cast<const btBoxShape&>(*shape), pose, -1);
    } else if (shape->isCompound()) {
      const Body* body = BodyOf(object);
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        if (!QueryHits(body->ColliderAt(i), _mask)) continue;
        const btCollisionShape* child = compound->getChildShape(i);
        const btTransform childPose = pose * compound->getChildTransform(i);
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE)
          Box(*object, static_cast<const btBoxShape&>(*child), childPose, i);
        else
          Other(*object, *child, childPose, i);
      }
    } else {
      btCollisionWorld::rayTestSingle(_fromPose, _toPose, object, shape, pose, _collector);
    }
    return true;
  }

private:
  // A hit exactly as near as the nearest so far is kept too: the final order (distance, then
  // entry order) picks between them, whatever order the broadphase walked them in.
  void Box(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose, int child) {
    btScalar fraction = 1;
    btVector3 normal;
    if (!RayMeetsBox(_from, _to, box, pose, fraction, normal)) return;
    if (!(fraction < 1) || fraction > _collector.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo part{-1, child};
    btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &part : nullptr, normal, fraction);
    _collector.addSingleResult(result, true);
  }

  // A compound child that is not a box, through Bullet's ray test (as the compound's own test
  // would run it: only when the ray meets the child's bounds).
  void Other(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    btScalar param = 1;
    btVector3 unused;
    if (!btRayAabb(_from, _to, low, high, param, unused)) return;
    struct ChildResult : btCollisionWorld::RayResultCallback {
      RayCollector& collector;
      int child;
      ChildResult(RayCollector& c, int i) : collector(c), child(i) {
        m_closestHitFraction = c.m_closestHitFraction;
        m_flags = c.m_flags;
      }
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo part{-1, child};
        if (!result.m_localShapeInfo) result.m_localShapeInfo = &part;
        const btScalar closest = collector.addSingleResult(result, normalInWorldSpace);
        m_closestHitFraction = collector.m_closestHitFraction;
        return closest;
      }
    } forward(_collector, child);
    btCollisionObjectWrapper wrap(nullptr, &shape, &object, pose, -1, child);
    btCollisionWorld::rayTestSingleInternal(_fromPose, _toPose, &wrap, forward);
  }

  btVector3 _from, _to;
  btTransform _fromPose, _toPose;
  RayCollector& _collector;
  LayerMask _mask;
  bool _convexCastBoxes;
};

// The colliders a query shape overlaps, once each, in the order Bullet reports them.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
  OverlapCollector(const btCollisionObject& query, LayerMask mask, QueryTriggers triggers)
      : _query(query), _mask(mask), _triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryMayHit(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), _mask, _triggers);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    if (point.getDistance() > 0) return 0;
    const bool queryFirst = wrap0->getCollisionObject() == &_query;
    const btCollisionObjectWrapper* other = queryFirst ? wrap1 : wrap0;
    const Body* body = BodyOf(other->getCollisionObject());
    Collider* collider = body ? body->ColliderAt(queryFirst ? index1 : index0) : nullptr;
    if (!QueryHits(collider, _mask) || Seen(collider)) return 0;
    hits.push_back({&collider->GetObject(), collider, body->attached});
    if (!_seen.empty()) _seen.insert(collider);
    return 0;
  }

  std::vector<ColliderHit> hits;

private:
  // A hit check finds a handful of colliders: a look along the list, until there are many.
  bool Seen(const Collider* collider) {
    constexpr std::size_t kFew = 32;
    if (hits.size() < kFew)
      return std::any_of(hits.begin(), hits.end(), [&](const ColliderHit& h) { return h.collider == collider; });
    if (_seen.empty())
      for (const ColliderHit& h : hits) _seen.insert(h.collider);
    return _seen.count(collider) > 0;
  }

  const btCollisionObject& _query;
  LayerMask _mask;
  QueryTriggers _triggers;
  std::unordered_set<const Collider*> _seen;
};

// Bullet's solver, with a look at the contacts once collision detection is done and before the
// solver changes any velocity: that is when the speed of an impact can still be measured.
class ContactSolver : public btSequentialImpulseConstraintSolver {
public:
  std::function<void()> beforeSolve;
  void prepareSolve(int numBodies, int numManifolds) override {
    btSequentialImpulseConstraintSolver::prepareSolve(numBodies, numManifolds);
    if (beforeSolve) beforeSolve();
  }
};

// Two objects in touch during a step.
struct Touch {
  Object* a = nullptr;  // identity for lookups; the refs say whether they are still alive
  Object* b = nullptr;
  Ref<Object> refA, refB;
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  // from b towards a
  float speed = 0;       // relative speed at the contact point before the solver ran
  float depth = 0;       // distance of the deepest point (negative when overlapping)
};

struct PairKey {
  const Object* low;
  const Object* high;
  bool operator==(const PairKey&) const = default;
  // For lookups only: nothing is ever walked in this order.
  bool operator<(const PairKey& other) const {
    const std::less<const Object*> less;
    return low != other.low ? less(low, other.low) : less(high, other.high);
  }
};
PairKey KeyOf(const Object* a, const Object* b) { return std::less<const Object*>()(a, b) ? PairKey{a, b} : PairKey{b, a}; }

// Touches in the order they were first found, one per pair of objects, with a lookup by pair.
// Its lists keep their memory from step to step.
struct TouchSet {
  std::vector<Touch> touches;
  std::vector<std::pair<PairKey, std::size_t>> index;  // sorted by pair (then position)
  std::vector<std::size_t> moved;                      // Fold's: where each touch went

  const Touch* Find(const PairKey& key) const {
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return it != index.end() && it->first == key ? &touches[it->second] : nullptr;
  }
  void Clear() {
    touches.clear();
    index.clear();
  }
  void Reindex() {
    index.clear();
    for (std::size_t i = 0; i < touches.size(); ++i) index.emplace_back(KeyOf(touches[i].a, touches[i].b), i);
    std::sort(index.begin(), index.end());
  }
  // The touches as found, one per manifold, folded into one per pair at the first found: the
  // fastest speed, and the point and normal (from b towards a) of the deepest.
  void Fold() {
    Reindex();
    for (std::size_t run = 0; run < index.size();) {
      Touch& first = touches[index[run].second];
      std::size_t next = run + 1;
      for (; next < index.size() && index[next].first == index[run].first; ++next) {
        Touch& more = touches[index[next].second];
        first.speed = std::max(first.speed, more.speed);
        if (more.depth < first.depth) {
          first.depth = more.depth;
          first.point = more.point;
          first.normal = more.a == first.a ? more.normal : -more.normal;
        }
        more.a = nullptr;  // folded
      }
      run = next;
    }
    // Close the gaps of the folded; the index keeps its order, each pair's first moves down.
    moved.resize(touches.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
      if (!touches[i].a) continue;
      moved[i] = kept;
      if (kept != i) touches[kept] = std::move(touches[i]);
      touches[kept].refA = Ref<Object>(touches[kept].a);
      touches[kept].refB = Ref<Object>(touches[kept].b);
      ++kept;
    }
    touches.resize(kept);
    std::size_t out = 0;
    for (std::size_t r = 0; r < index.size(); ++r)
      if (r == 0 || !(index[r].first == index[r - 1].first)) index[out++] = {index[r].first, moved[index[r].second]};
    index.resize(out);
  }
};

struct ContactEvent {
  Touch touch;
  bool enter;
};

void SendContact(Object& to, const Contact& contact, bool enter) {
  // Index loop: a hook may add components to the object.
  for (std::size_t i = 0; i < to.Components().size(); ++i) {
    Component* c = to.Components()[i].get();
    if (!c->IsLive() || c->IsPendingRemoval()) continue;
    if (enter)
      c->OnContactEnter(contact);
    else
      c->OnContactExit(contact);
  }
}

// Delivers to both sides (or only to `onlyTo` when given), skipping sides that no longer exist.
void Deliver(const ContactEvent& event, const Object* onlyTo = nullptr) {
  Object* a = event.touch.refA.Get();
  Object* b = event.touch.refB.Get();
  if (!a || !b) return;
  const Touch& t = event.touch;
  if (!onlyTo || onlyTo == a) SendContact(*a, Contact{b, t.speed, t.point, t.normal}, event.enter);
  if (!onlyTo || onlyTo == b) SendContact(*b, Contact{a, t.speed, t.point, -t.normal}, event.enter);
}

}  // namespace

class PhysicsWorld::Impl : public btOverlapFilterCallback {
public:
  Impl(PhysicsWorld& self, Scene& scene) : _self(self), _scene(scene) {
    _world.setGravity(ToBt(_gravity));
    _world.setForceUpdateAllAabbs(false);
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    _solver.beforeSolve = [this] { CaptureTouches(); };
    _layerMatrix.fill(0xffffffffu);
  }

  ~Impl() {
    // The whole world goes: every body in one sweep, none searched for.
    for (auto& body : _bodies) {
      if (!body) continue;
      if (body->rigidbody) body->rigidbody->AttachBody(nullptr);
      body->dead = true;
      _dying.push_back(std::move(body));
    }
    _bodies.clear();
    Sweep(_dying, true);
    _dying.clear();
    // Objects moved to another scene take their components along: hand them to its world.
    for (Collider* c : std::vector<Collider*>(_colliders)) {
      if (!c) continue;
      c->SetWorld(nullptr);
      if (&c->GetScene() != &_scene && c->IsLive()) PhysicsWorld::Of(c->GetScene()).Add(*c);
    }
    for (Rigidbody* rb : std::vector<Rigidbody*>(_rigidbodies)) {
      if (!rb) continue;
      rb->SetWorld(nullptr);
      if (&rb->GetScene() != &_scene && rb->IsLive()) PhysicsWorld::Of(rb->GetScene()).Add(*rb);
    }
  }

  // The pair filter: replaces Bullet's two-way group/mask test.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const Body* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
    if (a->attached && a->attached == b->attached) return false;  // parts of one body
    if (!LayersCollide(a->layer, b->layer)) return false;
    if (a->trigger || b->trigger) return a->attached || b->attached;
    return a->dynamic || b->dynamic;
  }

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return false;
    return (_layerMatrix[a] & (1u << b)) != 0;
  }

  void SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
      Log::Warn("physics: layer collision {} / {} is out of range", a, b);
      return;
    }
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
      _layerMatrix[a] |= 1u << b;
      _layerMatrix[b] |= 1u << a;
    } else {
      _layerMatrix[a] &= ~(1u << b);
      _layerMatrix[b] &= ~(1u << a);
    }
    // The filter only runs when a pair is made: make every pair again.
    LetGo();
    for (auto& body : _bodies) ReAdd(*body);
  }

  void SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _world.setGravity(ToBt(gravity));
    for (Rigidbody* rb : _rigidbodies) {
      if (!rb) continue;
      rb->MarkSettingsChanged();
      rb->WakeUp();
    }
  }

  // --- Registration -------------------------------------------------------------------------

  void Add(Collider& c) {
    if (c.World() == &_self) return;
    if (c.World()) c.World()->Remove(c);
    c.SetWorld(&_self);
    if (c.Order() == 0) c.SetOrder(_nextOrder++);
    c.SetWorldSlot(_colliders.size());
    _colliders.push_back(&c);
    _dirty = true;
  }

  // Leaving leaves a gap in the list (CloseGaps closes them), so that a scene ending, which
  // removes every component one at a time, never searches the list.
  void Remove(Collider& c) {
    if (c.World() != &_self) return;
    c.SetWorld(nullptr);
    _colliders[c.WorldSlot()] = nullptr;
    _gaps = true;
    _reshaped.erase(&c);
    if (auto it = _bodyOfCollider.find(&c); it != _bodyOfCollider.end()) DestroyBody(*it->second);
    _dirty = true;
  }

  void Reshape(Collider& c) {
    _reshaped.insert(&c);
    _dirty = true;
  }

  void Add(Rigidbody& rb) {
    if (rb.World() == &_self) return;
    if (rb.World()) rb.World()->Remove(rb);
    rb.SetWorld(&_self);
    rb.SetWorldSlot(_rigidbodies.size());
    _rigidbodies.push_back(&rb);
    _dirty = true;
  }

  void Remove(Rigidbody& rb) {
    if (rb.World() != &_self) return;
    rb.SetWorld(nullptr);
    _rigidbodies[rb.WorldSlot()] = nullptr;
    _gaps = true;
    DestroyBodiesOf(rb);
    _dirty = true;
  }

  void Rebuild(Rigidbody& rb) {
    DestroyBodiesOf(rb);
    _dirty = true;
  }

  int BodyCount() const {
    return static_cast<int>(std::count_if(_bodies.begin(), _bodies.end(), [](const auto& b) { return b != nullptr; }));
  }

  // The lists without the gaps components left, in the order they entered.
  void CloseGaps() {
    if (!_gaps) return;
    _gaps = false;
    std::erase(_colliders, nullptr);
    for (std::size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->SetWorldSlot(i);
    std::erase(_rigidbodies, nullptr);
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) _rigidbodies[i]->SetWorldSlot(i);
  }

  // --- Building bodies ----------------------------------------------------------------------

  // What a body should be made of, worked out from the registered components.
  struct Plan {
    Object* owner = nullptr;
    Rigidbody* rigidbody = nullptr;
    Rigidbody* attached = nullptr;
    Collider* trigger = nullptr;
    std::vector<Collider*> colliders;
  };

  void Refresh() {
    LetGo();
    if (!_dirty) return;
    _dirty = false;
    CloseGaps();
    const std::vector<Plan> plans = MakePlans();
    std::unordered_set<const Body*> kept;
    std::vector<const Plan*> toBuild;
    for (const Plan& plan : plans) {
      const Body* existing = ExistingBodyFor(plan);
      if (existing && Matches(*existing, plan))
        kept.insert(existing);
      else
        toBuild.push_back(&plan);
    }
    for (std::size_t i = _bodies.size(); i-- > 0;)
      if (!kept.count(_bodies[i].get())) DestroyBody(*_bodies[i]);
    LetGo();
    for (const Plan* plan : toBuild) Build(*plan);
    _reshaped.clear();
  }

  std::vector<Plan> MakePlans() const {
    std::unordered_map<const Object*, Rigidbody*> rigidbodyOn;
    std::vector<Plan> plans;
    std::unordered_map<const Object*, std::size_t> solidPlanOf;
    for (Rigidbody* rb : _rigidbodies) {
      if (!rigidbodyOn.emplace(&rb->GetObject(), rb).second) {
        Log::WarnOnce("physics.twoRigidbodies." + rb->GetObject().Name(),
                      "object \"" + rb->GetObject().Name() + "\" has two Rigidbody components; the second is ignored");
        continue;
      }
      solidPlanOf[&rb->GetObject()] = plans.size();
      plans.push_back(Plan{&rb->GetObject(), rb, rb, nullptr, {}});
    }
    auto rigidbodyAbove = [&](Object* o) -> Rigidbody* {
      for (; o; o = o->Parent())
        if (auto it = rigidbodyOn.find(o); it != rigidbodyOn.end()) return it->second;
      return nullptr;
    };
    for (Collider* c : _colliders) {
      Rigidbody* rb = rigidbodyAbove(&c->GetObject());
      if (c->IsTrigger()) {
        plans.push_back(Plan{&c->GetObject(), nullptr, rb, c, {c}});
        continue;
      }
      Object* owner = rb ? &rb->GetObject() : &c->GetObject();
      auto [it, added] = solidPlanOf.try_emplace(owner, plans.size());
      if (added) plans.push_back(Plan{owner, nullptr, nullptr, nullptr, {}});
      plans[it->second].colliders.push_back(c);
    }
    return plans;
  }

  const Body* ExistingBodyFor(const Plan& plan) const {
    if (plan.rigidbody) {
      auto it = _bodyOfRigidbody.find(plan.rigidbody);
      return it == _bodyOfRigidbody.end() ? nullptr : it->second;
    }
    if (plan.colliders.empty()) return nullptr;
    auto it = _bodyOfCollider.find(plan.colliders[0]);
    return it == _bodyOfCollider.end() ? nullptr : it->second;
  }

  bool Matches(const Body& body, const Plan& plan) const {
    if (body.owner != plan.owner || body.rigidbody != plan.rigidbody || body.attached != plan.attached ||
        body.trigger != plan.trigger || body.colliders != plan.colliders)
      return false;
    for (const Collider* c : plan.colliders)
      if (_reshaped.count(c)) return false;
    return true;
  }

  static std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
    scale = glm::abs(scale);
    switch (s.kind) {
      case ColliderShape::Kind::Box: {
        const Vec3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin lies inside the box; a thin box needs a thinner one.
        const float thinnest = std::min({half.x, half.y, half.z});
        if (thinnest < 2 * kBoxMargin) box->setMargin(thinnest * 0.5f);
        return box;
      }
      case ColliderShape::Kind::Sphere: {
        const float radius = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
        return std::make_unique<btSphereShape>(radius);
      }
      case ColliderShape::Kind::Capsule: {
        int axis = s.direction;
        if (axis < 0 || axis > 2) {
          Log::WarnOnce("physics.capsuleDirection", "CapsuleCollider: _direction must be 0, 1 or 2; using 1 (y)");
          axis = 1;
        }
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = std::max(std::abs(s.radius) * across, kMinExtent);
        const float cylinder = std::max(std::abs(s.height) * scale[axis] - 2 * radius, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
      }
    }
    return std::make_unique<btEmptyShape>();
  }

  void Build(const Plan& plan) {
    auto owned = std::make_unique<Body>();
    Body& body = *owned;
    body.owner = plan.owner;
    body.rigidbody = plan.rigidbody;
    body.attached = plan.attached;
    body.trigger = plan.trigger;
    body.colliders = plan.colliders;
    body.dynamic = plan.rigidbody && !plan.rigidbody->IsKinematic();
    body.layer = plan.owner->Layer();
    body.syncedPosition = plan.owner->Position();
    body.syncedRotation = plan.owner->Rotation();
    body.simPosition = body.syncedPosition;
    body.simRotation = body.syncedRotation;
    if (!body.dynamic) Snapshot(*plan.owner, body.chain);

    // Each collider's pose relative to the owner's unscaled frame; its scale goes into the shape.
    const Quat toOwner = glm::inverse(body.syncedRotation);
    std::vector<btTransform> childPoses;
    bool offset = false;
    for (Collider* c : plan.colliders) {
      const Object& o = c->GetObject();
      const ColliderShape shape = c->Shape();
      body.shapes.push_back(MakeShape(shape, o.LossyScale()));
      const Vec3 position = toOwner * (o.TransformPoint(shape.center) - body.syncedPosition);
      const Quat rotation = glm::normalize(toOwner * o.Rotation());
      offset = offset || glm::length(position) > 1e-6f || std::abs(std::abs(rotation.w) - 1) > 1e-6f;
      childPoses.push_back(ToBt(position, rotation));
    }
    btCollisionShape* shape = nullptr;
    if (plan.colliders.empty()) {
      body.shapes.push_back(std::make_unique<btEmptyShape>());
      shape = body.shapes.back().get();
    } else if (plan.colliders.size() == 1 && !offset) {
      shape = body.shapes[0].get();
    } else {
      body.compound = true;
      body.compoundShape = std::make_unique<btCompoundShape>(true, static_cast<int>(plan.colliders.size()));
      for (std::size_t i = 0; i < body.shapes.size(); ++i)
        body.compoundShape->addChildShape(childPoses[i], body.shapes[i].get());
      shape = body.compoundShape.get();
    }

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = ToBt(body.syncedPosition, body.syncedRotation);
    body.bt = std::make_unique<btRigidBody>(info);
    if (!body.dynamic && (plan.rigidbody || plan.trigger)) {
      // Kinematic bodies and triggers follow their objects and never sleep.
      int flags = (body.bt->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                  btCollisionObject::CF_KINEMATIC_OBJECT;
      if (plan.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body.bt->setCollisionFlags(flags);
      body.bt->setActivationState(DISABLE_DEACTIVATION);
    }
    if (body.dynamic) {
      // Mass first, so that the body is not taken for a static one when it is added.
      btVector3 inertia(1, 1, 1);
      body.bt->setMassProps(std::max(plan.rigidbody->Mass(), 1e-4f), inertia);
    }
    body.bt->setUserPointer(&body);
    _world.addRigidBody(body.bt.get());

    for (Collider* c : plan.colliders) _bodyOfCollider[c] = &body;
    if (plan.attached) _attachedTo[plan.attached].push_back(&body);
    if (plan.rigidbody) {
      _bodyOfRigidbody[plan.rigidbody] = &body;
      plan.rigidbody->AttachBody(body.bt.get());
      plan.rigidbody->ApplySettings(_gravity, _fixedDelta);
    }
    body.slot = _bodies.size();
    _bodies.push_back(std::move(owned));
  }

  // Bullet leaves a sleeping body asleep when what held it up goes away or moves.
  void WakeNeighbours(const btCollisionObject& object) {
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
      const Body* other = m->getBody0() == &object ? BodyOf(m->getBody1())
                          : m->getBody1() == &object ? BodyOf(m->getBody0())
                                                     : nullptr;
      if (other && other->dynamic) other->bt->activate(true);
    }
  }

  // The components let go of the body at once; Bullet lets go of it at the next LetGo, which
  // comes before anything else reads or changes Bullet's world.
  void DestroyBody(Body& body) {
    for (Collider* c : body.colliders) _bodyOfCollider.erase(c);
    if (body.rigidbody) {
      _bodyOfRigidbody.erase(body.rigidbody);
      body.rigidbody->AttachBody(nullptr);
    }
    if (body.attached) {
      auto it = _attachedTo.find(body.attached);
      std::erase(it->second, &body);
      if (it->second.empty()) _attachedTo.erase(it);
    }
    body.dead = true;
    _dying.push_back(std::move(_bodies[body.slot]));
    _gapsInBodies = true;
  }

  // Every body that moves with `rb`, the newest first.
  void DestroyBodiesOf(const Rigidbody& rb) {
    auto it = _attachedTo.find(&rb);
    if (it == _attachedTo.end()) return;
    const std::vector<Body*> bodies = it->second;
    for (auto b = bodies.rbegin(); b != bodies.rend(); ++b) DestroyBody(**b);
  }

  // Bullet's side of the bodies that died since the last call. A few (a fighter knocked out, a
  // crate broken) leave one by one in the order they died, each waking what it held up, just as
  // if each had left when it died. More at once (a scene ending) leave in one sweep.
  void LetGo() {
    if (_dying.size() > kOneByOne) {
      Sweep(_dying);
    } else {
      for (auto& body : _dying) {
        WakeNeighbours(*body->bt);
        _world.removeRigidBody(body->bt.get());
      }
    }
    _dying.clear();
    if (!_gapsInBodies) return;
    _gapsInBodies = false;
    std::erase(_bodies, nullptr);
    for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->slot = i;
  }

  // Takes the dead bodies (all marked `dead`) out of Bullet in time linear in the world: one
  // pass over the contacts wakes the living they touched, one over Bullet's pairs drops every
  // pair with a dead side and one over the moving bodies drops the dead, so that taking each out
  // of the broadphase finds no pair of its own left to look for. Bullet's one-by-one removal
  // searches all pairs and all moving bodies for each.
  // `everything`: the whole world goes. Taking a leaf out of the broadphase's trees walks up
  // from it, and the trees grow tall while a street is built (they are balanced only a little
  // each step): the trees are emptied at once instead and each proxy freed as the broadphase
  // frees it, so that removing the objects from the world finds no proxy to take out.
  void Sweep(const std::vector<std::unique_ptr<Body>>& dead, bool everything = false) {
    if (dead.empty()) return;
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
      const Body* a = BodyOf(m->getBody0());
      const Body* b = BodyOf(m->getBody1());
      if (!a || !b || a->dead == b->dead) continue;
      const Body* living = a->dead ? b : a;
      if (living->dynamic) living->bt->activate(true);
    }
    struct DeadPairs : btOverlapCallback {
      static bool Dead(const btBroadphaseProxy* proxy) {
        const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body && body->dead;
      }
      bool processOverlap(btBroadphasePair& pair) override { return Dead(pair.m_pProxy0) || Dead(pair.m_pProxy1); }
    } deadPairs;
    _broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&deadPairs, &_dispatcher);
    btAlignedObjectArray<btRigidBody*>& moving = _world.getNonStaticRigidBodies();
    int kept = 0;
    for (int i = 0; i < moving.size(); ++i)
      if (!BodyOf(moving[i])->dead) moving[kept++] = moving[i];
    moving.resize(kept);
    if (everything) {
      for (const auto& body : dead) {
        btAlignedFree(body->bt->getBroadphaseHandle());
        body->bt->setBroadphaseHandle(nullptr);
      }
      for (btDbvt& tree : _broadphase.m_sets) tree.clear();
      for (btDbvtProxy*& stage : _broadphase.m_stageRoots) stage = nullptr;
    }
    for (const auto& body : dead) _world.btCollisionWorld::removeCollisionObject(body->bt.get());
  }

  // Makes Bullet ask the pair filter again for every pair of the body.
  void ReAdd(Body& body) {
    _world.removeRigidBody(body.bt.get());
    _world.addRigidBody(body.bt.get());
    if (body.rigidbody) body.rigidbody->MarkSettingsChanged();
  }

  // Components whose objects were moved into another scene leave this world for that one.
  // (Removal leaves a gap, so the walk by index is not disturbed by the components it moves.)
  void MigrateForeign() {
    for (std::size_t i = 0; i < _colliders.size(); ++i)
      if (Collider* c = _colliders[i]; c && &c->GetScene() != &_scene) {
        Remove(*c);
        PhysicsWorld::Of(c->GetScene()).Add(*c);
      }
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i)
      if (Rigidbody* rb = _rigidbodies[i]; rb && &rb->GetScene() != &_scene) {
        Remove(*rb);
        PhysicsWorld::Of(rb->GetScene()).Add(*rb);
      }
  }

  // --- Drawn poses ---------------------------------------------------------------------------

  void BeforeDraw(float fraction) {
    AfterDraw();  // never two moves on top of each other
    const float back = 1 - std::clamp(fraction, 0.0f, 1.0f);
    if (!(back > 0)) return;
    const Quat still(1, 0, 0, 0);
    for (auto& owned : _bodies) {
      if (!owned) continue;  // died since the last step
      const Body& body = *owned;
      if (!body.dynamic || (body.stepMotion == Vec3(0) && body.stepTurn == still)) continue;
      Object& o = *body.owner;
      if (!o.ActiveInHierarchy()) continue;
      _drawn.push_back({&o, o.LocalPosition(), o.LocalRotation()});
      o.SetPosition(o.Position() - body.stepMotion * back);
      if (body.stepTurn != still) o.SetRotation(glm::slerp(still, glm::inverse(body.stepTurn), back) * o.Rotation());
    }
  }

  void AfterDraw() {
    for (auto it = _drawn.rbegin(); it != _drawn.rend(); ++it) it->object->RestoreLocalPose(it->position, it->rotation);
    _drawn.clear();
  }

  // --- The step -----------------------------------------------------------------------------

  void FixedStep(float dt) {
    if (!(dt > 0)) return;
    if (dt != _fixedDelta) {
      _fixedDelta = dt;
      for (Rigidbody* rb : _rigidbodies)
        if (rb) rb->MarkSettingsChanged();
    }
    MigrateForeign();
    Refresh();
    SyncBeforeStep();
    _stepTouches.Clear();
    _world.stepSimulation(dt, 0);
    SyncAfterStep();
    DispatchContacts();
  }

  void SyncBeforeStep() {
    for (auto& owned : _bodies) {
      Body& body = *owned;
      Object& o = *body.owner;
      if (o.Layer() != body.layer) {
        body.layer = o.Layer();
        ReAdd(body);
      }
      // A body that follows its object skips working out a pose it already has.
      const bool unmoved = !body.dynamic && Unchanged(o, body.chain);
      const Vec3 position = unmoved ? body.syncedPosition : o.Position();
      const Quat rotation = unmoved ? body.syncedRotation : o.Rotation();
      if (!unmoved && !body.dynamic) Snapshot(o, body.chain);
      if (position != body.syncedPosition || rotation != body.syncedRotation) {
        body.syncedPosition = position;
        body.syncedRotation = rotation;
        const btTransform pose = ToBt(position, rotation);
        body.bt->setWorldTransform(pose);
        if (body.dynamic) {
          body.simPosition = position;
          body.simRotation = rotation;
          body.bt->setInterpolationWorldTransform(pose);
          body.bt->activate(true);
        } else if (body.bt->isStaticObject()) {
          _world.updateSingleAabb(body.bt.get());
          WakeNeighbours(*body.bt);
        }
      }
      if (Rigidbody* rb = body.rigidbody) {
        if (rb->SettingsChanged()) rb->ApplySettings(_gravity, _fixedDelta);
        rb->ApplyPendingForces();
      }
    }
  }

  void SyncAfterStep() {
    for (auto& owned : _bodies) {
      Body& body = *owned;
      if (!body.dynamic) continue;
      const btTransform& pose = body.bt->getWorldTransform();
      const Vec3 position = ToVec3(pose.getOrigin());
      const Quat rotation = ToQuat(pose.getRotation());
      body.stepMotion = position - body.simPosition;
      body.stepTurn = rotation == body.simRotation ? Quat(1, 0, 0, 0) : rotation * glm::inverse(body.simRotation);
      if (position == body.simPosition && rotation == body.simRotation) continue;  // asleep or still
      body.simPosition = position;
      body.simRotation = rotation;
      Object& o = *body.owner;
      o.SetPosition(position);
      o.SetRotation(rotation);
      body.syncedPosition = o.Position();
      body.syncedRotation = o.Rotation();
    }
  }

  // Called by the solver: which objects touch, and how fast they meet.
  void CaptureTouches() {
    const int count = _dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
      const Body* a = BodyOf(m->getBody0());
      const Body* b = BodyOf(m->getBody1());
      if (!a || !b || a->owner == b->owner) continue;
      int deepest = -1;
      float depth = kTouchDistance;
      for (int j = 0; j < m->getNumContacts(); ++j)
        if (m->getContactPoint(j).getDistance() < depth) {
          deepest = j;
          depth = m->getContactPoint(j).getDistance();
        }
      if (deepest < 0) continue;
      const btManifoldPoint& p = m->getContactPoint(deepest);
      const Vec3 relative = VelocityAt(*a->bt, p.getPositionWorldOnA()) - VelocityAt(*b->bt, p.getPositionWorldOnB());
      Touch touch;
      touch.a = a->owner;
      touch.b = b->owner;
      touch.point = ToVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      touch.normal = ToVec3(p.m_normalWorldOnB);
      touch.speed = glm::length(relative);
      touch.depth = depth;
      _stepTouches.touches.push_back(std::move(touch));  // folded per pair after the step
    }
  }

  static Vec3 VelocityAt(const btRigidBody& body, const btVector3& point) {
    return ToVec3(body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition()));
  }

  void DispatchContacts() {
    _stepTouches.Fold();
    std::vector<ContactEvent> events = std::move(_events);  // its memory, kept from step to step
    events.clear();
    for (const Touch& t : _touching.touches)
      if (!_stepTouches.Find(KeyOf(t.a, t.b))) events.push_back({t, false});
    for (const Touch& t : _stepTouches.touches)
      if (!_touching.Find(KeyOf(t.a, t.b))) events.push_back({t, true});
    std::swap(_touching, _stepTouches);
    _stepTouches.Clear();
    for (const ContactEvent& e : events) Deliver(e);
    events.clear();
    _events = std::move(events);
  }

  // An object about to be freed: whatever it touched gets its exit now, while it still exists.
  void ForgetObject(Object& object) {
    // Its components left in OnDisable already; this only guards against one that did not.
    for (const auto& component : object.Components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->World() == &_self) Remove(*c);
    for (const auto& component : object.Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->World() == &_self) Remove(*rb);
    std::vector<ContactEvent> exits;
    std::erase_if(_touching.touches, [&](const Touch& t) {
      if (t.a != &object && t.b != &object) return false;
      exits.push_back({t, false});
      return true;
    });
    if (exits.empty()) return;
    _touching.Reindex();
    for (const ContactEvent& e : exits) Deliver(e, e.touch.a == &object ? e.touch.b : e.touch.a);
  }

  // --- Queries ------------------------------------------------------------------------------

  // The segment a ray is cast along; false when it is not cast at all.
  struct RaySegment {
    Vec3 origin, to;
    float distance;
  };
  bool Segment(const Vec3& origin, const Vec3& direction, float maxDistance, RaySegment& segment) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !(maxDistance > 0)) {
      if (!(length > 1e-9f)) Log::WarnOnce("physics.rayDirection", "physics: a ray needs a non-zero direction");
      return false;
    }
    segment.origin = origin;
    segment.distance = std::min(maxDistance, kMaxRayLength);
    segment.to = origin + direction / length * segment.distance;
    return true;
  }

  // Walks the ray; what it meets is in _rayHits, in the order Bullet's broadphase found it.
  void Cast(const RaySegment& segment, LayerMask mask, QueryTriggers triggers, bool nearestOnly) {
    Refresh();
    RayCollector collector(_rayHits, mask, triggers, nearestOnly);
    RayWalk walk(ToBt(segment.origin), ToBt(segment.to), collector, mask, _convexCastBoxes);
    _broadphase.rayTest(ToBt(segment.origin), ToBt(segment.to), walk);
  }

  static RaycastHit HitOf(const RayCollector::Hit& h, const RaySegment& segment) {
    return {glm::mix(segment.origin, segment.to, h.fraction), h.normal, h.fraction * segment.distance,
            &h.collider->GetObject(), h.collider, h.body->attached};
  }

  // Nearest first, ties by the order colliders entered physics.
  static bool Nearer(const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->Order() < y.collider->Order();
  }

  std::optional<RaycastHit> RayNearest(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                       QueryTriggers triggers) {
    RaySegment segment;
    if (!Segment(origin, direction, maxDistance, segment)) return std::nullopt;
    Cast(segment, mask, triggers, true);
    std::optional<RaycastHit> nearest;
    for (const auto& h : _rayHits)
      if (const RaycastHit hit = HitOf(h, segment); !nearest || Nearer(hit, *nearest)) nearest = hit;
    return nearest;
  }

  std::vector<RaycastHit> RayAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                 QueryTriggers triggers) {
    RaySegment segment;
    if (!Segment(origin, direction, maxDistance, segment)) return {};
    Cast(segment, mask, triggers, false);
    std::vector<RaycastHit> hits;
    hits.reserve(_rayHits.size());
    for (const auto& h : _rayHits) hits.push_back(HitOf(h, segment));
    std::stable_sort(hits.begin(), hits.end(), Nearer);
    return hits;
  }

  std::vector<ColliderHit> Overlap(btCollisionShape& shape, const Vec3& center, const Quat& rotation, LayerMask mask,
                                   QueryTriggers triggers) {
    Refresh();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, rotation));
    OverlapCollector collector(query, mask, triggers);
    _world.contactTest(&query, collector);
    std::vector<ColliderHit> hits = std::move(collector.hits);
    std::vector<std::pair<float, const ColliderHit*>> keyed;
    keyed.reserve(hits.size());
    for (const ColliderHit& h : hits) keyed.emplace_back(glm::length(h.object->Position() - center), &h);
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
      if (x.first != y.first) return x.first < y.first;
      return x.second->collider->Order() < y.second->collider->Order();
    });
    std::vector<ColliderHit> ordered;
    ordered.reserve(keyed.size());
    for (const auto& k : keyed) ordered.push_back(*k.second);
    return ordered;
  }

  PhysicsWorld& _self;
  Scene& _scene;
  Vec3 _gravity{0, -9.81f, 0};
  float _fixedDelta = 0.02f;  // the step drag is converted for
  std::array<std::uint32_t, Layers::Count> _layerMatrix{};

  btDefaultCollisionConfiguration _config{PoolSizes()};
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  ContactSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};

  std::vector<Collider*> _colliders;    // enabled colliders, in the order they entered
  std::vector<Rigidbody*> _rigidbodies; // enabled rigid bodies, in the order they entered
  std::unordered_set<const Collider*> _reshaped;
  bool _dirty = false;                  // the bodies no longer match the components
  std::uint64_t _nextOrder = 1;
  bool _convexCastBoxes = false;        // rays meet boxes through Bullet's convex cast (comparisons)
  std::vector<std::unique_ptr<Body>> _bodies;  // in the order they were built; null where one died
  struct DrawnPose {
    Object* object;  // moved for drawing
    Vec3 position;   // its own local pose, put back after drawing
    Quat rotation;
  };
  std::vector<DrawnPose> _drawn;  // between BeforeDraw and AfterDraw
  std::vector<RayCollector::Hit> _rayHits;  // the last ray's, kept for its memory
  std::unordered_map<const Collider*, Body*> _bodyOfCollider;
  std::unordered_map<const Rigidbody*, Body*> _bodyOfRigidbody;
  std::unordered_map<const Rigidbody*, std::vector<Body*>> _attachedTo;  // bodies moving with it, oldest first
  std::vector<std::unique_ptr<Body>> _dying;  // let go of by their components, still in Bullet
  bool _gaps = false;                         // _colliders or _rigidbodies hold gaps (null)
  bool _gapsInBodies = false;                 // _bodies holds gaps (null) where bodies died
  TouchSet _touching;    // pairs in touch after the last step
  TouchSet _stepTouches; // pairs found during the current step
  std::vector<ContactEvent> _events;  // the last step's, kept for its memory
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _impl(std::make_unique<Impl>(*this, scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
  return scene.AddSystem<PhysicsWorld>(scene);
}

Vec3 PhysicsWorld::Gravity() const { return _impl->_gravity; }
void PhysicsWorld::SetGravity(const Vec3& gravity) { _impl->SetGravity(gravity); }
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  _impl->SetLayerCollision(layerA, layerB, collide);
}
bool PhysicsWorld::LayersCollide(int layerA, int layerB) const { return _impl->LayersCollide(layerA, layerB); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
  return _impl->RayNearest(origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  return _impl->RayAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<ColliderHit> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                  LayerMask mask, QueryTriggers triggers) {
  btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3(kMinExtent))));
  const float thinnest = std::min({std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)});
  if (thinnest < 2 * kBoxMargin) box.setMargin(std::max(thinnest, kMinExtent) * 0.5f);
  return _impl->Overlap(box, center, glm::normalize(rotation), mask, triggers);
}

std::vector<ColliderHit> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
  btSphereShape sphere(std::max(std::abs(radius), kMinExtent));
  return _impl->Overlap(sphere, center, Quat(1, 0, 0, 0), mask, triggers);
}

void PhysicsWorld::SetBoxRaysByConvexCast(bool on) { _impl->_convexCastBoxes = on; }

void PhysicsWorld::FixedStep(float fixedDelta) { _impl->FixedStep(fixedDelta); }
void PhysicsWorld::BeforeRemoval(Object& object) {
  _impl->AfterDraw();
  _impl->ForgetObject(object);
}
void PhysicsWorld::BeforeDraw(float stepFraction) { _impl->BeforeDraw(stepFraction); }
void PhysicsWorld::AfterDraw() { _impl->AfterDraw(); }

void PhysicsWorld::Add(Collider& collider) { _impl->Add(collider); }
void PhysicsWorld::Remove(Collider& collider) { _impl->Remove(collider); }
void PhysicsWorld::Reshape(Collider& collider) { _impl->Reshape(collider); }
void PhysicsWorld::Add(Rigidbody& rigidbody) { _impl->Add(rigidbody); }
void PhysicsWorld::Remove(Rigidbody& rigidbody) { _impl->Remove(rigidbody); }
void PhysicsWorld::Rebuild(Rigidbody& rigidbody) { _impl->Rebuild(rigidbody); }
int PhysicsWorld::BodyCount() const { return _impl->BodyCount(); }

}  // namespace engine
