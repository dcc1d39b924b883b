#pragma once
/// A test and benchmark tool, not a game feature: drives a race as a player would, only through
/// the pedal keys bound to the race's gas ("Right") and brake ("Left") buttons, queued on the
/// input like real key presses. It reads the car's attitude and never touches the physics.
/// The library autopilot (headers only), so that the race tests and bench/race_bench use the same
/// driver.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "race/car.h"
#include "race/level_builder.h"
#include "race/race_scene.h"

namespace race::testing {

/// What an earlier try of the same race taught, as a player learns a level: from `fromX` the car
/// first backs off `backFrames` on the brake (for a longer run-up), then waits `waitFrames`, held
/// where it stands (to let a moving obstacle come round), then keeps under `capPxS` until `toX`.
struct Caution {
    double fromX = 0, toX = 0;
    double capPxS = 1e9;
    int waitFrames = 0;
    int backFrames = 0;

    bool operator==(const Caution&) const = default;
};

class Autopilot {
public:
    enum class Pedal { None, Gas, Brake };

    /// Nose-up angles (degrees above level): with the front wheel up and the car still tipping
    /// back, past kEaseOffDeg the gas is let go; past kBrakeDeg the brake's reaction pulls the
    /// nose down.
    static constexpr double kEaseOffDeg = 40;
    static constexpr double kBrakeDeg = 65;
    /// In the air the pedals turn the body (gas nose up, brake nose down): the car is leant to
    /// the slope where its flight will come down, judged on where its spin will have taken it
    /// kAirLeadS from now, within kAirToleranceDeg. The aim stays between kAirNoseUpDeg and
    /// kAirNoseDownDeg (a car landing on its rear wheels rides it out; on its nose it flips),
    /// kAirBiasDeg on the nose-up side.
    static constexpr double kAirLeadS = 0.25;
    static constexpr double kAirToleranceDeg = 8;
    static constexpr double kAirNoseUpDeg = -30;
    static constexpr double kAirNoseDownDeg = 25;
    static constexpr double kAirBiasDeg = -5;
    /// The brake stops the front wheel, and a stopped wheel touching down at speed grips and
    /// pitches the car over its nose: in the air the brake is used only while the landing is more
    /// than kBrakeBeforeLandingS away.
    static constexpr double kBrakeBeforeLandingS = 0.4;
    /// A car held on the gas that gains less than kProgressPx in kStallFrames frames backs off on
    /// the brake (longer on each try) for a run-up, as a player would at a wall; well inside the
    /// race's 6 s rule for a gas pedal held without moving.
    static constexpr double kProgressPx = 10;
    static constexpr int kStallFrames = 45;
    static constexpr int kBackFrames = 25;

    /// Above a caution's cap by this much the car brakes instead of coasting.
    static constexpr double kCapBrakePxS = 40;
    static constexpr double kStretchPx = 200;
    /// While waiting, a car moving faster than this either way is pedalled back.
    static constexpr double kHoldPxS = 15;

    static constexpr double kGravityPxS2 = 9.8 * 30;  ///< 9.8 m/s² at 30 px a metre
    static constexpr double kFrameS = 1.0 / 30;

    explicit Autopilot(engine::Input& input, std::vector<Caution> cautions = {})
        : m_input(input), m_cautions(std::move(cautions)), m_waited(m_cautions.size(), false) {}

    /// Chooses the pedal for the next frame; call once before each frame. With no car or no
    /// running race the pedals are let go.
    void drive(const GameScene& race) {
        if (!race.rig.car || !race.running.racing()) {
            set(Pedal::None);
            m_stillFrames = 0;
            m_bestX = race.rig.car ? race.rig.car->body->x : 0;
            return;
        }
        const auto& car = *race.rig.car->body;
        const auto* body = engine::physics::bodyOf(car);
        noteTime(car.x, race.running.fuel);
        // Clockwise positive: a nose rising (backward flip) is a negative angle.
        const double tiltDeg = std::remainder(car.rotation, 360.0);
        const double spinDegS = body ? body->angularVelocity() : 0;
        // Both wheels high over the ground line count as flying only while falling freely: a car
        // resting on a plank or a platform stands as high.
        const double vy = body ? body->linearVelocity().y : 0;
        const bool falling = vy - m_lastVy > 0.7 * kGravityPxS2 * kFrameS;
        m_lastVy = vy;
        if (body && race.running.rearInAir && race.running.frontInAir && falling) {
            set(inTheAir(race, *body, tiltDeg + spinDegS * kAirLeadS));
            return;
        }
        const double noseUpDeg = -tiltDeg;
        if (noseUpDeg > kBrakeDeg) {
            set(Pedal::Brake);
            return;
        }
        if (m_backFrames > 0) {
            --m_backFrames;
            set(Pedal::Brake);
            if (m_backFrames == 0) m_bestX = car.x;
            return;
        }
        if (car.x > m_bestX + kProgressPx) {
            m_bestX = car.x;
            m_stillFrames = 0;
        } else if (++m_stillFrames > kStallFrames) {
            m_stillFrames = 0;
            m_backFrames = kBackFrames * (1 + m_tries++ % 4);
            set(Pedal::Brake);
            return;
        }
        if (race.running.frontInAir && noseUpDeg > kEaseOffDeg && spinDegS < 0)
            set(Pedal::None);
        else
            set(cautious(car.x, body ? body->linearVelocity().x : 0));
    }

    /// Where the car has spent the most racing frames since it last took fuel (a stretch of
    /// kStretchPx): where a race lost by fuel lost its time.
    double slowestX() const {
        std::size_t most = 0;
        for (std::size_t i = 1; i < m_framesIn.size(); ++i)
            if (m_framesIn[i] > m_framesIn[most]) most = i;
        return (static_cast<double>(most) + 0.5) * kStretchPx;
    }

