// Ending a run by a signal: even a frame that never ends cannot keep the program alive.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SceneRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Where the endless rule says that its frame has begun.
std::string& StartedMarker() {
    static std::string path;
    return path;
}

// A rule with a fault that keeps its frame from ever ending. It leaves a file behind first, so
// the test signals a run that is surely inside the frame, however slow the start on a busy machine.
class EndlessRule : public Component {
public:
    void Update() override {
        testing::WriteBytes(StartedMarker(), "in the frame");
        volatile long spins = 0;
        for (;;) spins = 1 - spins;
    }
};

TEST(AppSignals, ATerminateStopsARunWhoseFrameNeverEnds) {
    SceneRegistry::Register("endless", "a frame that never ends", [](Scene& scene, const AppOptions&) {
        scene.CreateGameObject("spinner")->AddComponent<EndlessRule>();
    });
    testing::ScratchFolder folder("signals");
    const std::string dataDir = folder.Path().string();
    StartedMarker() = (folder / "started").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char* argv[] = {"mobtown", "--headless", "--sandbox", "endless", "--data-dir", dataDir.c_str()};
        ::_exit(App::Run(6, argv, AppContent{}));
    }
    for (int tenths = 0; tenths < 300 && !std::filesystem::exists(StartedMarker()); ++tenths)
        ::usleep(100 * 1000);
    if (!std::filesystem::exists(StartedMarker())) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the run never reached its frame";
    }
    ::kill(child, SIGTERM);
    ::kill(child, SIGTERM);  // a second one, as timeout(1) sends, changes nothing
    // Without the deadline the child would spin for ever: give it far more than its 10 s, then
    // make sure it does not outlive the test.
    int status = 0;
    pid_t ended = 0;
    for (int tenths = 0; tenths < 300 && ended == 0; ++tenths) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) ::usleep(100 * 1000);
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the run went on after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), kExitFailure);
    SceneRegistry::Clear();
}

}  // namespace
}  // namespace mobtown
