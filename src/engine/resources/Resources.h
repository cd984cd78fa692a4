// Loading assets by resource path: "Data/Skin" is the file Data/Skin.json under the resource root,
// "Data/AINames" as text is Data/AINames.txt. Loading is synchronous and main-thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mobtown {

class DataReport;

class Resources {
public:
    /// Called with the resource path of every load that is asked for (found or not).
    using LoadObserver = std::function<void(std::string_view path)>;

    /// The folder resource paths are read from; the build's assets folder unless set.
    static const std::filesystem::path& Root();
    /// Reads from another folder from now on (tests, tools); an empty path restores the default.
    static void SetRoot(const std::filesystem::path& root);

    /// The file behind a resource path with the given extension (".json", ".txt").
    static std::filesystem::path FileFor(std::string_view path, std::string_view extension);
    /// The file's name as messages show it: relative to the parent of the root when it lies
    /// inside the root ("assets/Data/Skin.json"), else as given.
    static std::string DisplayName(const std::filesystem::path& file);

    /// The bytes of the text asset at `path`, or none when it is missing. Logs nothing.
    static std::optional<std::string> LoadText(std::string_view path);
    /// The parsed JSON asset at `path`; none when it is missing (no message) or malformed
    /// (an error naming the file, line, column and what was wrong).
    /// Problems go to `report` when one is given (they are logged either way).
    static std::optional<nlohmann::json> LoadJson(std::string_view path, DataReport* report = nullptr);
    /// Parses JSON text read from `fileName`; a syntax error is reported with its line and column.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& fileName,
                                                   DataReport& report);

    /// Watches loads (tests count them); an empty observer stops watching.
    static void SetLoadObserver(LoadObserver observer);

private:
    static void NotifyLoad(std::string_view path);
};

}  // namespace mobtown
