// The log: a line that comes again and again in a short time is counted, not written each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace mobtown {
namespace {

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(Log, ALineRepeatedWithinTenSecondsIsCountedAndTheCountComesOutAfterwards) {
    double now = 100.0;
    LogCapture log;
    Log::SetClockForTests([&] { return now; });
    for (int i = 0; i < 3412 + 1; ++i) Log::Error("could not save \"{0}\": disk full", "GamePoint");
    Log::Warning("another line");
    EXPECT_EQ(Lines(log.Text()), 2) << log.Text();

    now += 10.5;
    Log::Error("could not save \"{0}\": disk full", "GamePoint");
    EXPECT_TRUE(log.Contains("error: … 3,412 more times in the last 10 s: could not save \"GamePoint\""))
        << log.Text();
    EXPECT_EQ(Lines(log.Text()), 4) << "the count, then the line itself again";

    now += 1;
    Log::Error("could not save \"{0}\": disk full", "GamePoint");
    Log::FlushRepeats();
    EXPECT_TRUE(log.Contains("… 1 more time in the last 1 s")) << log.Text();
    Log::SetClockForTests({});
}

}  // namespace
}  // namespace mobtown
