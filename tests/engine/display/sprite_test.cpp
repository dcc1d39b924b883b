/*
 * Checks sheet layout and sprite playback. Time is never read from a clock: the tests pass
 * absolute milliseconds to SpriteRegistry::update, which advances the sprites made with that
 * registry. Each sprite turns the time since play into a frame of its sequence and reports changes
 * to its listeners.
 */
#include "engine/display/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A sheet needs only its frame layout here; the picture's pixels do not matter.
ImageSheetPtr sheetOf(int columns, int rows) {
    // The final 0 sets no frame count, so the sheet has as many frames as fit: columns * rows.
    return std::make_shared<ImageSheet>(Picture::blank(10 * columns, 10 * rows), 10, 10, 0);
}

// Writes each event as "phase:frame". The listener keeps a pointer to this recorder, so it must
// not move or die while the sprite can still send events.
struct Recorder {
    std::vector<std::string> events;
    void attach(Sprite& s) {
        s.addSpriteListener([this](const SpriteEvent& e) {
            // Indexed by the phase's numeric value, so the order must match the enum.
            static const char* names[] = {"began", "next", "loop", "ended"};
            events.push_back(std::string(names[static_cast<int>(e.phase)]) + ":" +
                             std::to_string(e.target->frame()));
        });
    }
};

}  // namespace

TEST(ImageSheet, FramesRunLeftToRightThenTopToBottom) {
    ImageSheet sheet(Picture::blank(30, 20), 10, 10, 0);
    EXPECT_EQ(sheet.frameCount(), 6);
    struct Case {
        int frame, x, y;
    };
    // With three columns, frame 4 starts the second row. Frame 9 is past the end and gives the
    // last frame's rectangle.
    for (const Case& c : {Case{1, 0, 0}, Case{3, 20, 0}, Case{4, 0, 10}, Case{6, 20, 10}, Case{9, 20, 10}}) {
        const SDL_Rect r = sheet.frame(c.frame);
        EXPECT_EQ(r.x, c.x) << c.frame;
        EXPECT_EQ(r.y, c.y) << c.frame;
    }
    // A given count can shorten the sheet but not extend it past the six frames that fit, and a
    // null picture has none.
    EXPECT_EQ(ImageSheet(Picture::blank(30, 20), 10, 10, 4).frameCount(), 4);
    EXPECT_EQ(ImageSheet(Picture::blank(30, 20), 10, 10, 40).frameCount(), 6);
    EXPECT_EQ(ImageSheet(nullptr, 10, 10, 4).frameCount(), 0);
}

TEST(Sprite, FramesAdvanceByTimeAndLoopForEver) {
    SpriteRegistry reg;
    // Four frames in 400 ms make 100 ms each, and loop count 0 repeats without end. At 1250 ms, 50
    // ms into the fourth pass, frame 1 shows.
    Sprite s(&reg, sheetOf(4, 1), {{"spin", {}, 1, 4, 400, 0}});
    EXPECT_EQ(s.width(), 10);
    s.play();
    struct Step {
        double nowMs;
        int frame;
    };
    for (const Step& st : {Step{50, 1}, Step{100, 2}, Step{299, 3}, Step{300, 4}, Step{400, 1}, Step{1250, 1},
                           Step{1350, 2}}) {
        reg.update(st.nowMs);
        EXPECT_EQ(s.frame(), st.frame) << "at " << st.nowMs << " ms";
    }
    EXPECT_TRUE(s.isPlaying());
}

TEST(Sprite, LoopCountEndsOnTheLastFrameWithOneEndedEvent) {
    SpriteRegistry reg;
    Sprite s(&reg, sheetOf(3, 1), {{"once twice", {}, 1, 3, 300, 2}});
    Recorder rec;
    rec.attach(s);
    s.play();
    // Two passes of 300 ms end at 600 ms; the later updates must add no events.
    for (double t = 100; t <= 1000; t += 100) reg.update(t);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began:1", "next:2", "next:3", "loop:1", "next:2",
                                                    "next:3", "ended:3"}));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.frame(), 3);

    rec.events.clear();
    s.play();  // an ended sequence starts again
    reg.update(1050);
    EXPECT_EQ(s.frame(), 1);
    reg.update(1100);
    EXPECT_EQ(s.frame(), 2);
    EXPECT_EQ(rec.events.front(), "began:1");
}

TEST(Sprite, FrameListSequenceShowsItsFramesInOrder) {
    SpriteRegistry reg;
    // A blink: frames 1, 2, 1 in 300 ms, once.
    Sprite s(&reg, sheetOf(2, 1), {{"blink", {1, 2, 1}, 1, 1, 300, 1}});
    s.play();
    reg.update(100);
    EXPECT_EQ(s.frame(), 2);
    reg.update(200);
    // frame() is the position in the sequence, not in the sheet, so it reaches 3 on a sheet of two
    // frames.
    EXPECT_EQ(s.frame(), 3);
    reg.update(300);
    EXPECT_FALSE(s.isPlaying());
}

TEST(Sprite, PauseHoldsTheFrameAndPlayResumesFromIt) {
    SpriteRegistry reg;
    Sprite s(&reg, sheetOf(4, 1), {{"a", {}, 1, 4, 400, 0}, {"b", {}, 3, 2, 200, 0}});
    s.play();
    reg.update(150);
    EXPECT_EQ(s.frame(), 2);
    s.pause();
    reg.update(1000);
    EXPECT_EQ(s.frame(), 2);
    // Paused time does not count: 100 ms after resuming, the sprite is one frame on. Had it
    // counted, 1100 ms would wrap to 300 ms and show frame 4.
    s.play();
    reg.update(1100);
    EXPECT_EQ(s.frame(), 3);

    // Switching sequence leaves the sprite stopped until the next play.
    s.setSequence("b");
    EXPECT_EQ(s.sequence(), "b");
    EXPECT_EQ(s.numFrames(), 2);
    EXPECT_FALSE(s.isPlaying());
    s.setFrame(2);
    EXPECT_EQ(s.frame(), 2);
    s.setSequence("none");  // unknown names change nothing
    EXPECT_EQ(s.sequence(), "b");
}

TEST(SpriteRegistry, OneUpdateAdvancesEverySpriteAndForgetsDestroyedOnes) {
    // Declared before the sprites and so destroyed after them, since they are given its address.
    SpriteRegistry reg;
    auto a =
        std::make_shared<Sprite>(&reg, sheetOf(4, 1), std::vector<SpriteSequence>{{"", {}, 1, 4, 400, 0}});
    auto b =
        std::make_shared<Sprite>(&reg, sheetOf(4, 1), std::vector<SpriteSequence>{{"", {}, 1, 4, 800, 0}});
    a->play();
    b->play();
    // A listener that destroys the other sprite mid-update.
    a->addSpriteListener([&b](const SpriteEvent&) { b.reset(); });
    // The registry must cope with a sprite vanishing while it walks them. Later events reset an
    // already empty pointer, which does nothing.
    reg.update(200);
    EXPECT_EQ(a->frame(), 3);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(reg.liveCount(), 1);
    reg.update(300);
    EXPECT_EQ(a->frame(), 4);
}
