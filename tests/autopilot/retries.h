#pragma once
/// A test and benchmark tool: plays a race again and again, as a player retries a level, and
/// learns from where each try was lost. A race is deterministic (fixed step, seeded random), so a
/// try with the same cautions ends the same way. Each new try adds one caution before the place
/// where the try it builds on was lost (a longer run-up, a slower approach, a wait for a moving
/// obstacle), the cautions most likely to help a loss of that kind first. A caution that gets
/// the car past the place is kept and the next place is learnt on top of it; when none helps at a
/// place close behind the one before, the caution kept there is taken back and its next tried.
/// The driver stays the autopilot, through the pedals only.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/autopilot/autopilot.h"

namespace race::testing {

class Retries {
public:
    /// A try that ends this far beyond the place it learnt from has got past it.
    static constexpr double kPassedPx = 150;
    /// A place this close behind the one before may have been lost by the caution kept there.
    static constexpr double kBacktrackPx = 2500;

    /// The cautions for the next try, or nothing once a try has won or nothing is left to try.
    std::optional<std::vector<Caution>> next() const {
        if (!m_tried) return std::vector<Caution>{};
        if (m_bestWon || m_places.empty()) return std::nullopt;
        const Place& p = m_places.back();
        auto cautions = p.kept;
        cautions.push_back(candidate(p, p.next));
        return cautions;
    }

    /// How the try that `next` gave ended: won, or lost (`why` as RaceWatch reads it) with the car
    /// at `lostX`, where the fault began (where it crashed or overturned; for fuel, where it dwelt).
    void report(bool won, double lostX, const std::string& why = "") {
        const bool first = !m_tried;
        const std::vector<Caution> tried = first ? std::vector<Caution>{} : *next();
        m_tried = true;
        if (first || won || lostX > m_bestX) {
            m_best = tried;
            m_bestX = lostX;
            m_bestWon = won;
        }
        if (won) return;
        if (first || lostX > m_places.back().x + kPassedPx) {
            m_places.push_back({lostX, why, tried, 0});
            return;
        }
        // No help here: the next caution at this place, or back to the place before.
        while (!m_places.empty() && ++m_places.back().next >= shapes(m_places.back().why).size()) {
            const double x = m_places.back().x;
            m_places.pop_back();
            if (!m_places.empty() && x - m_places.back().x > kBacktrackPx) m_places.clear();
        }
    }

    bool won() const { return m_bestWon; }
    /// The cautions of the try that got furthest.
    const std::vector<Caution>& best() const { return m_best; }

private:
    struct Shape {
        double fromPx, toPx;  ///< before and beyond the place
        double capPxS;
        int waitFrames, backFrames;
    };
    static constexpr double kNoCap = 1e9;
    /// A deadly touch at a saw or spikes: the car fell short of the jump, or came in too fast
    /// over the ground before it. Longer run-ups first.
    static constexpr Shape kJumpShapes[] = {
        {450, 0, kNoCap, 0, 20}, {450, 0, kNoCap, 0, 40}, {450, 0, kNoCap, 0, 60},
        {700, 150, 320, 0, 0},   {450, 0, kNoCap, 0, 90}, {450, 0, kNoCap, 30, 0},
        {1500, 150, 320, 0, 0},  {450, 0, kNoCap, 60, 0}, {700, 150, 220, 0, 0},
    };
    /// Any other loss: easing off before the place (too fast into a landing or a pit), waits
    /// before it (a bollard, a torpedo, a lift or an eruption out of step), backing off for a
    /// longer run-up, then mixes.
    static constexpr Shape kShapes[] = {
        {700, 150, 320, 0, 0},   {700, 150, 220, 0, 0},  {450, 0, kNoCap, 30, 0}, {450, 0, kNoCap, 0, 20},
        {450, 0, kNoCap, 60, 0}, {1500, 150, 320, 0, 0}, {450, 0, kNoCap, 0, 40}, {400, 200, 120, 0, 0},
        {450, 0, kNoCap, 90, 0}, {450, 150, 250, 45, 0}, {450, 0, kNoCap, 0, 60}, {450, 0, kNoCap, 120, 0},
        {450, 150, 150, 20, 0},
    };

    struct Place {
        double x;
        std::string why;
        std::vector<Caution> kept;  ///< what the try lost here had learnt
        std::size_t next;           ///< the caution tried here now
    };

    static std::span<const Shape> shapes(const std::string& why) {
        if (why == "saw") return kJumpShapes;
        return kShapes;
    }

    static Caution candidate(const Place& p, std::size_t k) {
        const Shape& s = shapes(p.why)[k];
        return {p.x - s.fromPx, p.x + s.toPx, s.capPxS, s.waitFrames, s.backFrames};
    }

    std::vector<Place> m_places;  ///< the places learnt so far, the last one being learnt now
    std::vector<Caution> m_best;
    double m_bestX = 0;
    bool m_tried = false, m_bestWon = false;
};

}  // namespace race::testing
