/*
 * Runs an on-screen editor for one level's ground profile: buttons choose a tool, and releasing a
 * point's handle applies it. create takes a working copy of the level, which act, roughen and thin
 * change before the terrain is redrawn. During a drag onHandleTouch moves just the circle and
 * leaves the profile to act on release. The stamping tools overwrite heights with an obstacle
 * code, so the y list carries both. No edit reaches the disk until SAVE, which writes the whole
 * world with the working copy in the edited level's place.
 */
#include "tools/perfiles_editor.h"

#include <array>
#include <functional>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/storage/storage.h"
#include "engine/widgets/button.h"
#include "levels/level_text_writer.h"
#include "levels/obstacle_scan.h"
#include "levels/spline.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace tools {

using engine::console::print;
using levels::formatConsoleNumber;
using startup::at1;

namespace {

constexpr double kMinGapPx = 42;  // the thinning's minimum x gap
constexpr double kButtonSlotPx = 64;
constexpr double kColumnInsetPx = 130;  // a button's centre from its screen edge

// The module load's two steps, in their order.
const levels::WorldModule& greetAndLoad(startup::Game& game) {
    print("hello intro");
    return game.levels.load(game.g.mundo);
}

}  // namespace

PerfilesEditor::PerfilesEditor(startup::Game& game) : m_game(game), m_module(greetAndLoad(game)) {}

void PerfilesEditor::create(const engine::SceneEvent&) {
    buildButtons();
    m_perfil = m_module.datosperfil(m_game.g.nivel);
    dibujaTerreno();
}

void PerfilesEditor::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did) print("intro");
}

void PerfilesEditor::hide(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Will) m_game.engine.transitions().cancelAll();
}

// A null line prints nothing. The code matters just to the stamping tools, since act handles
// moving and deleting before it looks at it.
void PerfilesEditor::setMode(const std::string& mode, const char* line, double code) {
    m_mode = mode;
    m_code = code;
    if (line) print(line);
}

void PerfilesEditor::buildButtons() {
    const startup::Globals& g = m_game.g;
    struct Spec {
        std::string label;
        std::function<void()> release;
    };
    // The inner lambda copies the mode and line pointers, which stay valid after buildButtons
    // returns because the callers pass string literals.
    auto tool = [this](const char* mode, double code, const char* line) {
        return [this, mode, code, line] { setMode(mode, line, code); };
    };
    const std::vector<Spec> specs = {
        {"SAVE " + std::to_string(g.mundo) + "_" + std::to_string(g.nivel),
         [this] {
             // Leaves any stamping or deleting tool, so the next handle released after a save
             // moves its point.
             setMode("moving", "save");
             escribePERFIL();
         }},
        {"DELETE ",
         [this] {
             // Pressing the button deletes nothing yet; it reports the last touched point, and the
             // next handle released is the one removed.
             setMode("deleting", nullptr);
             print("elejido = " + formatConsoleNumber(m_elejido));
         }},
        {"MOVE", tool("moving", 0, "moving = ")},
        {"PUENTE -> 700", tool("puente", 700, "moving = ")},
        {"BALANC -> 600", tool("balancin", 600, "moving = ")},
        {"BASEH -> 610", tool("baseH", 610, "moving = ")},
        {"PUSH -> 630", tool("pushing", 630, "pushing ")},
        {"TRONCO -> (350)", tool("TRONCO", 350, nullptr)},
        {"ERUPCION -> (590)", tool("ERUPCION", 590, nullptr)},
        {"CASTILLO -> (440)", tool("CASTILLO", 440, nullptr)},
        {"RANDOM",
         [this] {
             setMode("moving", "moving = ");
             roughen();
             dibujaTerreno();
         }},
        {"PINCHOS-> (550)", tool("pinchos", 550, nullptr)},
        {"BOLARDO-> (400)", tool("bolardo", 400, nullptr)},
        {"LEVADIZO-> (620)", tool("levadizo", 620, nullptr)},
        {"SIERRA-> (500)", tool("sierra", 500, nullptr)},
        {"PISCINA-> (560)", tool("PISCINA", 560, nullptr)},
        {"TORPEDO-> (450)", tool("TORPEDO", 450, nullptr)},
        {"ROCAS-> (540)", tool("ROCAS", 540, nullptr)},
        {"FILTRA",
         [this] {
             thin();
             dibujaTerreno();
         }},
        {"EXIT",
         [this] {
             m_game.engine.scenes().gotoScene(startup::scene::kMenu, {engine::SceneEffect::Fade, 400, {}});
         }},
    };

    m_buttons = std::make_shared<engine::Group>();
    m_buttons->name = "editorButtons";
    for (std::size_t k = 0; k < specs.size(); ++k) {
        // Ten down the left, then ten down the right: eight tools, FILTRA and EXIT at the bottom.
        const bool left = k < 10;
        const double row = static_cast<double>(left ? k : k - 10);
        engine::ButtonOptions o;
        o.defaultFile = "button1.png";
        o.overFile = "button1p.png";
        o.label = specs[k].label;
        o.fontSize = 20;
        o.labelColorDefault = {1, 1, 1, 1};
        o.labelColorOver = {1, 1, 1, 0.6};
        // The right column mirrors the left: both centres lie the same inset inside their edge,
        // with g.LEFT shifting the two edges in opposite directions.
        o.x = left ? g.LEFT + kColumnInsetPx : g.ANCHO - g.LEFT - kColumnInsetPx;
        // Centres the button in its slot: k = 12 is row 2 on the right, so y = 32 + 64 * 2 = 160.
        o.y = kButtonSlotPx / 2 + kButtonSlotPx * row;
        o.id = specs[k].label;
        // Copies the action into the handler, because specs is destroyed when buildButtons
        // returns.
        o.onRelease = [release = specs[k].release](const engine::ButtonEvent&) { release(); };
        m_buttons->insert(m_game.widgets.newButton(o));
    }
    view().insert(m_buttons);
}

