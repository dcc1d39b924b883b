#pragma once
/// A test and benchmark tool, not a game feature: drives a race as a player would, only through
/// the pedal keys bound to the race's gas ("Right") and brake ("Left") buttons, queued on the
/// input like real key presses. It reads the car's attitude and never touches the physics.
/// Header-only so that both the tests and bench/race_bench use the same driver.

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "race/car.h"
#include "race/game.h"

namespace race::testing {

class Autopilot {
public:
    enum class Pedal { None, Gas, Brake };

    /// Nose-up angles (degrees above the body's level): past kEaseOffDeg while still tipping
    /// back the gas is let go; past kBrakeDeg the brake's reaction pulls the nose down.
    static constexpr double kEaseOffDeg = 40;
    static constexpr double kBrakeDeg = 65;
    /// A car held on the gas that gains less than kProgressPx in kStallFrames frames backs off on
    /// the brake (longer on each try) for a run-up, as a player would at a wall; well inside the
    /// race's 6 s rule for a gas pedal held without moving.
    static constexpr double kProgressPx = 10;
    static constexpr int kStallFrames = 45;
    static constexpr int kBackFrames = 25;

    explicit Autopilot(engine::Input& input) : m_input(input) {}

    /// Chooses the pedal for the next frame; call once before each frame. With no car or no
    /// running race the pedals are let go.
    void drive(const GameScene& race) {
        if (!race.car || !race.racing) {
            set(Pedal::None);
            m_stillFrames = 0;
            m_bestX = race.car ? race.car->body->x : 0;
            return;
        }
        const auto& car = *race.car->body;
        const auto* body = engine::physics::bodyOf(car);
        // Clockwise positive: a nose rising (backward flip) is a negative angle.
        const double noseUpDeg = -std::remainder(car.rotation, 360.0);
        const double tippingBackDegS = body ? -body->angularVelocity() : 0;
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
        if (noseUpDeg > kEaseOffDeg && tippingBackDegS > 0) set(Pedal::None);
        else set(Pedal::Gas);
    }

    /// Lets both pedals go (the release reaches the race in the next frame).
    void releaseAll() { set(Pedal::None); }

    Pedal pedal() const { return m_pedal; }

private:
    void set(Pedal p) {
        if (p == m_pedal) return;
        if (m_pedal == Pedal::Gas) m_input.injectKey("Right", false);
        if (m_pedal == Pedal::Brake) m_input.injectKey("Left", false);
        if (p == Pedal::Gas) m_input.injectKey("Right", true);
        if (p == Pedal::Brake) m_input.injectKey("Left", true);
        m_pedal = p;
    }

    engine::Input& m_input;
    Pedal m_pedal = Pedal::None;
    double m_bestX = 0;
    int m_stillFrames = 0, m_backFrames = 0, m_tries = 0;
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
        if (line == "victoria") outcome = "victoria";
        else if (line == "resucita") why.clear();
        else if (line == "Rompecoche" && why.empty()) why = "wreck";
        else if (line == "colision Sierra" && why == "wreck") why = "saw";
        else if (line == "Out of Fuel" && why.empty()) why = "fuel";
        else if (line.rfind("volcado", 0) == 0 && why.empty()) why = "overturned";
        else if (line.find("GAME OVER") != std::string::npos) outcome = "perdido";
    }
    bool ended() const { return !outcome.empty(); }
};

}  // namespace race::testing
