// A text file that grows by whole lines, written off the frame by a writer thread and kept to a
// bounded size: when the next line would take it past the bound, the file is moved aside to
// "<name>.1" (replacing the older one) and a new file is started. So at most twice the bound
// is on disk. Used for logs the game keeps for the player, such as the analytics events.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace mobtown {

class LineFile {
public:
    /// Bytes a file may hold before it is moved aside.
    static constexpr size_t kDefaultMaxBytes = 4u << 20;
    /// Lines that may wait for the writer; more are dropped (and counted) rather than held.
    static constexpr size_t kMaxQueuedLines = 10000;

    explicit LineFile(std::filesystem::path path, size_t maxBytes = kDefaultMaxBytes);
    /// Writes what is queued, then stops the writer.
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    /// Queues one line (a newline is added; newlines inside it become spaces). Never waits for
    /// the disk.
    void Append(std::string line);
    /// Waits until every line queued so far is written or has failed (tests, the end of a run).
    void Flush();

    const std::filesystem::path& path() const { return path_; }
    /// The file a full one is moved to.
    std::filesystem::path RotatedPath() const;
    /// Lines dropped because the writer fell behind, or lost to write errors.
    uint64_t droppedLines() const;

private:
    void WriterLoop();
    /// Writes one line, moving the file aside first when it would pass the bound. False on failure.
    bool Write(const std::string& line);
    /// Logs, on the calling (main) thread, a write problem the writer met.
    void ReportProblem();

    const std::filesystem::path path_;
    const size_t maxBytes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    bool writing_ = false;  // the writer holds a line outside the queue
    bool stop_ = false;
    uint64_t dropped_ = 0;
    std::string problem_;  // set by the writer, logged by the main thread once
    bool problemLogged_ = false;
    size_t size_ = 0;  // bytes in the current file (writer thread only)
    std::thread writer_;
};

}  // namespace mobtown
