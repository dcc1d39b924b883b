/*
 * Makes a profile for each level and stores them as level records in a single file, all within one
 * run that starts once the scene has fully appeared. Each pass puts the level number and the new
 * profile into the shared globals, draws the profile, then writes the record from those same
 * globals, so generating must come before writing. Afterwards the globals still hold the last
 * level and its profile.
 */
#include "tools/perfiles_generador.h"

#include <memory>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/display/line.h"
#include "engine/storage/storage.h"
#include "levels/level_text_writer.h"
#include "levels/profile_curves.h"

namespace tools {

using engine::console::print;

void PerfilesGenerador::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did) run();
}

void PerfilesGenerador::hide(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Will) m_game.engine.transitions().cancelAll();
}

void PerfilesGenerador::run() {
    startup::Globals& g = m_game.g;
    print("intro");
    const auto path = m_game.platform.storage().documentsPath(kFileName);
    print("Creating file...");
    // Written whole or not at all: an earlier file stays as it was when this one fails.
    engine::storage::TextFile file;
    file.open(path);
    for (int i = 1; i <= levels::kLevelsPerWorld; ++i) {
        g.nivel = i;
        generaperfil(i);
        file.write(levels::formatLevelRecord(g.perfil, g.nivel));
    }
    // Results of open and write are not looked at on the way; close alone decides which message is
    // printed.
    if (file.close())
        print("file saved");
    else
        print("cannot write " + path.string() + ": " + file.lastError());
}

void PerfilesGenerador::generaperfil(int n) {
    m_game.g.perfil = levels::generateProfile(
        n, [] { return engine::random::random(20); }, print);
    draw(n);
}

void PerfilesGenerador::draw(int n) {
    const levels::perfil& p = m_game.g.perfil;
    auto gp = std::make_shared<engine::Group>();
    gp->name = "perfil " + std::to_string(n);
    // The colour runs with the level from nearly pure blue to yellow: level 10 gives red 0.125,
    // green 0.25, blue 0.75, and level 20 gives 1, 1, 0.
    const double r = n * n * n / 8000.0;
    const double green = n * n / 400.0;
    for (std::size_t i = 0; i + 1 < p.x.size(); ++i) {
        auto line = std::make_shared<engine::Line>(p.x[i], p.y[i], p.x[i + 1], p.y[i + 1]);
        line->strokeWidth = 4;
        line->setStrokeColor(r, green, 1 - green);
        gp->insert(line);
    }
    view().insert(gp);
    gp->x = 12;
    gp->y = 550 - n * m_game.g.ALTO / 22;
    const double width = gp->width();
    print("gp.width= " + levels::formatConsoleNumber(width));
    print("gp.height= " + levels::formatConsoleNumber(gp->height()));
    gp->xScale = 1100 / width;
    gp->yScale = 0.2;
}

}  // namespace tools
