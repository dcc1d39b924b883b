/*
 * Plays sprites by the clock, not by counting updates: a sprite keeps the time at which its first
 * frame would have begun, and advance() works out pass and frame from the time since. The registry
 * holds raw pointers, so sprites add and remove themselves. The new frame is in place before
 * listeners hear of it. play() and setFrame() recompute the start time, so a pause or a jump does
 * not count as played time.
 */
#include "engine/display/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpriteRegistry::~SpriteRegistry() {
    for (Sprite* s : m_sprites) {
        if (s) s->m_registry = nullptr;
    }
}

void SpriteRegistry::remove(Sprite* s) {
    auto it = std::find(m_sprites.begin(), m_sprites.end(), s);
    if (it == m_sprites.end()) return;
    // During an update the slot is only cleared, as erasing would shift later sprites under the
    // running index; update() drops the cleared slots at its end.
    if (m_updating) {
        *it = nullptr;
    } else {
        m_sprites.erase(it);
    }
}

int SpriteRegistry::liveCount() const {
    return static_cast<int>(
        std::count_if(m_sprites.begin(), m_sprites.end(), [](Sprite* s) { return s != nullptr; }));
}

void SpriteRegistry::update(double nowMs) {
    m_nowMs = std::max(m_nowMs, nowMs);
    m_updating = true;
    // Sprites made by listeners join the end and are advanced from the next update.
    const size_t n = m_sprites.size();
    for (size_t i = 0; i < n; ++i) {
        Sprite* s = m_sprites[i];
        if (!s || !s->m_playing) continue;
        // A listener may destroy the sprite: keep it alive through its own advance.
        std::shared_ptr<DisplayObject> keep = s->weak_from_this().lock();
        s->advance(m_nowMs);
    }
    m_updating = false;
    m_sprites.erase(std::remove(m_sprites.begin(), m_sprites.end(), nullptr), m_sprites.end());
}

Sprite::Sprite(SpriteRegistry* registry, ImageSheetPtr sheet, std::vector<SpriteSequence> sequences)
    : Image(sheet, 1), m_registry(registry), m_sheet(std::move(sheet)), m_sequences(std::move(sequences)) {
    // An empty list becomes one sequence over the whole sheet, so m_sequences[m_current] is valid
    // from here on.
    if (m_sequences.empty()) {
        m_sequences.push_back({"", {}, 1, m_sheet ? std::max(m_sheet->frameCount(), 1) : 1, 0, 0});
    }
    showFrame(1);
    if (m_registry) m_registry->add(this);
}

Sprite::~Sprite() {
    if (m_registry) m_registry->remove(this);
}

const std::string& Sprite::sequence() const {
    return m_sequences[m_current].name;
}

int Sprite::numFrames() const {
    const SpriteSequence& s = m_sequences[m_current];
    return s.frames.empty() ? std::max(s.count, 1) : static_cast<int>(s.frames.size());
}

double Sprite::frameTimeMs() const {
    const SpriteSequence& s = m_sequences[m_current];
    return s.timeMs > 0 ? s.timeMs / numFrames() : 1000.0 / 30.0;
}

int Sprite::sheetFrame(int frame1) const {
    const SpriteSequence& s = m_sequences[m_current];
    // With start 5, frame 3 is sheet frame 7; with the list {2, 4, 6}, frame 2 is sheet frame 4.
    return s.frames.empty() ? s.start + frame1 - 1 : s.frames[static_cast<size_t>(frame1 - 1)];
}

void Sprite::showFrame(int frame1) {
    m_frame = std::clamp(frame1, 1, numFrames());
    if (m_sheet && m_sheet->frameCount() > 0) setSource(m_sheet->frame(sheetFrame(m_frame)));
}

void Sprite::emit(SpriteEvent::Phase phase) {
    SpriteEvent e{phase, this};
    auto listeners = m_listeners;  // a listener may add another
    for (auto& l : listeners) l(e);
}

void Sprite::play() {
    if (m_playing) return;
    const double now = m_registry ? m_registry->nowMs() : 0;
    if (m_ended) {
        m_ended = false;
        m_pass = 0;
        showFrame(1);
    }
    // Backdates the start by the frames already shown: on frame 3 of the second pass, with 4
    // frames of 100 ms, it lies (4 + 2) * 100 = 600 ms before now.
    m_startMs = now - ((m_pass * numFrames()) + (m_frame - 1)) * frameTimeMs();
    m_playing = true;
    emit(SpriteEvent::Phase::Began);
}

void Sprite::pause() {
    m_playing = false;
}

void Sprite::onRemoved() {
    Image::onRemoved();
    m_playing = false;
    m_listeners.clear();
}

void Sprite::setFrame(int frame1) {
    showFrame(frame1);
    // After an end m_pass still names the last pass, so play() goes on from this frame within it
    // instead of starting over.
    m_ended = false;
    const double now = m_registry ? m_registry->nowMs() : 0;
    m_startMs = now - ((m_pass * numFrames()) + (m_frame - 1)) * frameTimeMs();
}

void Sprite::setSequence(const std::string& sequenceName) {
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        if (m_sequences[i].name != sequenceName) continue;
        m_current = i;
        m_playing = false;
        m_ended = false;
        m_pass = 0;
        showFrame(1);
        return;
    }
}

void Sprite::advance(double nowMs) {
    const int n = numFrames();
    // The small term keeps rounding from losing a frame that is just due. With 4 frames of 100 ms,
    // 950 ms give step 9: pass 2, frame 2. A late update jumps over frames without an event for
    // each.
    const auto steps = static_cast<long long>(std::floor((nowMs - m_startMs) / frameTimeMs() + 1e-9));
    const SpriteSequence& s = m_sequences[m_current];
    const long long pass = steps / n;
    if (s.loopCount > 0 && pass >= s.loopCount) {
        m_pass = s.loopCount - 1;
        // The state is settled before the events, so a listener that calls play() on Ended starts
        // again from frame 1.
        m_playing = false;
        m_ended = true;
        const bool moved = m_frame != n;
        showFrame(n);
        if (moved) emit(SpriteEvent::Phase::Next);
        emit(SpriteEvent::Phase::Ended);
        return;
    }
    const int frame = static_cast<int>(steps % n) + 1;
    if (pass != m_pass) {
        m_pass = static_cast<int>(pass);
        showFrame(frame);
        emit(SpriteEvent::Phase::Loop);
    } else if (frame != m_frame) {
        showFrame(frame);
        emit(SpriteEvent::Phase::Next);
    }
}

}  // namespace engine
