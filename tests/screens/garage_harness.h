#pragma once
// The garage entered the way the level path enters it, with what its tests and its overlays'
// tests look at.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "screens/garage.h"
#include "startup/saved_record.h"
#include "tests/screens/screens_harness.h"

namespace screens::testing {

struct GarageHarness : ScreensHarness {
    /// The garage entered afresh after `setUp` changed the shared state, its first car in place.
    Garage& open(const std::function<void(startup::Globals&)>& setUp = {}) {
        startup::startUp(game);
        step(2);
        game.g.nivel = 1;  // as the world map leaves it for a world never played
        if (setUp) setUp(game.g);
        enter("garage");
        settle();
        return garage();
    }
    Garage& garage() { return *dynamic_cast<Garage*>(scenes().loadedScene("garage")); }
    /// Long enough for a slide out and in, and the bars' pops.
    void settle() { step(60); }

    nlohmann::json stored() { return ScreensHarness::stored(startup::kSettingsFile); }
    std::string text(const std::string& name) { return dynamic_cast<engine::Text*>(find(name))->text(); }
    /// The number of the car picture in the window, 0 when none shows.
    int carShown() {
        for (int c = 1; c <= 6; ++c)
            if (find("coche" + std::to_string(c))) return c;
        return 0;
    }
    int greenCells(int grupo) {
        int n = 0;
        for (int i = 1; i <= screens::kLevelCells; ++i) {
            auto* cell =
                dynamic_cast<engine::Rect*>(find("cell" + std::to_string(grupo) + "_" + std::to_string(i)));
            if (cell && cell->fillColor.g > 0.9) ++n;
        }
        return n;
    }
    bool lockShown() { return find("lockPanel")->alpha == 1; }
    /// Opens an overlay by tapping `control` and waits until it stands.
    bool openOverlay(const std::string& control, const std::string& overlay) {
        if (!tapOn(control)) return false;
        return runUntil([&] { return scenes().overlayName() == overlay && !scenes().isChanging(); }, 30);
    }
    /// Waits until the open overlay has closed.
    bool closed() {
        return runUntil([&] { return scenes().overlayName().empty() && !scenes().isChanging(); }, 30);
    }
    void tapBuy() {
        double x = 0, y = 0;
        centreOf(*find("lockPanel")->parent()->findByName("buy"), x, y);
        tap(x, y);
    }
};

}  // namespace screens::testing
