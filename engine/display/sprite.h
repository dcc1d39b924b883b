#pragma once
/// Animated sprites: an image sheet played through named sequences.
///
/// Frames advance only in SpriteRegistry::update(nowMs), which the frame loop calls once a frame
/// with the engine clock; a sprite made with a registry is advanced by it until destroyed.

#include "engine/display/image.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Sprite;

/// One sequence: either an explicit 1-based frame list, or `count` frames from `start`.
struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  ///< when empty, start..start+count-1 is used
    int start = 1, count = 1;
    double timeMs = 0;  ///< one pass through all the frames; 0 gives 1000/30 ms a frame
    int loopCount = 0;  ///< passes before it ends; 0 loops for ever
};

struct SpriteEvent {
    enum class Phase { Began, Next, Loop, Ended };
    Phase phase = Phase::Began;
    Sprite* target = nullptr;
};
using SpriteListener = std::function<void(const SpriteEvent&)>;

/// Keeps the live sprites and advances them together. Owned by the engine; it must outlive no
/// sprite in particular (sprites unregister themselves, and a dying registry releases them).
class SpriteRegistry {
public:
    SpriteRegistry() = default;
    ~SpriteRegistry();
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    /// Advances every playing sprite to the clock `nowMs` (ms, never going back) and sends their
    /// events. Listeners may make, play or destroy sprites.
    void update(double nowMs);
    /// The clock of the last update: sprites started now count their frames from it.
    double nowMs() const { return m_nowMs; }
    int liveCount() const;

private:
    friend class Sprite;
    void add(Sprite* s) { m_sprites.push_back(s); }
    void remove(Sprite* s);

    std::vector<Sprite*> m_sprites;  // nullptr marks a slot freed during update
    double m_nowMs = 0;
    bool m_updating = false;
};

class Sprite : public Image {
public:
    /// `registry` may be nullptr for a sprite that only shows chosen frames.
    Sprite(SpriteRegistry* registry, ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    /// Starts or resumes the current sequence; one that has ended starts again from its first frame.
    void play();
    void pause();
    /// Shows the 1-based frame of the current sequence; playing goes on from there.
    void setFrame(int frame1);
    /// Switches to a sequence by name (unknown names are ignored), on its first frame, paused.
    void setSequence(const std::string& sequenceName);

    bool isPlaying() const { return m_playing; }
    /// 1-based frame within the current sequence.
    int frame() const { return m_frame; }
    const std::string& sequence() const;
    int numFrames() const;

    void addSpriteListener(SpriteListener listener) { m_listeners.push_back(std::move(listener)); }

protected:
    /// Stops and drops the sprite listeners, which may hold the sprite.
    void onRemoved() override;

private:
    friend class SpriteRegistry;
    void advance(double nowMs);
    double frameTimeMs() const;
    int sheetFrame(int frame1) const;
    void showFrame(int frame1);
    void emit(SpriteEvent::Phase phase);

    SpriteRegistry* m_registry;
    ImageSheetPtr m_sheet;
    std::vector<SpriteSequence> m_sequences;
    size_t m_current = 0;
    int m_frame = 1;
    bool m_playing = false, m_ended = false;
    double m_startMs = 0;  // clock at which frame 1 of the first pass would have shown
    int m_pass = 0;
    std::vector<SpriteListener> m_listeners;
};

}  // namespace engine
