#pragma once
/// On/off switches: a rounded track, coloured while on, with a knob at the right while on and at
/// the left while off, drawn from shapes.
///
/// A touch that begins on the switch presses it: onPress runs first, while isOn() still gives the
/// state shown before the press, and then the switch flips (the knob slides over kSlideMs, advanced
/// by update()). onRelease runs when that touch ends inside the switch, after the flip.

#include "engine/display/display_object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Circle;
class Input;
class OnOffSwitch;
class Polygon;

struct SwitchEvent {
    TouchPhase phase = TouchPhase::Began;  ///< Began for onPress, Ended for onRelease
    OnOffSwitch* target = nullptr;
    bool isOn = false;  ///< the state at this moment (before the flip for onPress)
    double x = 0, y = 0;
    int touchId = 0;
};
using SwitchHandler = std::function<void(const SwitchEvent&)>;

struct SwitchOptions {
    std::string id;
    double x = 0, y = 0;
    bool initialSwitchState = false;
    SwitchHandler onPress, onRelease;
};

class OnOffSwitch : public Group {
public:
    /// Natural size in content px (scale the switch for a larger one).
    static constexpr double kWidth = 72, kHeight = 32;
    static constexpr double kSlideMs = 120;

    /// The input must outlive the switch.
    OnOffSwitch(Input& input, const SwitchOptions& options);

    /// Given by the options; the switch's name starts as the same text.
    std::string id;
    SwitchHandler onPress, onRelease;

    bool isOn() const { return m_on; }
    /// Sets the state without calling any handler; animated slides the knob over kSlideMs.
    void setState(bool on, bool animated = false);

    /// Advances the knob's slide to `nowMs` (the frame clock); the slide starts at the first call
    /// after the change.
    void update(double nowMs);

    double width() const override { return kWidth; }
    double height() const override { return kHeight; }
    void setWidth(double) override {}
    void setHeight(double) override {}

    /// Knob position from the left (0) to the right (1) end of its travel.
    double knobPosition() const { return m_knob01; }

private:
    bool onTouch(TouchEvent& e);
    void placeKnob(double at01);

    Input& m_input;
    std::shared_ptr<Polygon> m_offTrack, m_onTrack;
    std::shared_ptr<Circle> m_knob;
    bool m_on = false;
    int m_touchId = -1;
    double m_knob01 = 0;
    bool m_sliding = false;
    double m_slideFrom01 = 0;
    double m_slideStartMs = -1;
};

}  // namespace engine