    /// Lets both pedals go (the release reaches the race in the next frame).
    void releaseAll() { set(Pedal::None); }

    Pedal pedal() const { return m_pedal; }

private:
    /// The gas, unless a caution holds the car here: a wait not yet served, or a speed cap
    /// (coasting above it, braking well above it).
    Pedal cautious(double x, double vx) {
        double cap = 1e9;
        for (std::size_t i = 0; i < m_cautions.size(); ++i) {
            const Caution& c = m_cautions[i];
            if (x < c.fromX || x >= c.toX) continue;
            if (!m_waited[i]) {
                m_waited[i] = true;
                m_waitLeft = c.waitFrames;
                m_cautionBackLeft = c.backFrames;
            }
            cap = std::min(cap, c.capPxS);
        }
        if (m_cautionBackLeft > 0) {
            --m_cautionBackLeft;
            m_stillFrames = 0;
            return Pedal::Brake;
        }
        if (m_waitLeft > 0) {
            // The brake pedal drives backwards once the car stands: the car is held between them.
            --m_waitLeft;
            m_stillFrames = 0;
            return vx > kHoldPxS ? Pedal::Brake : vx < -kHoldPxS ? Pedal::Gas : Pedal::None;
        }
        if (vx > cap + kCapBrakePxS) return Pedal::Brake;
        return vx > cap ? Pedal::None : Pedal::Gas;
    }

    void noteTime(double x, double fuel) {
        if (fuel > m_lastFuel) m_framesIn.clear();  // a fuel cell taken
        m_lastFuel = fuel;
        const auto stretch = static_cast<std::size_t>(std::max(0.0, x) / kStretchPx);
        if (stretch >= m_framesIn.size()) m_framesIn.resize(stretch + 1, 0);
        ++m_framesIn[stretch];
    }

    struct Flight {
        double timeS, landingX;
    };

    static Pedal inTheAir(const GameScene& race, const engine::physics::Body& body, double tiltDeg) {
        const auto& lower =
            race.rig.car->ruedat->y > race.rig.car->ruedad->y ? *race.rig.car->ruedat : *race.rig.car->ruedad;
        const Flight rest = flight(race, body, lower);
        const double aimDeg =
            std::clamp(slopeDeg(race, rest.landingX) + kAirBiasDeg, kAirNoseUpDeg, kAirNoseDownDeg);
        const double errorDeg = std::remainder(tiltDeg - aimDeg, 360.0);
        if (errorDeg > kAirToleranceDeg) return Pedal::Gas;
        if (errorDeg < -kAirToleranceDeg && rest.timeS > kBrakeBeforeLandingS) return Pedal::Brake;
        return Pedal::None;
    }

    /// A free flight of `wheel` at the body's velocity until it meets the ground, looked at frame
    /// by frame over two seconds.
    static Flight flight(const GameScene& race, const engine::physics::Body& body,
                         const engine::DisplayObject& wheel) {
        constexpr double kMaxS = 2, kContactPx = 3;
        const auto v = body.linearVelocity();
        const double bottom = wheel.y + race.rig.wheelRadius;
        for (double t = kFrameS; t < kMaxS; t += kFrameS) {
            const double px = wheel.x + v.x * t;
            if (bottom + v.y * t + kGravityPxS2 * t * t / 2 >= groundHeight(race.level, px) - kContactPx)
                return {t, px};
        }
        return {kMaxS, wheel.x + v.x * kMaxS};
    }

    /// The rotation a car standing on the ground at x would have (y grows downward).
    static double slopeDeg(const GameScene& race, double x) {
        return std::atan2(groundHeight(race.level, x + 30) - groundHeight(race.level, x - 30), 60) * 180 /
               std::numbers::pi;
    }

    void set(Pedal p) {
        if (p == m_pedal) return;
        if (m_pedal == Pedal::Gas) m_input.injectKey("Right", false);
        if (m_pedal == Pedal::Brake) m_input.injectKey("Left", false);
        if (p == Pedal::Gas) m_input.injectKey("Right", true);
        if (p == Pedal::Brake) m_input.injectKey("Left", true);
        m_pedal = p;
    }

    engine::Input& m_input;
    std::vector<Caution> m_cautions;
    std::vector<bool> m_waited;
    std::vector<int> m_framesIn;  ///< racing frames per stretch since the last fuel cell
    double m_lastFuel = 0;
    Pedal m_pedal = Pedal::None;
    double m_bestX = 0, m_lastVy = 0;
    int m_stillFrames = 0, m_backFrames = 0, m_tries = 0, m_waitLeft = 0, m_cautionBackLeft = 0;
};

}  // namespace race::testing

namespace race::testing {

/// Reads how a race ends from its console lines, fed in the order printed.
struct RaceWatch {
    std::string outcome;  ///< empty while the race goes on, then "victoria" or "perdido"
    /// for "perdido": "fuel", "overturned" (stuck counts as overturned), "saw" (a deadly touch of
    /// spikes or a saw) or "wreck" (a broken car or an eruption)
    std::string why;

    void see(const std::string& line) {
        if (!outcome.empty()) return;
        if (line == "victoria")
            outcome = "victoria";
        else if (line == "resucita")
            why.clear();
        else if (line == "Rompecoche" && why.empty())
            why = "wreck";
        else if (line == "colision Sierra" && why == "wreck")
            why = "saw";
        else if (line == "Out of Fuel" && why.empty())
            why = "fuel";
        else if (line.rfind("volcado", 0) == 0 && why.empty())
            why = "overturned";
        else if (line.find("GAME OVER") != std::string::npos)
            outcome = "perdido";
    }
    bool ended() const { return !outcome.empty(); }
};

}  // namespace race::testing
