#pragma once
/// The physics world: Box2D 2.4 behind content px, degrees and display objects.
///
/// Units at this interface: positions and lengths in content px (30 px = 1 m), angles in degrees
/// (clockwise on screen, y down), linear velocity in px/s, angular velocity in deg/s. Density,
/// friction, bounce and damping are Box2D's own values; forces (N), torques (N m) and impulses
/// (N s) go to Box2D unchanged, their points converted from px. Gravity is (0, 9.8) m/s², down.
///
/// Space: a body reads and writes its display object's x, y and rotation as they are, in the
/// space of the object's parent group. All objects with bodies must therefore live in one space
/// (the race world group, with every group between it and them at the origin, unturned).
///
/// Frame: the frame loop calls step() once per frame and dispatchCollisions() right after it.
/// step() first brings bodies to objects the game (or a transition) moved or turned: a static
/// body by a jump, a kinematic one by the velocity that gets it there in one step (so what stands
/// on it is carried by friction; a jump farther than one step can go, 60 px or 81 degrees, is a
/// teleport), a dynamic one by a jump keeping its velocity. Then, unless paused, it steps 1/30 s
/// with 8 velocity and 3 position iterations and writes every dynamic body's place and angle
/// (not reduced to one turn) back into its object. Contacts that begin or end during the step
/// are queued and handed to the listeners by dispatchCollisions(), outside the step, so
/// listeners may make and remove bodies and joints freely. No game code runs inside the step.
/// Hidden objects' bodies collide and report like any other.
///
/// Lifetime: a body is the attachment of its display object and goes with it (removeSelf, its
/// group's removal, destruction), taking its joints along; neither it nor its partners get an
/// ended event for the contacts it had. The world may go before the objects: the bodies left
/// on them turn inert.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/physics/outline_trace.h"
#include "engine/physics/shape.h"

namespace engine::physics {

class PhysicsWorld;
struct CollisionEvent;

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyOptions {
    BodyType type = BodyType::Dynamic;
    std::string id;         ///< the text collision listeners read
    bool isBullet = false;  ///< continuous collision against other moving bodies
    bool isFixedRotation = false;
    bool isSleepingAllowed = true;
    bool isAwake = true;
    double linearDamping = 0, angularDamping = 0;
};

struct Velocity {
    double x = 0, y = 0;  ///< px/s
};

/// A physics body, owned by its display object (as its attachment). Reach it from the object
/// with bodyOf(); do not keep the pointer past the object's removal.
class Body : public Attachment {
public:
    ~Body() override;
    /// Nothing to do here: the destructor that follows removes the body and its joints.
    void detached(DisplayObject&) override {}

    const std::string& id() const { return m_id; }
    BodyType type() const { return m_type; }
    DisplayObject& object() const { return *m_object; }

    Velocity linearVelocity() const;
    void setLinearVelocity(double vxPxPerS, double vyPxPerS);
    double angularVelocity() const;  ///< deg/s, clockwise positive
    void setAngularVelocity(double degPerS);
    void setLinearDamping(double damping);
    void setAngularDamping(double damping);

    /// A force in N at a point in px (the body's space); wakes the body.
    void applyForce(double fx, double fy, double atXPx, double atYPx);
    /// An impulse in N s at a point in px; wakes the body.
    void applyLinearImpulse(double ix, double iy, double atXPx, double atYPx);
    /// A torque in N m, clockwise positive; wakes the body.
    void applyTorque(double torqueNm);

    bool isAwake() const;
    /// Puts the body to sleep, its velocities and forces cleared (false), or wakes it (true).
    /// A sleeping body wakes by itself when an awake body touches it or a joined body wakes.
    void setAwake(bool awake);
    double mass() const;  ///< kg

