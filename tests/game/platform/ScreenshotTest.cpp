// The photo of the screen: taken once the frame is drawn, written as an RGB PNG into the data
// folder under a file-time name, with the toast shown; none when nothing is drawn.
#include <string>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/flow/SequenceScheduler.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/DataFolder.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

class Screenshot : public PlatformFixture {
protected:
    void SetUp() override {
        // The base goes first: it resets the game's statics and creates the scene in which the
        // owner is made.
        PlatformFixture::SetUp();
        // Photos go to the current data folder, so it points at a scratch folder for the length of
        // the test.
        SetCurrentDataFolder(folder.Path());
        host = ScriptedHost::Install();
        owner = scene().CreateGameObject("Owner")->AddComponent<Platform>();
    }
    void TearDown() override {
        SetCurrentDataFolder({});
        PlatformFixture::TearDown();
    }
    void Take() {
        // StartSequence runs up to the first wait before it returns, so onStart has already been
        // counted when Take() ends. The callbacks write into the fixture and need it alive until
        // the sequence is over.
        StartSequence(*owner, Platform::TakeScreenshot([this] { ++started; },
                                                       [this](const std::string& p) {
                                                           ++finished;
                                                           path = p;
                                                       }));
    }
    testing::ScratchFolder folder{"screenshot"};
    std::shared_ptr<ScriptedHost> host;
    Platform* owner = nullptr;
    // Counters instead of flags, so that a callback fired twice would show.
    int started = 0, finished = 0;
    std::string path;
};

TEST_F(Screenshot, ThePhotoIsTakenOnceTheFrameIsDrawnAndWrittenAsAnRgbPngNamedByTheTime) {
    const int64_t before = Platform::FileTimeNow();
    Take();
    EXPECT_EQ(started, 1) << "onStart at once";
    Frame();
    EXPECT_EQ(finished, 0) << "waits for the drawn frame";
    EXPECT_EQ(host->CountOf("showToastLong"), 0);

    PixelImage drawn;
    drawn.width = 3;
    drawn.height = 2;
    // Four bytes per pixel make 24 bytes for the 3 x 2 image, alpha included; the file keeps only
    // the colours.
    drawn.rgba.assign(size_t{3} * 2 * 4, 200);
    ScreenCapture::Deliver(drawn);
    // Delivering the image only makes it available; the waiting sequence picks it up in the next
    // frame.
    Frame();
    ASSERT_EQ(finished, 1);
    const std::filesystem::path file(path);
    EXPECT_EQ(file.parent_path(), folder.Path());
    EXPECT_EQ(file.extension(), ".png");
    // The file name without its extension must be a plain number, which has to lie between the
    // clock readings before and after the photo.
    const int64_t stamp = std::stoll(file.stem().string());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, Platform::FileTimeNow());
    ASSERT_EQ(host->CountOf("showToastLong"), 1);
    EXPECT_EQ(host->calls[0].args,
              std::vector<HostValue>{std::string("Wait a moment, we are taking a photo..")});

    // A PNG of 3 x 2 pixels, 8 bits per channel, colour type 2 (RGB, no alpha).
    const std::string png = testing::ReadBytes(file);
    // 33 bytes cover the 8-byte signature and the 25-byte header chunk, so the indices below are
    // in range. Width and height are big-endian, with their lowest bytes at 19 and 23.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<uint8_t>(png[19]), 3);
    EXPECT_EQ(static_cast<uint8_t>(png[23]), 2);
    EXPECT_EQ(static_cast<uint8_t>(png[24]), 8);
    EXPECT_EQ(static_cast<uint8_t>(png[25]), 2);
}

TEST_F(Screenshot, WhereNothingIsDrawnThereIsNoPhotoAndTheReasonIsLogged) {
    LogCapture log;
    Take();
    ScreenCapture::Refuse("nothing is drawn in a headless run");
    Frame();
    // A refusal still ends the sequence and calls onFinish, with an empty path as the sign of
    // failure, so a caller is not left waiting.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(path, "");
    EXPECT_TRUE(log.Contains("no photo of the screen: nothing is drawn in a headless run")) << log.Text();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << folder.NamesStartingWith("").size();
}

}  // namespace
}  // namespace mobtown
