#pragma once
/// Image buttons: a default picture, a pressed picture shown while a touch holds the button and
/// stays inside it, an optional text label, and press and release handlers.
///
/// A press captures its touch (Input focus), so the button alone sees the rest of it. A release
/// counts only when the touch ends inside the button; moving out while held shows the default
/// picture again, moving back in the pressed one. A key bound to the button (Input::bindKey)
/// presses it on key down and releases it on key up, wherever the key's touch point lies.
/// Hidden or fully transparent buttons take no touches (the input layer skips them).
///
/// Inside a ScrollView, a touch that moves more than kScrollHandOverPx along an axis the view
/// scrolls is handed to the view: the press is cancelled (default picture, no release).

#include "engine/display/color.h"
#include "engine/display/display_object.h"
#include "engine/render/assets.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Button;
class Image;
class Input;
class Text;

/// What a button handler is told. Positions in content px.
struct ButtonEvent {
    /// Began for a press, Ended for a release inside, Moved while held; Cancelled (onEvent only)
    /// for a touch that ended outside or was handed to a scroll view.
    TouchPhase phase = TouchPhase::Began;
    Button* target = nullptr;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    int touchId = 0;
};
/// A button always takes the touches that reach it, so handlers return nothing.
using ButtonHandler = std::function<void(const ButtonEvent&)>;

struct ButtonOptions {
    std::string defaultFile;  ///< picture file relative to the asset root
    std::string overFile;     ///< pressed picture; empty: the default picture also when pressed
    std::string label;        ///< empty: no label
    std::string font = kSystemFont;
    double fontSize = 14;                 ///< content px
    Color labelColorDefault{0, 0, 0, 1};  ///< label colour at rest
    Color labelColorOver{0, 0, 0, 0.5};   ///< label colour while pressed
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;  ///< of the default picture's rectangle
    std::string id;
    ButtonHandler onPress;    ///< a touch began on the button
    ButtonHandler onRelease;  ///< the pressing touch ended inside it
    ButtonHandler onEvent;    ///< every phase, see ButtonEvent
};

class Button : public Group {
public:
    /// A movement beyond this (content px) hands a touch to an enclosing scroll view.
    static constexpr double kScrollHandOverPx = 10;

    /// The input and the assets must outlive the button.
    Button(Input& input, Assets& assets, const ButtonOptions& options);

    /// Given by the options; the button's name starts as the same text.
    std::string id;
    ButtonHandler onPress, onRelease, onEvent;

    /// Whether the pressed picture shows (a touch holds the button and lies inside it).
    bool isPressed() const { return m_pressedShown; }

    /// The anchor is kept in anchorX/anchorY but takes effect only through this call (or the
    /// options): it places the pictures and the label so that the anchor point is the origin.
    void setAnchor(double ax, double ay);

    /// The default picture's natural size; the button's area for presses and releases.
    double width() const override;
    double height() const override;
    /// Ignored: a button keeps its pictures' size (scale it instead).
    void setWidth(double) override {}
    void setHeight(double) override {}

    Image& defaultImage() const { return *m_default; }
    Image& overImage() const { return *m_over; }
    /// nullptr when the button has no label.
    Text* label() const { return m_label.get(); }

private:
    bool onTouch(TouchEvent& e);
    bool containsContentPoint(double cx, double cy) const;
    void showPressed(bool pressed);
    void endPress();
    void emit(const ButtonHandler& handler, const TouchEvent& e, TouchPhase phase);

    Input& m_input;
    std::shared_ptr<Image> m_default, m_over;
    std::shared_ptr<Text> m_label;
    Color m_labelDefault, m_labelOver;
    int m_touchId = -1;  ///< the touch that holds the button, -1 when none
    bool m_pressedShown = false;
};

}  // namespace engine
