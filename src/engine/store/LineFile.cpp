/*
 * Queues lines from the caller and has one writer thread append them to a size-bounded file.
 * Append only locks, queues and wakes; WriterLoop takes out one line at a time and releases the
 * lock while Write does the disk work. mutex_ guards the queue, the flags, the drop count and the
 * problem text, while size_ belongs to the writer once it runs. The first write problem is stored
 * by the writer and logged later by Append, Flush or the destructor.
 */
#include "engine/store/LineFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace mobtown {

LineFile::LineFile(std::filesystem::path path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(std::max<size_t>(maxBytes, 1)) {
    std::error_code ec;
    const auto existing = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<size_t>(existing);
    // Started last, because the loop uses size_ and the other members at once.
    writer_ = std::thread([this] { WriterLoop(); });
}

LineFile::~LineFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
    // Only after the join can a problem from the last lines be seen here.
    ReportProblem();
}

std::filesystem::path LineFile::RotatedPath() const {
    std::filesystem::path rotated = path_;
    rotated += ".1";
    return rotated;
}

void LineFile::Append(std::string line) {
    std::replace(line.begin(), line.end(), '\n', ' ');
    line += '\n';
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxQueuedLines)
            ++dropped_;
        else
            queue_.push_back(std::move(line));
    }
    wake_.notify_one();
    ReportProblem();
}

void LineFile::Flush() {
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the writer removes a line before writing it.
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    ReportProblem();
}

uint64_t LineFile::droppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void LineFile::ReportProblem() {
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        if (problem_.empty() || problemLogged_) return;
        problemLogged_ = true;
        problem = problem_;
    }
    Log::Error("{0}: {1}; the lines it cannot take are dropped", path_.string(), problem);
}

void LineFile::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and everything is written
        std::string line = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        const bool ok = Write(line);
        lock.lock();
        writing_ = false;
        if (!ok) ++dropped_;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

bool LineFile::Write(const std::string& line) {
    std::error_code ec;
    // With a bound of 100 and 80 bytes present, a 20-byte line still fits; 21 bytes move the file
    // aside. A line longer than the bound goes whole into an empty file.
    if (size_ > 0 && size_ + line.size() > maxBytes_) {
        std::filesystem::rename(path_, RotatedPath(), ec);
        if (ec) {
            // WriterLoop released the mutex before calling; locking it twice would deadlock.
            std::lock_guard lock(mutex_);
            if (problem_.empty()) problem_ = "cannot be moved aside (" + ec.message() + ")";
            return false;
        }
        size_ = 0;
    }
    // Opened per line: a file moved or removed from outside is started again, and nothing is
    // held open between events, which are rare.
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can first show here.
    if (f && std::fclose(f) != 0) ok = false;
    const int error = errno;
    if (!ok) {
        std::lock_guard lock(mutex_);
        if (problem_.empty()) problem_ = std::string("cannot be written (") + std::strerror(error) + ")";
        return false;
    }
    size_ += line.size();
    return true;
}

}  // namespace mobtown