// Shifts every second point from 10 up to n - 15, leaving both ends of the course as they are:
// with 30 points it changes 10, 12 and 14, with fewer than 25 none. Repeated presses add up.
void PerfilesEditor::roughen() {
    auto& y = m_perfil.y;
    const int n = static_cast<int>(m_perfil.x.size());
    for (int i = 10; i <= n - 15; i += 2) at1(y, i) += engine::random::random(-20, 20);
}

// Replaces the whole profile, so point numbers may change; the caller must redraw before a
// handle's index is used again.
void PerfilesEditor::thin() {
    levels::puntos pts = levels::Topoints(m_perfil.x, m_perfil.y);
    levels::revisapuntos(pts, kMinGapPx, [](const std::string& line) { print(line); });
    m_perfil = levels::ToCoords(pts);
}

bool PerfilesEditor::onHandleTouch(const std::shared_ptr<Handle>& handle, engine::TouchEvent& e) {
    // Holding the circle here keeps it alive to the end of the call, even if act redraws the
    // terrain.
    auto circle = handle->circle.lock();
    if (!circle) return true;
    auto& input = m_game.platform.input();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            m_elejido = handle->index;
            circle->toFront();
            input.setFocus(circle.get(), e.id);
            circle->setFillColor(0, 1, 1, 0.8);
            handle->held = true;
            // Keeps the circle from jumping to the finger: grabbed at x 106 with its centre at
            // 100, the offset is 6, and a move to 150 puts the centre at 144.
            handle->offsetX = e.x - circle->x;
            handle->offsetY = e.y - circle->y;
            handle->touchX = e.x;
            handle->touchY = e.y;
            break;
        case engine::TouchPhase::Moved:
            if (!handle->held) break;
            circle->x = e.x - handle->offsetX;
            circle->y = e.y - handle->offsetY;
            break;
        case engine::TouchPhase::Ended:
        // A cancelled touch ends like a lifted one, so it applies the current tool too.
        case engine::TouchPhase::Cancelled:
            if (!handle->held) break;
            handle->held = false;
            if (!act(handle->index, e, *handle)) {
                // Nothing was redrawn: the handle goes back on its point.
                circle->x = handle->startX;
                circle->y = handle->startY;
                circle->setFillColor(1, 0, 0, 0.5);
            }
            input.setFocus(nullptr, e.id);
            break;
    }
    return true;
}

