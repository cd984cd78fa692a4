// The frame's input: queued events, one-frame edges, touches and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace mobtown {
namespace {

// Feeds synthetic events to the global input and checks what each frame read makes of them. Events
// are queued first, ReadFrame applies them, and the getters then describe that frame until the
// next read. Edges such as a press or a release last for one read, while held keys and touches
// carry over. Since this state is shared by the whole process, the fixture resets it before and
// after each test.
class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, TheBackKeyIsEscapeReleasedThisFrame) {
    Input::QueueKey(Key::Escape, true);
    Input::ReadFrame();
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::BackPressed()) << "pressing is not enough";

    Input::QueueKey(Key::Escape, false);
    Input::ReadFrame();
    EXPECT_TRUE(Input::BackPressed());

    Input::ReadFrame();
    EXPECT_FALSE(Input::BackPressed()) << "only for the frame of the release";

    // Down and up in one frame give Enter a release edge too, which must not count as back.
    Input::QueueKey(Key::Enter, true);
    Input::QueueKey(Key::Enter, false);
    Input::ReadFrame();
    EXPECT_FALSE(Input::BackPressed()) << "other keys are not the back key";
}

TEST_F(InputTest, QueuedEventsAreSeenOnlyFromTheNextFrameRead) {
    Input::QueueKey(Key::Space, true);
    Input::QueuePointerDown({10, 20});
    // Queueing alone changes nothing that the getters report; only the read does.
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::pointer().down);
    Input::ReadFrame();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::pointer().down);
}

TEST_F(InputTest, PressAndReleaseEdgesLastOneFrameAndHeldKeysDoNotPressAgain) {
    Input::QueueKey(Key::W, true);
    Input::QueuePointerDown({5, 5});
    Input::ReadFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::pointer().pressed);

    Input::QueueKey(Key::W, true);  // a second down while held (a repeat) is no new press
    Input::QueuePointerMove({8, 9});
    Input::ReadFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::pointer().pressed);
    EXPECT_FLOAT_EQ(Input::pointer().position.x, 8);

    Input::QueueKey(Key::W, false);
    Input::QueuePointerUp({8, 9});
    Input::ReadFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::pointer().released);
    EXPECT_FALSE(Input::pointer().down);

    // A read with no new events is what clears the release edges.
    Input::ReadFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::pointer().released);
}

TEST_F(InputTest, TouchesMoveThroughTheirPhasesAndEndedOnesGoAtTheNextFrame) {
    // The last argument is the touch id, which ties later moves and the release to this finger.
    Input::Queue(InputEvent::At(InputEvent::Type::TouchDown, {1, 1}, 7));
    Input::ReadFrame();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);

    // With no event for the finger, its touch stays in the list and turns from Began to
    // Stationary.
    Input::ReadFrame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);

    Input::Queue(InputEvent::At(InputEvent::Type::TouchMove, {4, 2}, 7));
    Input::Queue(InputEvent::At(InputEvent::Type::TouchDown, {9, 9}, 8));
    Input::ReadFrame();
    ASSERT_EQ(Input::touches().size(), 2u);
    // The older touch keeps its place at index 0 and the new one follows it.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::touches()[0].position.x, 4);

    Input::Queue(InputEvent::At(InputEvent::Type::TouchUp, {4, 2}, 7));
    Input::ReadFrame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);

    // Finger 7 was listed as Ended for one read. Now it is dropped, and finger 8 moves up to index
    // 0.
    Input::ReadFrame();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].id, 8);
}

// A touch's frames as (event types queued before the read) and the phases read after it.
struct TouchCase {
    const char* name;
    // One inner list per read; an empty one is a read without new events.
    std::vector<std::vector<InputEvent::Type>> frames;
    // Runs parallel to the frames and needs an entry for each, as the loop indexes both with the
    // same number. An empty entry means no touches are left.
    std::vector<std::vector<TouchPhase>> phases;
};

TEST_F(InputTest, EveryTouchIsSeenBeganForAFrameEvenATapShorterThanAFrame) {
    using T = InputEvent::Type;
    using P = TouchPhase;
    // A tap within one frame reads Began first, and its Ended is held back to the next read. When
    // the finger comes down again in that same frame, two touches with one id are listed side by
    // side: the first ends while the second moves, and then only the second remains.
    const TouchCase cases[] = {
        {"down, then up a frame later", {{T::TouchDown}, {T::TouchUp}, {}}, {{P::Began}, {P::Ended}, {}}},
        {"down and up within a frame", {{T::TouchDown, T::TouchUp}, {}, {}}, {{P::Began}, {P::Ended}, {}}},
        {"down, move and up within a frame",
         {{T::TouchDown, T::TouchMove, T::TouchUp}, {}, {}},
         {{P::Began}, {P::Ended}, {}}},
        {"a quick tap, then the same finger down again within the frame",
         {{T::TouchDown, T::TouchUp, T::TouchDown}, {T::TouchMove}, {}},
         {{P::Began, P::Began}, {P::Ended, P::Moved}, {P::Stationary}}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            float x = 10.0f * static_cast<float>(f);
            // Raising x before each event gives each a new position: 11, 12, 13 in the first frame
            // and 21 in the second. A move therefore really changes the place.
            for (T type : c.frames[f]) Input::Queue(InputEvent::At(type, {x += 1.0f, 5}, 3));
            Input::ReadFrame();
            std::vector<P> seen;
            for (const Touch& t : Input::touches()) seen.push_back(t.phase);
            EXPECT_EQ(seen, c.phases[f]) << "frame " << f;
        }
    }
    // The quick tap reads where the finger went up.
    Input::Reset();
    Input::Queue(InputEvent::At(InputEvent::Type::TouchDown, {1, 1}, 4));
    Input::Queue(InputEvent::At(InputEvent::Type::TouchUp, {6, 2}, 4));
    Input::ReadFrame();
    ASSERT_EQ(Input::touches().size(), 1u);
    // The position is already that of the release, although the cases above show such a tap as
    // Began in this read.
    EXPECT_FLOAT_EQ(Input::touches()[0].position.x, 6);
}

TEST_F(InputTest, UnknownKeysAreIgnored) {
    // A key that cannot be named must leave neither a held state nor a press edge.
    Input::QueueKey(Key::Unknown, true);
    Input::ReadFrame();
    EXPECT_FALSE(Input::GetKey(Key::Unknown));
    EXPECT_FALSE(Input::GetKeyDown(Key::Unknown));
}

TEST_F(InputTest, TypedTextArrivesInOrderForOneFrameWithBackspacesAndWithoutBrokenBytes) {
    Input::QueueText("Zo\xC3\xAB");  // "Zoë"
    Input::QueueText("\b");
    // The cut-off sequence is dropped whole and does not swallow the valid character queued after
    // it.
    Input::QueueText("\xE2\x82");   // the first two bytes of the euro sign, and nothing more
    Input::QueueText("\xD0\x96!");  // "Ж!"
    EXPECT_EQ(Input::typedText(), "") << "seen from the next frame read";
    Input::ReadFrame();
    // The backspace is passed on as a character for the reader to apply, so the letter before it
    // is still there.
    EXPECT_EQ(Input::typedText(), "Zo\xC3\xAB\b\xD0\x96!");
    Input::ReadFrame();
    EXPECT_EQ(Input::typedText(), "");
}

}  // namespace
}  // namespace mobtown
