#pragma once
/// A test and benchmark tool: plays a race again and again, as a player retries a level, and
/// learns from where each try was lost. A race is deterministic (fixed step, seeded random), so a
/// try with the same cautions ends the same way; each new try adds one caution before the place
/// where the best try so far was lost: a slower approach, a wait for a moving obstacle or a
/// longer run-up.
/// The driver stays the autopilot, through the pedals only.

#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "tests/race/autopilot.h"

namespace race::testing {

class Retries {
public:
    /// A try that ends this far beyond the place where the best one was lost has got past it.
    static constexpr double kPassedPx = 150;

    /// The cautions for the next try, or nothing once a try has won or every caution at the
    /// place where the best try was lost has been tried.
    std::optional<std::vector<Caution>> next() const {
        if (!m_tried) return std::vector<Caution>{};
        if (m_bestWon || m_candidate >= std::size(kShapes)) return std::nullopt;
        auto cautions = m_best;
        cautions.push_back(candidate(m_site, m_candidate));
        return cautions;
    }

    /// How the try that `next` gave ended: won, or lost with the car at `lostX` when the fault
    /// began (where it crashed, overturned or ran dry).
    void report(bool won, double lostX) {
        if (!m_tried || won || lostX > m_site + kPassedPx) {
            if (m_tried) m_best.push_back(candidate(m_site, m_candidate));
            m_tried = true;
            m_bestWon = won;
            m_site = lostX;
            m_candidate = 0;
        } else {
            ++m_candidate;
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
    /// Cheapest first: easing off before the place (too fast into a landing or a pit), waits
    /// before it (a bollard, a torpedo, a lift or an eruption out of step), backing off for a
    /// longer run-up, then mixes.
    static constexpr double kNoCap = 1e9;
    static constexpr Shape kShapes[] = {
        {700, 150, 320, 0, 0},    {700, 150, 220, 0, 0},  {450, 0, kNoCap, 30, 0},  {450, 0, kNoCap, 0, 20},
        {450, 0, kNoCap, 60, 0},  {1500, 150, 320, 0, 0}, {450, 0, kNoCap, 0, 40},  {400, 200, 120, 0, 0},
        {450, 0, kNoCap, 90, 0},  {450, 150, 250, 45, 0}, {450, 0, kNoCap, 0, 60},  {450, 0, kNoCap, 120, 0},
        {450, 150, 150, 20, 0},
    };

    static Caution candidate(double site, std::size_t k) {
        const Shape& s = kShapes[k];
        return {site - s.fromPx, site + s.toPx, s.capPxS, s.waitFrames, s.backFrames};
    }

    std::vector<Caution> m_best;
    bool m_tried = false, m_bestWon = false;
    double m_site = 0;
    std::size_t m_candidate = 0;
};

}  // namespace race::testing