    /// Called with this body's object as `self` for each contact it begins or ends; replaces
    /// any listener set before.
    void setCollisionListener(std::function<void(CollisionEvent&)> listener) {
        m_listener = std::move(listener);
    }

private:
    friend class PhysicsWorld;
    Body(PhysicsWorld& world, b2Body& body, DisplayObject& object, BodyType type, std::string id,
         uint64_t serial);

    PhysicsWorld* m_world;
    b2Body* m_body;
    DisplayObject* m_object;
    BodyType m_type;
    std::string m_id;
    uint64_t m_serial;
    bool m_dying = false;
    bool m_writtenAsleep = false;  // written back since it last fell asleep
    // The object's x, y and rotation as the body last saw them; a difference means the game moved it.
    double m_syncedX, m_syncedY, m_syncedRotation;
    std::function<void(CollisionEvent&)> m_listener;
};

/// The body of a display object, or nullptr.
Body* bodyOf(const DisplayObject& object);

enum class CollisionPhase { Began, Ended };

/// One contact between two shapes (a body of several shapes, a traced outline say, has one
/// contact per touching shape). For a body's own listener `self` is its object; for the world's
/// listener `self` and `other` are the two objects in no particular order. The objects are
/// valid during the call only.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    DisplayObject* self = nullptr;
    DisplayObject* other = nullptr;
    std::string selfId, otherId;
    /// Where the contact is, px in the bodies' space: the mean of Box2D's contact points; when
    /// there are none (sensors, an ending contact), the position of the body that is not a sensor,
    /// or the midpoint of the two bodies.
    double x = 0, y = 0;
};

using CollisionListener = std::function<void(CollisionEvent&)>;

/// A joint between two bodies. Held by the world until removed or until one of its bodies goes;
/// then the handle stays valid to hold but the joint is gone (isValid() false).
class Joint {
public:
    enum class Kind { Pivot, Wheel, Distance };
    Kind kind() const { return m_kind; }
    bool isValid() const { return m_joint != nullptr; }
    /// Removes the joint; safe to call again or after its bodies went.
    void removeSelf();

private:
    friend class PhysicsWorld;
    Joint(PhysicsWorld& world, b2Joint& joint, Kind kind) : m_world(&world), m_joint(&joint), m_kind(kind) {}
    PhysicsWorld* m_world;
    b2Joint* m_joint;
    Kind m_kind;
};

/// A revolute joint. The joint angle is body b's rotation less body a's, less their difference
/// when the joint was made.
struct PivotJointOptions {
    bool isLimitEnabled = false;
    double lowerLimitDeg = 0, upperLimitDeg = 0;
};

/// A wheel joint: b slides along the axis (fixed in a) on a spring and turns freely. A limit
/// switched on without given limits holds nothing, and limits narrower than Box2D's slop are
/// refused, so the suspension is never locked.
struct WheelJointOptions {
    double axisX = 0, axisY = 1;  ///< in body a's frame at creation; only the direction counts
    double frequencyHz = 0;       ///< 0: no spring
    double dampingRatio = 0;
    bool isLimitEnabled = false;
    bool hasLimits = false;
    double lowerLimitPx = 0, upperLimitPx = 0;  ///< translation along the axis from the anchor
};

/// A distance joint: with a frequency above 0 a spring of that frequency and damping ratio
/// around the anchors' distance at creation, otherwise a rigid rod.
struct DistanceJointOptions {
    double frequencyHz = 0;
    double dampingRatio = 0;
};

class PhysicsWorld {
public:
    static constexpr double kStepSeconds = 1.0 / 30.0;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gives `object` a body made of `shapes` (its bounding rectangle when none are given), placed
    /// at the object's x, y and rotation. Refuses, returning nullptr with a console line, when the
    /// object has an attachment already or a shape cannot be made (a degenerate polygon, say);
    /// nothing is then changed.
    Body* addBody(DisplayObject& object, const BodyOptions& options, const std::vector<Shape>& shapes = {});

