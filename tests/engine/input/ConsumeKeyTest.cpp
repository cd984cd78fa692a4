// A key taken by one reader reads as neither pressed nor released for the rest of the frame.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace mobtown {
namespace {

TEST(ConsumeKey, TheFramesPressAndReleaseAreGoneButOtherKeysAndTheNextFrameAreNot) {
    Input::Reset();
    Input::QueueKey(Key::Escape, true);
    Input::QueueKey(Key::Escape, false);
    Input::QueueKey(Key::Enter, true);
    Input::ReadFrame();
    ASSERT_TRUE(Input::BackPressed());
    Input::ConsumeKey(Key::Escape);
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
    Input::ConsumeKey(Key::Count);  // not a key: nothing happens
    Input::QueueKey(Key::Escape, true);
    Input::ReadFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "the next frame's press is the next frame's";
    Input::Reset();
}

}  // namespace
}  // namespace mobtown
