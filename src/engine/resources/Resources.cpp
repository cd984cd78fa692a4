// Resource paths to files under the resource root; text and JSON assets.
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/resources/DataReport.h"

#ifndef MOBTOWN_ASSETS_DIR
#define MOBTOWN_ASSETS_DIR "assets"
#endif

namespace mobtown {

namespace {

std::filesystem::path& RootStorage() {
    // Built on first use, so the root can be asked for during static initialisation too. The
    // reference handed out lets SetRoot assign in place.
    static std::filesystem::path root = MOBTOWN_ASSETS_DIR;
    return root;
}

Resources::LoadObserver& Observer() {
    static Resources::LoadObserver observer;
    return observer;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // Inserting an empty file sets the stream's fail bit, but the text is still "". An empty file
    // therefore comes back as an empty string, not as none, and LoadJson reports it as malformed.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5: why";
// keep only the why, the position is computed from the byte offset.
std::string ParseReason(const std::string& message) {
    auto at = message.find("column ");
    if (at != std::string::npos) at = message.find(": ", at);
    if (at == std::string::npos) at = message.find("] ");
    return at == std::string::npos ? message : message.substr(at + 2);
}

// Follows the parser through the file, so that an error the parser throws without a position
// (a number out of range) can still name its field, as "computerInfos[2].RotateSpeed".
class FieldTracker {
public:
    nlohmann::json::parser_callback_t Callback() {
        // The callback holds `this`, so the tracker must outlive the parse. The depth argument is
        // ignored because frames_ has one entry per open object or list.
        return [this](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using Event = nlohmann::json::parse_event_t;
            switch (event) {
                case Event::object_start:
                    frames_.push_back({false, {}, 0});
                    break;
                case Event::array_start:
                    frames_.push_back({true, {}, 0});
                    break;
                case Event::key:
                    if (!frames_.empty() && parsed.is_string())
                        frames_.back().key = parsed.get<std::string>();
                    break;
                case Event::object_end:
                case Event::array_end:
                    if (!frames_.empty()) frames_.pop_back();
                    // A closed object or list is itself an element of the list around it. Once its
                    // own frame is popped, the parent's index has to move on as it does for a
                    // plain value: after two objects in "computerInfos" have closed, the third is
                    // read at index 2.
                    [[fallthrough]];
                case Event::value:
                    if (!frames_.empty() && frames_.back().isList) ++frames_.back().index;
                    break;
            }
            // True keeps the value in the result; returning false would make the parser discard
            // it.
            return true;
        };
    }
    /// The field being read when the parser stopped.
    std::string Path() const {
        std::string path;
        // Outermost frame first: an object with key "computerInfos", a list at index 2 and an
        // object with key "RotateSpeed" join to "computerInfos[2].RotateSpeed". An object whose
        // first key is not read yet adds nothing.
        for (const Frame& f : frames_) {
            if (f.isList)
                path += fmt::format("[{}]", f.index);
            else if (!f.key.empty())
                path += (path.empty() ? "" : ".") + f.key;
        }
        return path;
    }

private:
    struct Frame {
        bool isList;
        std::string key;
        size_t index;
    };
    std::vector<Frame> frames_;
};

}  // namespace

const std::filesystem::path& Resources::Root() { return RootStorage(); }

void Resources::SetRoot(const std::filesystem::path& root) {
    RootStorage() = root.empty() ? std::filesystem::path(MOBTOWN_ASSETS_DIR) : root;
}

std::filesystem::path Resources::FileFor(std::string_view path, std::string_view extension) {
    std::filesystem::path file = Root() / std::filesystem::path(path);
    // Appended as text, not with replace_extension, which would turn a name such as "Level1.2"
    // into "Level1.json".
    file += std::string(extension);
    return file;
}

std::string Resources::DisplayName(const std::filesystem::path& file) {
    std::filesystem::path root = Root().lexically_normal();
    std::filesystem::path rel = file.lexically_normal().lexically_relative(root);
    // An empty result means no relative path exists (one side absolute, the other not), and a
    // leading ".." means the file lies outside the root. Both are shown as given.
    if (rel.empty() || *rel.begin() == "..") return file.string();
    // A root written with a trailing slash has no filename, so its last folder is taken from the
    // parent path: "/opt/assets/" still shows as "assets".
    std::filesystem::path shown = root.has_filename() ? root.filename() : root.parent_path().filename();
    return (shown / rel).string();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    NotifyLoad(path);
    return ReadFile(FileFor(path, ".txt"));
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, DataReport* report) {
    NotifyLoad(path);
    std::filesystem::path file = FileFor(path, ".json");
    // Stands in when the caller passes no report, so that problems are still logged by Add.
    DataReport local;
    DataReport& problems = report ? *report : local;
    std::error_code ec;
    // Tested before reading, because on Linux a folder can be opened as a stream and would then
    // look like an empty file.
    if (std::filesystem::is_directory(file, ec)) {
        problems.Add(DisplayName(file), "", "is a folder, not a file");
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFile(file);
    if (!text) {
        // There but unreadable is not missing: say why.
        const int why = errno;
        if (std::filesystem::exists(file, ec))
            problems.Add(DisplayName(file), "", fmt::format("could not be read: {}", std::strerror(why)));
        return std::nullopt;
    }
    return ParseJson(*text, DisplayName(file), problems);
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view text, const std::string& fileName,
                                                   DataReport& report) {
    FieldTracker field;
    // The handlers go from the most derived exception type to the most general; a broader one
    // placed first would take the syntax errors and lose their position.
    try {
        return nlohmann::json::parse(text.begin(), text.end(), field.Callback());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts from 1 and points at the last character read.
        size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        int line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < end; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        // Counts bytes from 1, so a non-ASCII character earlier on the line counts more than once.
        size_t column = end - lineStart + 1;
        report.Add(fileName, fmt::format("line {}, column {}", line, column),
                   "malformed JSON: " + ParseReason(e.what()));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e309", a 400-digit integer) and the like.
        std::string reason = ParseReason(e.what());
        // The parser quotes the number whole: a 400-digit one is cut short.
        if (reason.size() > 100)
            reason = fmt::format("{}… ({} characters)", reason.substr(0, 80), reason.size());
        // The frames still stand where the parser threw, so Path() names the field. For a bare
        // number at the top level there are no frames, and the message leaves the field out.
        report.Add(fileName, field.Path(), "unreadable JSON: " + reason);
        return std::nullopt;
    } catch (const std::exception& e) {
        report.Add(fileName, "", fmt::format("could not be read: {}", e.what()));
        return std::nullopt;
    }
}

void Resources::SetLoadObserver(LoadObserver observer) { Observer() = std::move(observer); }

void Resources::NotifyLoad(std::string_view path) {
    // Calling an empty std::function throws, so the test is what makes having no observer
    // harmless.
    if (Observer()) Observer()(path);
}

}  // namespace mobtown
