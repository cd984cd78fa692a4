// The item notification stays sound when a listener clears it or raises it again.
#include <gtest/gtest.h>

#include "game/foundation/Notification.h"

namespace mobtown {
namespace {

TEST(NotificationTest, AListenerThatClearsTheListEndsTheCallSafely) {
    Notification n;
    int calls = 0;
    n.Add([&] {
        ++calls;
        n.Clear();
    });
    n.Add([&] { ++calls; });
    n.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(n.Empty());
}

TEST(NotificationTest, ARaiseFromInsideAListenerCallsEachListenerOncePerRaise) {
    Notification n;
    int first = 0, second = 0;
    int handle = 0;
    handle = n.Add([&] {
        ++first;
        n.Remove(handle);
        n.Invoke();  // the nested raise no longer reaches this listener
    });
    n.Add([&] { ++second; });
    n.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace mobtown
