/*
 * Draws a switch from two stacked tracks and a knob, and flips it when a touch begins. The logical
 * state m_on changes at once, while the knob follows: setState() only notes where the slide
 * starts, and update() must be called each frame to move it. Both paths end in placeKnob(), which
 * turns one number from 0 to 1 into the knob's position and the on-track's opacity.
 */
#include "engine/widgets/on_off_switch.h"

#include "engine/display/polygon.h"
#include "engine/display/shape.h"
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kKnobMargin = 3;
// 72 / 2 - 32 / 2 = 20, so the knob's centre runs from -20 to 20 and stays concentric with the
// track's round ends.
constexpr double kKnobTravel = OnOffSwitch::kWidth / 2 - OnOffSwitch::kHeight / 2;

// A stadium: two half circles joined by straight sides.
std::shared_ptr<Polygon> track(double w, double h) {
    // For 72 by 32, r is 16 and the end circles are centred at -20 and 20.
    const double r = h / 2, half = w / 2 - r;
    std::vector<double> xy;
    constexpr int kSteps = 16;
    // Both ends of the arc are included, giving 17 points from (20, -16) through (36, 0) to (20,
    // 16); the straight sides are simply the edges between the two arcs.
    for (int i = 0; i <= kSteps; ++i) {  // right end, top to bottom
        const double a = -kPi / 2 + kPi * i / kSteps;
        xy.insert(xy.end(), {half + r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i <= kSteps; ++i) {  // left end, bottom to top
        const double a = kPi / 2 + kPi * i / kSteps;
        xy.insert(xy.end(), {-half + r * std::cos(a), r * std::sin(a)});
    }
    return std::make_shared<Polygon>(xy);
}

// Starts and ends with zero speed: 0.25 gives about 0.16, 0.5 gives 0.5.
double smoothStep(double t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

OnOffSwitch::OnOffSwitch(Input& input, const SwitchOptions& options)
    : id(options.id), onPress(options.onPress), onRelease(options.onRelease), m_input(input) {
    name = options.id;
    anchorX = anchorY = 0.5;
    x = options.x;
    y = options.y;
    m_offTrack = track(kWidth, kHeight);
    m_offTrack->setFillColor(0.80, 0.80, 0.82);
    m_offTrack->setStrokeColor(0.55, 0.55, 0.58);
    m_offTrack->strokeWidth = 1.5;
    m_onTrack = track(kWidth, kHeight);
    m_onTrack->setFillColor(0.30, 0.78, 0.40);
    m_onTrack->setStrokeColor(0.20, 0.55, 0.28);
    m_onTrack->strokeWidth = 1.5;
    m_knob = std::make_shared<Circle>(kHeight / 2 - kKnobMargin);
    m_knob->setFillColor(1, 1, 1);
    m_knob->setStrokeColor(0.50, 0.50, 0.52);
    m_knob->strokeWidth = 1;
    insert(m_offTrack);
    insert(m_onTrack);
    insert(m_knob);
    // Needs the tracks and the knob in place, as placeKnob() writes to them.
    setState(options.initialSwitchState, false);
    addTouchListener([this](TouchEvent& e) { return onTouch(e); });
}

void OnOffSwitch::placeKnob(double at01) {
    m_knob01 = at01;
    m_knob->x = -kKnobTravel + 2 * kKnobTravel * at01;
    m_onTrack->alpha = at01;
    // While the on-track is fully transparent the off-track below it takes the touches.
}

void OnOffSwitch::setState(bool on, bool animated) {
    m_on = on;
    if (!animated) {
        m_sliding = false;
        placeKnob(on ? 1 : 0);
        return;
    }
    m_sliding = true;
    // The slide begins where the knob is now, so a flip in mid-slide turns back without a jump.
    m_slideFrom01 = m_knob01;
    // Negative means not yet started; update() puts its own time here.
    m_slideStartMs = -1;
}

void OnOffSwitch::update(double nowMs) {
    if (!m_sliding) return;
    if (m_slideStartMs < 0) m_slideStartMs = nowMs;
    // With a 120 ms slide from off to on, 30 ms gives t = 0.25 and moves the knob to about 0.16.
    const double t = std::clamp((nowMs - m_slideStartMs) / kSlideMs, 0.0, 1.0);
    const double target = m_on ? 1 : 0;
    placeKnob(m_slideFrom01 + (target - m_slideFrom01) * smoothStep(t));
    if (t >= 1) m_sliding = false;
}

bool OnOffSwitch::onTouch(TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        // The focus check lets a new touch take over when the old one lost its capture without an
        // end reaching the switch.
        if (m_touchId >= 0 && m_input.focus(m_touchId) == this) return true;  // held by another touch
        m_touchId = e.id;
        m_input.setFocus(this, e.id);
        if (onPress) {
            // A copy is called so that the handler may replace onPress.
            const SwitchHandler call = onPress;
            call({TouchPhase::Began, this, m_on, e.x, e.y, e.id});
        }
        // m_on is read after onPress, so a state set by that handler is the one that gets flipped.
        setState(!m_on, true);
        return true;
    }
    if (e.id != m_touchId) return true;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        // Cleared for a cancel too, and before the handler runs. The flip made at the press stays,
        // wherever the touch ends.
        m_touchId = -1;
        double lx = 0, ly = 0;
        contentToLocal(e.x, e.y, lx, ly);
        const bool inside = e.id >= Input::kKeyTouchIdBase || DisplayObject::containsLocal(lx, ly);
        if (e.phase == TouchPhase::Ended && inside && onRelease) {
            const SwitchHandler call = onRelease;
            call({TouchPhase::Ended, this, m_on, e.x, e.y, e.id});
        }
    }
    return true;
}

}  // namespace engine
