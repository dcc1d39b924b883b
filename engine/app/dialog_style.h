#pragma once
/// How the engine's own dialogs look: the native alert, the simulated ad's card and the
/// leaderboard panel. The engine knows no game, so the game hands its font, colours and pictures
/// over once at start-up (Platform::setDialogStyle). Pictures are file names relative to the
/// asset root; one left empty is drawn as a plain shape in the colours given.

#include <string>

#include "engine/display/color.h"
#include "engine/render/assets.h"

namespace engine {

struct DialogStyle {
    std::string font = kSystemFont;
    Color titleColor{1, 1, 1, 1};
    Color textColor{0.92, 0.92, 0.92, 1};
    Color labelColor{0.1, 0.08, 0.05, 1};  ///< button labels
    /// The black laid over the game behind an alert or the leaderboards; the ad card hides it whole.
    double dimAlpha = 0.6;
    Color panelColor{0.12, 0.14, 0.2, 1};    ///< a panel or card without its picture
    Color accentColor{0.95, 0.62, 0.15, 1};  ///< a button or badge without its picture, panel edges

    std::string alertPanel;             ///< behind an alert, which takes the picture's size
    std::string boardPanel;             ///< behind the leaderboards, which take the picture's size
    std::string adCard;                 ///< the ad card, stretched over the whole content area
    std::string button, buttonPressed;  ///< a button face its label is written on
    std::string closeButton;            ///< the ad card's close control (no label)
    std::string badge;                  ///< behind the ad card's countdown
};

}  // namespace engine