// Applies the current tool to point i, counted from 1. Returns true once the terrain has been
// redrawn; false tells onHandleTouch to put the handle back.
bool PerfilesEditor::act(int i, const engine::TouchEvent& end, const Handle& handle) {
    auto& x = m_perfil.x;
    auto& y = m_perfil.y;
    const int n = static_cast<int>(x.size());
    if (i < 1 || i > n) return false;
    if (m_mode == "moving") {
        // Adds the finger's travel to the handle's starting place: start 200, touched at 210 and
        // released at 250 gives 240.
        at1(x, i) = handle.startX + (end.x - handle.touchX);
        at1(y, i) = handle.startY + (end.y - handle.touchY);
        dibujaTerreno();
        print("x= " + formatConsoleNumber(at1(x, i)) + "\ty= " + formatConsoleNumber(at1(y, i)));
        return true;
    }
    if (m_mode == "deleting") {
        print("elejido = " + formatConsoleNumber(i));
        // The first point cannot be deleted.
        if (i <= 1) return false;
        x.erase(x.begin() + (i - 1));
        y.erase(y.begin() + (i - 1));
        dibujaTerreno();
        // Later points have moved down by one, so the old selection no longer names the same
        // point.
        m_elejido = 0;
        return true;
    }
    const double code = m_code;
    if (code == 0) return false;
    const bool drawbridge = m_mode == "levadizo";
    const auto kind = levels::obstacleKindForCode(code);
    // The run ends at i + 1 and starts one point earlier for three-point kinds: on point 8 these
    // fill 7 to 9, the others 8 and 9.
    const int runFirst = kind && levels::obstacleRunLength(*kind) == 3 ? i - 1 : i;
    // What the tool reads or writes: its run, and for the drawbridge a point either side of it.
    const int first = drawbridge ? i - 1 : runFirst;
    const int last = drawbridge ? i + 2 : i + 1;
    // Tested before any write, so a refused stamp leaves the profile untouched. With 40 points, a
    // drawbridge on 39 needs 38 to 41 and is refused.
    if (first < 1 || last > n) {
        print(m_mode + " on point " + formatConsoleNumber(i) + " refused: it needs points " +
              formatConsoleNumber(first) + " to " + formatConsoleNumber(last) + " of 1 to " +
              formatConsoleNumber(n));
        return false;
    }
    // Just y changes; the points keep their x, and their former heights are lost.
    for (int k = runFirst; k <= i + 1; ++k) at1(y, k) = code;
    // Both leaves start at one height.
    if (drawbridge) at1(y, i + 2) = at1(y, i - 1);
    dibujaTerreno();
    return true;
}

// The order is fixed: head, one record per level from 1 up, tail. The result of close decides
// which message is printed.
void PerfilesEditor::escribePERFIL() {
    const auto path = m_game.platform.storage().documentsPath(levels::worldModuleFileName(m_game.g.mundo));
    print("Creating file...");
    // Written whole or not at all: an earlier file stays as it was when this one fails.
    m_file.open(path);
    m_file.write(levels::levelTextHead());
    for (int n = 1; n <= levels::kLevelsPerWorld; ++n) {
        // A named copy is needed because escribedataN takes a non-const reference, which a
        // temporary cannot bind to.
        levels::perfil stored = m_module.datosperfil(n);
        escribedataN(n == m_game.g.nivel ? m_perfil : stored, n);
    }
    m_file.write(levels::levelTextTail());
    if (m_file.close())
        print("file saved");
    else
        print("cannot write " + path.string() + ": " + m_file.lastError());
}

void PerfilesEditor::escribedataN(levels::perfil& p, int n) {
    m_file.write(levels::writeLevelRecord(p, n));
}

}  // namespace tools
