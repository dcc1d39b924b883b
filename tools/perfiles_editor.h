#pragma once
/// The level editor "perfiles_editor": level `nivel` of world `mundo` as a long drawing in a scroll
/// view, a draggable handle on every point but the last, and twenty buttons that pick a tool mode,
/// roughen or thin the profile, write the whole world's level text (SAVE) or leave for the world
/// map. Every change ends in a full redraw, `dibujaTerreno`. It plays no sound; every text is in
/// the system font. The level path opens it in place of the race when its `modoEditar` is
/// "EDITAR", removing it first, so every entry starts afresh.

#include <memory>
#include <string>

#include "engine/display/display_object.h"
#include "engine/display/shape.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "engine/widgets/scroll_view.h"
#include "levels/perfil.h"
#include "levels/world_module.h"

namespace startup {
class Game;
}

namespace tools {

/// The drawing sits this far into the scroll content, and the content reaches this far past its
/// end, so that the first and the last points can be scrolled clear of the button columns.
inline constexpr double kEditorMarginPx = 250;

class PerfilesEditor : public engine::Scene {
public:
    /// The module load: prints "hello intro" and loads the world module of `mundo`.
    explicit PerfilesEditor(startup::Game& game);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    /// The full redraw: ground, texture, obstacle previews, handles, pickup preview, and the
    /// scroll view rebuilt at the remembered horizontal position with the buttons in front.
    void dibujaTerreno();
    /// SAVE: the whole level text of the world, the edited level from the working profile and the
    /// other nineteen from the stored module, into the documents folder as "perfiles" + `mundo` +
    /// ".lua", replaced whole or not at all. Prints "Creating file..." and "file saved", or one
    /// line naming the file and the reason when it could not be written.
    void escribePERFIL();
    /// Writes the record of level n for p to the file that escribePERFIL holds open; sets the
    /// first x of p itself to 0.
    void escribedataN(levels::perfil& p, int n);

    /// The working profile: what the tools change and SAVE writes.
    levels::perfil& perfil() { return m_perfil; }
    const std::string& mode() const { return m_mode; }
    /// The point whose handle a touch began on last; 0 at start and after a deletion.
    int elejido() const { return m_elejido; }
    /// The horizontal content position the view was rebuilt at: where the last drag, with its
    /// throw, had left it; 0 at start.
    double rememberedScrollX() const { return m_scrollX; }
    engine::ScrollView& scrollView() const { return *m_scroll; }
    engine::Group& drawing() const { return *m_drawing; }

    /// Set by every redraw: x of point n - 1, the strip width, and the span of the strips.
    double LongCarrera = 0, deltaX = 32, distancia = 0;

private:
    /// A point's handle: its point, the point where it stood when drawn, and the touch on it.
    struct Handle {
        int index = 0;
        double startX = 0, startY = 0;
        bool held = false;
        double offsetX = 0, offsetY = 0;  ///< of the touch from the handle's centre
        double touchX = 0, touchY = 0;    ///< where the touch began
        std::weak_ptr<engine::Shape> circle;
    };

    void buildButtons();
    /// A button's mode, its console line (none when null) and the height its tool writes.
    void setMode(const std::string& mode, const char* line, double code = 0);
    void roughen();
    void thin();
    bool onHandleTouch(const std::shared_ptr<Handle>& handle, engine::TouchEvent& e);
    /// The mode acts on point i at the end of a handle's touch; false when nothing changed.
    bool act(int i, const engine::TouchEvent& end, const Handle& handle);

    // The drawing's steps (perfiles_editor_drawing.cpp).
    void drawGround(engine::Group& drawing, engine::Group& labels);
    void drawTexture(engine::Group& drawing);
    void drawObstaclePreviews(engine::Group& drawing);
    void drawHandles(engine::Group& drawing);
    void drawPickups(engine::Group& drawing);
    void rebuildScrollView();

    startup::Game& m_game;
    const levels::WorldModule& m_module;
    levels::perfil m_perfil;
    std::string m_mode = "moving";
    double m_code = 0;  ///< the height the mode's tool writes; 0 for moving and deleting
    int m_elejido = 0;
    double m_scrollX = 0;
    engine::storage::TextFile m_file;  ///< open while one SAVE runs
    std::shared_ptr<engine::Group> m_buttons;
    std::shared_ptr<engine::Group> m_drawing;
    std::shared_ptr<engine::ScrollView> m_scroll;
};

}  // namespace tools
