/*
 * Ties display objects to Box2D bodies, with px and degrees outside and metres and radians inside.
 * A Body is owned by its object's attachment slot; the world keeps plain pointers to it, and
 * whichever side goes first cuts the link. A step copies outside changes of the objects into
 * Box2D, runs the solver and writes dynamic bodies back, using the synced pose on the Body to tell
 * outside changes from its own writes. Contacts wait in a queue until dispatchCollisions hands
 * them to listeners, which step does not do itself.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/console.h"

namespace engine::physics {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kSlopPx = b2_linearSlop * kPxPerMetre;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Serves positions and velocities alike, since both scale by length: 60 px becomes 2 m, and 60
// px/s becomes 2 m/s.
b2Vec2 metres(double xPx, double yPx) {
    return {static_cast<float>(xPx / kPxPerMetre), static_cast<float>(yPx / kPxPerMetre)};
}

float radians(double deg) {
    return static_cast<float>(deg / kDegPerRad);
}

b2BodyType box2dType(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The angle in (-pi, pi] equivalent to a.
double wrapRadians(double a) {
    // Picks the shortest way round: 350 degrees comes out as -10 degrees, so a turn computed with
    // it never exceeds half a circle.
    return std::remainder(a, 2 * std::numbers::pi);
}

// A shape checked and converted, ready to become a fixture.
struct Fixture {
    // Selects which of the two shapes below is filled in; the other keeps its default state.
    bool isCircle = false;
    b2CircleShape circle;
    b2PolygonShape polygon;
    Material material;
};

// Returns an empty string on success, otherwise the reason, in which case nothing is appended to
// out.
std::string addPolygon(const std::vector<Point>& corners, const Material& m, std::vector<Fixture>& out) {
    std::vector<Point> cleaned;
    std::string why = checkConvexPolygon(corners, cleaned);
    if (!why.empty()) return why;
    // The fixed size is enough because checkConvexPolygon refuses polygons with more than
    // kMaxPolygonVertices corners.
    b2Vec2 v[kMaxPolygonVertices];
    for (size_t i = 0; i < cleaned.size(); ++i) v[i] = metres(cleaned[i].x, cleaned[i].y);
    Fixture f;
    f.polygon.Set(v, static_cast<int32>(cleaned.size()));
    f.material = m;
    out.push_back(f);
    return {};
}

// Turns the corners about the box's own centre, then shifts them by (cx, cy). With half sizes 10
// and 5, centre 0 and 90 degrees, the corner (-10, -5) lands on (5, -10).
std::vector<Point> boxCorners(double hw, double hh, double cx, double cy, double angleDeg) {
    const double c = std::cos(angleDeg / kDegPerRad), s = std::sin(angleDeg / kDegPerRad);
    std::vector<Point> corners;
    for (auto [u, v] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}) {
        corners.push_back({cx + u * c - v * s, cy + u * s + v * c});
    }
    return corners;
}

std::string addShape(const DisplayObject& object, const Shape& shape, std::vector<Fixture>& out) {
    const Material& m = shape.material;
    switch (shape.kind) {
        case Shape::Kind::Bounds: {
            // The rectangle as the object shows it now, in the unturned body frame.
            const double w = object.width(), h = object.height();
            // The object's rotation is left out because the body carries it. A width of 100 with
            // anchor 0.5 and scale 2 spans -100 to 100. A negative scale swaps the two sides and
            // so flips the winding, which checkConvexPolygon turns back.
            const double x0 = -object.anchorX * w * object.xScale,
                         x1 = (1 - object.anchorX) * w * object.xScale;
            const double y0 = -object.anchorY * h * object.yScale,
                         y1 = (1 - object.anchorY) * h * object.yScale;
            return addPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, m, out);
        }
        case Shape::Kind::Circle: {
            // Written as a negated comparison so that a NaN radius is refused as well.
            if (!(shape.radius >= kSlopPx) || !std::isfinite(shape.radius)) {
                return "circle radius " + std::to_string(shape.radius) + " px is too small";
            }
            Fixture f;
            f.isCircle = true;
            f.circle.m_radius = static_cast<float>(shape.radius / kPxPerMetre);
            f.circle.m_p = metres(shape.offsetX, shape.offsetY);
            f.material = m;
            out.push_back(f);
            return {};
        }
        case Shape::Kind::Box:
            return addPolygon(
                boxCorners(shape.halfWidth, shape.halfHeight, shape.offsetX, shape.offsetY, shape.angleDeg),
                m, out);
        case Shape::Kind::Polygon:
            return addPolygon(shape.corners, m, out);
        case Shape::Kind::Outline: {
            if (!shape.traced || shape.traced->pieces.empty()) return "the outline has no pieces";
            for (const auto& piece : shape.traced->pieces) {
                std::string why = addPolygon(piece, m, out);
                // Pieces added before the failing one stay in out; addBody then drops the whole
                // list, so no half-built body results.
                if (!why.empty()) return "outline piece: " + why;
            }
            return {};
        }
    }
    return "unknown shape";
}

// Box2D only looks at contacts with an awake body, so a body put onto a sleeping one would pass
// through it unnoticed: wake everything that overlaps the moved body.
void wakeBodiesAround(b2Body& moved) {
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) f->GetBody()->SetAwake(true);
            // Returning true keeps the query going; false would stop it at the first hit.
            return true;
        }
    } waker;
    waker.self = &moved;
    moved.SetAwake(true);
    for (b2Fixture* f = moved.GetFixtureList(); f; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            moved.GetWorld()->QueryAABB(&waker, f->GetAABB(i));
    }
}

}  // namespace

// ---- Body ----

Body::Body(PhysicsWorld& world, b2Body& body, DisplayObject& object, BodyType type, std::string id,
           uint64_t serial)
    : m_world(&world),
      m_body(&body),
      m_object(&object),
      m_type(type),
      m_id(std::move(id)),
      m_serial(serial),
      m_syncedX(object.x),
      m_syncedY(object.y),
      m_syncedRotation(object.rotation) {}

// The world pointer is null once the world has gone first, and then there is no Box2D body left to
// destroy.
Body::~Body() {
    if (m_world) m_world->destroyBody(*this);
}

// Gives nullptr both for an object without an attachment and for one whose attachment is of
// another kind.
Body* bodyOf(const DisplayObject& object) {
    return dynamic_cast<Body*>(object.attachment.get());
}

// Like the other accessors here, this tolerates a Body that has outlived its world: getters return
// zero or false and setters do nothing.
Velocity Body::linearVelocity() const {
    if (!m_body) return {};
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x * kPxPerMetre, v.y * kPxPerMetre};
}

void Body::setLinearVelocity(double vxPxPerS, double vyPxPerS) {
    if (m_body) m_body->SetLinearVelocity(metres(vxPxPerS, vyPxPerS));
}

double Body::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kDegPerRad : 0;
}

void Body::setAngularVelocity(double degPerS) {
    if (m_body) m_body->SetAngularVelocity(radians(degPerS));
}

void Body::setLinearDamping(double damping) {
    if (m_body) m_body->SetLinearDamping(static_cast<float>(damping));
}

void Body::setAngularDamping(double damping) {
    if (m_body) m_body->SetAngularDamping(static_cast<float>(damping));
}

// Only the point of application is converted from px to metres; the force goes to Box2D unscaled.
// The final true wakes a sleeping body, which would otherwise ignore the force.
void Body::applyForce(double fx, double fy, double atXPx, double atYPx) {
    if (m_body)
        m_body->ApplyForce(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), metres(atXPx, atYPx),
                           true);
}

void Body::applyLinearImpulse(double ix, double iy, double atXPx, double atYPx) {
    if (m_body) {
        m_body->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)),
                                   metres(atXPx, atYPx), true);
    }
}

void Body::applyTorque(double torqueNm) {
    if (m_body) m_body->ApplyTorque(static_cast<float>(torqueNm), true);
}

bool Body::isAwake() const {
    return m_body && m_body->IsAwake();
}

void Body::setAwake(bool awake) {
    if (m_body) m_body->SetAwake(awake);
}

double Body::mass() const {
    return m_body ? m_body->GetMass() : 0;
}

// ---- Joint ----

void Joint::removeSelf() {
    // The handle's pointer is cleared on destruction, so a second call, or one after the world is
    // gone, does nothing.
    if (m_joint) m_world->destroyJoint(*this);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : m_world(b2Vec2(0.0f, 9.8f)) {
    m_world.SetContactListener(&m_contactQueue);
    m_world.SetDestructionListener(&m_jointGoodbye);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies stay on their objects after the world; they must not reach back into it.
    for (auto& [serial, body] : m_bodies) {
        body->m_world = nullptr;
        body->m_body = nullptr;
    }
    // Callers may still hold joint handles after this, so they are emptied as the bodies are.
    for (auto& [b2joint, joint] : m_joints) joint->m_joint = nullptr;
    m_world.SetContactListener(nullptr);
    m_world.SetDestructionListener(nullptr);
}

Body* PhysicsWorld::addBody(DisplayObject& object, const BodyOptions& options,
                            const std::vector<Shape>& shapes) {
    auto refuse = [&](const std::string& why) -> Body* {
        console::print("physics: body \"" + options.id + "\" refused: " + why);
        return nullptr;
    };
    // The attachment slot owns the Body, so an occupied one cannot take another without destroying
    // what it holds.
    if (object.attachment) return refuse("its display object already has an attachment");
    // All shapes are checked before anything is created in Box2D, so a refusal leaves the world
    // and the object unchanged.
    std::vector<Fixture> fixtures;
    const std::vector<Shape> given = shapes.empty() ? std::vector<Shape>{Shape::bounds()} : shapes;
    for (const Shape& shape : given) {
        std::string why = addShape(object, shape, fixtures);
        if (!why.empty()) return refuse(why);
    }

    b2BodyDef def;
    def.type = box2dType(options.type);
    def.position = metres(object.x, object.y);
    def.angle = radians(object.rotation);
    def.linearDamping = static_cast<float>(options.linearDamping);
    def.angularDamping = static_cast<float>(options.angularDamping);
    def.bullet = options.isBullet;
    def.fixedRotation = options.isFixedRotation;
    def.allowSleep = options.isSleepingAllowed;
    def.awake = options.isAwake;
    b2Body* b2body = m_world.CreateBody(&def);
    // CreateFixture clones the shape, so the local list may go out of scope afterwards.
    for (Fixture& f : fixtures) {
        b2FixtureDef fd;
        fd.shape = f.isCircle ? static_cast<const b2Shape*>(&f.circle) : &f.polygon;
        fd.density = static_cast<float>(f.material.density);
        fd.friction = static_cast<float>(f.material.friction);
        fd.restitution = static_cast<float>(f.material.bounce);
        fd.isSensor = f.material.isSensor;
        b2body->CreateFixture(&fd);
    }
    // Serials are not reused, which lets isLive tell a new body from a destroyed one that had the
    // same address.
    const uint64_t serial = m_nextSerial++;
    auto* body = new Body(*this, *b2body, object, options.type, options.id, serial);
    // queueContact finds its way from a Box2D body back to the Body through this pointer.
    b2body->GetUserData().pointer = reinterpret_cast<uintptr_t>(body);
    m_bodies.emplace(serial, body);
    if (options.type == BodyType::Dynamic) m_dynamicBodies.push_back(body);
    // Ownership passes to the object here; m_bodies and m_dynamicBodies hold plain pointers that
    // destroyBody removes again.
    object.attachment.reset(body);
    return body;
}

void PhysicsWorld::destroyBody(Body& body) {
    // Must be set before DestroyBody, which ends the body's contacts on the spot; queueContact
    // checks the flag and skips them.
    body.m_dying = true;  // its contacts end without events
    m_world.DestroyBody(body.m_body);
    body.m_body = nullptr;
    body.m_world = nullptr;
    m_bodies.erase(body.m_serial);
    if (body.m_type == BodyType::Dynamic) std::erase(m_dynamicBodies, &body);
}

std::shared_ptr<Joint> PhysicsWorld::keepJoint(b2Joint* joint, Joint::Kind kind) {
    auto handle = std::shared_ptr<Joint>(new Joint(*this, *joint, kind));
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(handle.get());
    // The map shares ownership of the handle, so a caller may discard the returned pointer and the
    // joint stays in force.
    m_joints.emplace(joint, handle);
    return handle;
}

void PhysicsWorld::destroyJoint(Joint& joint) {
    b2Joint* j = joint.m_joint;
    joint.m_joint = nullptr;
    m_world.DestroyJoint(j);
    // Erased last because the map may hold the final reference to the handle, and joint is invalid
    // once that goes. The local j is needed since the handle's own pointer is already cleared.
    m_joints.erase(j);
}

// Drops the bookkeeping without calling DestroyJoint, for a joint that Box2D itself is disposing
// of. A joint that is not in the map is ignored.
void PhysicsWorld::forgetJoint(b2Joint& joint) {
    auto it = m_joints.find(&joint);
    if (it == m_joints.end()) return;
    it->second->m_joint = nullptr;
    m_joints.erase(it);
}

bool PhysicsWorld::canJoin(const Body& a, const Body& b, const char* kind) const {
    // The world check also guarantees live Box2D bodies, because m_world and m_body are cleared
    // together.
    if (&a != &b && a.m_world == this && b.m_world == this) return true;
    console::print(std::string("physics: ") + kind +
                   " joint refused: it needs two different bodies of this world");
    return false;
}

std::shared_ptr<Joint> PhysicsWorld::newPivotJoint(Body& a, Body& b, double anchorXPx, double anchorYPx,
                                                   const PivotJointOptions& options) {
    if (!canJoin(a, b, "pivot")) return nullptr;
    if (options.isLimitEnabled && options.lowerLimitDeg > options.upperLimitDeg) {
        console::print("physics: pivot joint refused: lower limit above upper limit");
        return nullptr;
    }
    b2RevoluteJointDef def;
    // Initialize takes the bodies' present relative angle as zero, so the limits below count from
    // the pose at creation.
    def.Initialize(a.m_body, b.m_body, metres(anchorXPx, anchorYPx));
    def.enableLimit = options.isLimitEnabled;
    def.lowerAngle = radians(options.lowerLimitDeg);
    def.upperAngle = radians(options.upperLimitDeg);
    return keepJoint(m_world.CreateJoint(&def), Joint::Kind::Pivot);
}

std::shared_ptr<Joint> PhysicsWorld::newWheelJoint(Body& a, Body& b, double anchorXPx, double anchorYPx,
                                                   const WheelJointOptions& options) {
    const double axisLength = std::hypot(options.axisX, options.axisY);
    if (!canJoin(a, b, "wheel")) return nullptr;
    // The negated test catches a NaN length along with a zero one, and so keeps the division below
    // valid.
    if (!(axisLength > 0) || !std::isfinite(axisLength)) {
        console::print("physics: wheel joint refused: its axis has no direction");
        return nullptr;
    }
    const b2Vec2 localAxis(static_cast<float>(options.axisX / axisLength),
                           static_cast<float>(options.axisY / axisLength));
    b2WheelJointDef def;
    // The axis is given in the frame of body a, while Initialize expects world coordinates. With a
    // turned by 90 degrees, the axis (0, 1) becomes (-1, 0).
    def.Initialize(a.m_body, b.m_body, metres(anchorXPx, anchorYPx), a.m_body->GetWorldVector(localAxis));
    // The conversion from frequency and damping ratio depends on the masses the two bodies have
    // now; changing a mass later does not retune the spring.
    b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(options.frequencyHz),
                      static_cast<float>(options.dampingRatio), a.m_body, b.m_body);
    // A limit needs room between its ends: lower = upper (Box2D's default) would lock the wheel.
    if (options.isLimitEnabled && options.hasLimits) {
        // Limits that are too close, or reversed, cost only the limits: the joint is still made,
        // free along its axis. With a slop of 0.15 px the ends must be at least 0.3 px apart.
        if (options.upperLimitPx - options.lowerLimitPx >= 2 * kSlopPx) {
            def.enableLimit = true;
            def.lowerTranslation = static_cast<float>(options.lowerLimitPx / kPxPerMetre);
            def.upperTranslation = static_cast<float>(options.upperLimitPx / kPxPerMetre);
        } else {
            console::print("physics: wheel joint limits refused: they leave the suspension no room");
        }
    }
    return keepJoint(m_world.CreateJoint(&def), Joint::Kind::Wheel);
}

std::shared_ptr<Joint> PhysicsWorld::newDistanceJoint(Body& a, Body& b, double anchorAXPx, double anchorAYPx,
                                                      double anchorBXPx, double anchorBYPx,
                                                      const DistanceJointOptions& options) {
    if (!canJoin(a, b, "distance")) return nullptr;
    b2DistanceJointDef def;
    def.Initialize(a.m_body, b.m_body, metres(anchorAXPx, anchorAYPx), metres(anchorBXPx, anchorBYPx));
    // A frequency of zero or less skips this block and leaves a rigid rod as long as the anchors
    // are apart now.
    if (options.frequencyHz > 0) {
        // Initialize pins both length bounds to the rest length, which makes a rod of any spring.
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(options.frequencyHz),
                          static_cast<float>(options.dampingRatio), a.m_body, b.m_body);
    }
    return keepJoint(m_world.CreateJoint(&def), Joint::Kind::Distance);
}

// Contacts are recorded instead of delivered because Box2D is locked while it steps, and a
// listener must be free to create or destroy bodies.
void PhysicsWorld::queueContact(b2Contact& contact, CollisionPhase phase) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    auto* a = reinterpret_cast<Body*>(fa->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<Body*>(fb->GetBody()->GetUserData().pointer);
    if (!a || !b || a->m_dying || b->m_dying) return;
    b2Vec2 point(0, 0);
    const int count = contact.GetManifold()->pointCount;
    if (count > 0) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        // Averages the contact points: (1, 2) and (3, 2) m give (2, 2) m, queued as (60, 60) px.
        for (int i = 0; i < count; ++i) point += wm.points[i];
        point *= 1.0f / static_cast<float>(count);
    } else if (fa->IsSensor() != fb->IsSensor()) {
        // Sensor contacts carry no points, so the position of the body that met the sensor stands
        // in.
        point = (fa->IsSensor() ? fb : fa)->GetBody()->GetPosition();
    } else {
        point = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
    }
    m_queue.push_back({phase, a, b, a->m_serial, b->m_serial, point.x * kPxPerMetre, point.y * kPxPerMetre});
}

bool PhysicsWorld::isLive(const Body* body, uint64_t serial) const {
    // Looks up by serial and compares addresses without dereferencing body, which may already have
    // been deleted.
    auto it = m_bodies.find(serial);
    return it != m_bodies.end() && it->second == body;
}

void PhysicsWorld::deliver(const QueuedContact& c) {
    // Evaluated again before each listener, since the one before may have destroyed either body.
    // Body a hears first, then b with self and other swapped, then the world's listener from a's
    // side.
    auto live = [&] { return isLive(c.a, c.serialA) && isLive(c.b, c.serialB); };
    auto event = [&](Body& self, Body& other) {
        CollisionEvent e;
        e.phase = c.phase;
        e.self = self.m_object;
        e.other = other.m_object;
        e.selfId = self.m_id;
        e.otherId = other.m_id;
        e.x = c.x;
        e.y = c.y;
        return e;
    };
    // Listeners are copied before the call: a listener may remove its own body.
    if (live() && c.a->m_listener) {
        CollisionEvent e = event(*c.a, *c.b);
        auto listener = c.a->m_listener;
        listener(e);
    }
    if (live() && c.b->m_listener) {
        CollisionEvent e = event(*c.b, *c.a);
        auto listener = c.b->m_listener;
        listener(e);
    }
    if (live() && m_listener) {
        CollisionEvent e = event(*c.a, *c.b);
        auto listener = m_listener;
        listener(e);
    }
}

void PhysicsWorld::dispatchCollisions() {
    std::vector<QueuedContact> queue;
    // Swapping first means contacts queued by a listener wait for the next dispatch and cannot
    // disturb the loop.
    queue.swap(m_queue);
    for (const QueuedContact& c : queue) deliver(c);
}

void PhysicsWorld::followObjects() {
    for (auto& [serial, body] : m_bodies) {
        const DisplayObject& o = *body->m_object;
        // Exact comparison works because writeBack stores the very values it gave the object; a
        // difference therefore means something else moved it.
        const bool moved =
            o.x != body->m_syncedX || o.y != body->m_syncedY || o.rotation != body->m_syncedRotation;
        body->m_syncedX = o.x;
        body->m_syncedY = o.y;
        body->m_syncedRotation = o.rotation;
        b2Body& b = *body->m_body;
        const b2Vec2 target = metres(o.x, o.y);
        const double targetAngle = o.rotation / kDegPerRad;
        // Static and dynamic bodies, and all bodies while paused, are placed directly, and only
        // when the object has moved, so an untouched body keeps its state.
        if (body->m_type != BodyType::Kinematic || !m_running) {
            if (moved) {
                b.SetTransform(target, static_cast<float>(targetAngle));
                wakeBodiesAround(b);
            }
            // A paused kinematic body loses its velocity, so none is left over from the last
            // running step.
            if (body->m_type == BodyType::Kinematic) {
                b.SetLinearVelocity(b2Vec2(0, 0));
                b.SetAngularVelocity(0);
            }
            continue;
        }
        // Kinematic: the velocity that reaches the object in one step, so what stands on the body
        // is carried by friction. A jump beyond what one step can cover is a teleport.
        const b2Vec2 delta = target - b.GetPosition();
        const double turn = wrapRadians(targetAngle - b.GetAngle());
        // Box2D cuts motion per step at these maxima; the 0.95 keeps a margin below them. With a
        // maximum of 2 m, a move of more than 57 px counts as a jump.
        if (delta.Length() > 0.95f * b2_maxTranslation || std::abs(turn) > 0.95 * b2_maxRotation) {
            b.SetTransform(target, static_cast<float>(targetAngle));
            b.SetLinearVelocity(b2Vec2(0, 0));
            b.SetAngularVelocity(0);
            wakeBodiesAround(b);
            continue;
        }
        // Whole turns between the body's and the object's angle (a spinning object set back to
        // 0, say) are relabelled, not travelled.
        const double startAngle = targetAngle - turn;
        // The difference is either close to zero or at least one whole turn, about 6.28, so 1.0
        // separates the cases. A body at 350 degrees with its object set to 0 has a turn of 10: it
        // is relabelled -10, then travels 10.
        if (std::abs(startAngle - b.GetAngle()) > 1.0)
            b.SetTransform(b.GetPosition(), static_cast<float>(startAngle));
        const float perSecond = static_cast<float>(1.0 / kStepSeconds);
        // Distance over one step's time: at 1/60 s per step, 3 px is 0.1 m and needs 6 m/s.
        b.SetLinearVelocity(perSecond * delta);
        b.SetAngularVelocity(static_cast<float>(turn) * perSecond);
    }
}

void PhysicsWorld::writeBack() {
    for (Body* body : m_dynamicBodies) {
        // A sleeping body stays where it was last written, once written after falling asleep
        // (the step that put it to sleep may have moved it).
        if (!body->m_body->IsAwake()) {
            if (body->m_writtenAsleep) continue;
            body->m_writtenAsleep = true;
        } else {
            body->m_writtenAsleep = false;
        }
        DisplayObject& o = *body->m_object;
        const b2Vec2 p = body->m_body->GetPosition();
        o.x = p.x * kPxPerMetre;
        o.y = p.y * kPxPerMetre;
        o.rotation = body->m_body->GetAngle() * kDegPerRad;
        // Recording the written pose keeps the next followObjects from taking it for an outside
        // move, which would teleport and wake the body at every step.
        body->m_syncedX = o.x;
        body->m_syncedY = o.y;
        body->m_syncedRotation = o.rotation;
    }
}

void PhysicsWorld::step() {
    // Runs even while paused, so objects moved during a pause have their bodies in place when the
    // simulation resumes.
    followObjects();
    m_lastBox2dStepMs = 0;
    if (!m_running) return;
    const auto start = std::chrono::steady_clock::now();
    m_world.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
    m_lastBox2dStepMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Must follow the solver directly: an object changed between the two would be overwritten, and
    // its change lost.
    writeBack();
}

void PhysicsWorld::stepBox2dOnly() {
    // Objects are neither read nor written here; dynamic ones catch up at the next running step,
    // through writeBack.
    m_world.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
}

}  // namespace engine::physics