    /// Joints between two bodies of this world; anchors in px in the bodies' space. Each refuses
    /// (nullptr, console line) a joint of a body with itself or of a body whose world has gone.
    /// Joined bodies do not collide with each other.
    std::shared_ptr<Joint> newPivotJoint(Body& a, Body& b, double anchorXPx, double anchorYPx,
                                         const PivotJointOptions& options = {});
    std::shared_ptr<Joint> newWheelJoint(Body& a, Body& b, double anchorXPx, double anchorYPx,
                                         const WheelJointOptions& options);
    std::shared_ptr<Joint> newDistanceJoint(Body& a, Body& b, double anchorAXPx, double anchorAYPx,
                                            double anchorBXPx, double anchorBYPx,
                                            const DistanceJointOptions& options);

    /// The frame loop's calls, in this order, once per frame.
    void step();
    /// For benchmarks: the time the last step() spent inside Box2D's own step, in ms.
    double lastBox2dStepMs() const { return m_lastBox2dStepMs; }
    /// For benchmarks: one bare Box2D step of the same world, without following objects,
    /// writing bodies back or collecting events for dispatch.
    void stepBox2dOnly();
    void dispatchCollisions();

    /// Pause stops stepping (bodies keep their velocities); start resumes. The world starts running.
    void pause() { m_running = false; }
    void start() { m_running = true; }
    bool isRunning() const { return m_running; }

    /// Called for every contact after the bodies' own listeners; replaces any set before.
    void setCollisionListener(CollisionListener listener) { m_listener = std::move(listener); }

    /// Outlines traced from image files, cached per file for the world's lifetime.
    OutlineCache& outlines() { return m_outlines; }

    int bodyCount() const { return static_cast<int>(m_bodies.size()); }
    int jointCount() const { return static_cast<int>(m_joints.size()); }

private:
    friend class Body;
    friend class Joint;
    struct QueuedContact {
        CollisionPhase phase;
        Body* a;
        Body* b;
        uint64_t serialA, serialB;
        double x, y;
    };
    class ContactQueue : public b2ContactListener {
    public:
        explicit ContactQueue(PhysicsWorld& w) : m_world(w) {}
        void BeginContact(b2Contact* contact) override {
            m_world.queueContact(*contact, CollisionPhase::Began);
        }
        void EndContact(b2Contact* contact) override {
            m_world.queueContact(*contact, CollisionPhase::Ended);
        }

    private:
        PhysicsWorld& m_world;
    };
    class JointGoodbye : public b2DestructionListener {
    public:
        explicit JointGoodbye(PhysicsWorld& w) : m_world(w) {}
        void SayGoodbye(b2Joint* joint) override { m_world.forgetJoint(*joint); }
        void SayGoodbye(b2Fixture*) override {}

    private:
        PhysicsWorld& m_world;
    };

    void queueContact(b2Contact& contact, CollisionPhase phase);
    void followObjects();
    void writeBack();
    void destroyBody(Body& body);
    void destroyJoint(Joint& joint);
    void forgetJoint(b2Joint& joint);
    std::shared_ptr<Joint> keepJoint(b2Joint* joint, Joint::Kind kind);
    bool isLive(const Body* body, uint64_t serial) const;
    bool canJoin(const Body& a, const Body& b, const char* kind) const;
    void deliver(const QueuedContact& c);

    b2World m_world;
    double m_lastBox2dStepMs = 0;
    ContactQueue m_contactQueue{*this};
    JointGoodbye m_jointGoodbye{*this};
    bool m_running = true;
    uint64_t m_nextSerial = 1;
    std::unordered_map<uint64_t, Body*> m_bodies;
    std::vector<Body*> m_dynamicBodies;  // the ones writeBack() visits
    std::unordered_map<b2Joint*, std::shared_ptr<Joint>> m_joints;
    std::vector<QueuedContact> m_queue;
    CollisionListener m_listener;
    OutlineCache m_outlines;
};

}  // namespace engine::physics
