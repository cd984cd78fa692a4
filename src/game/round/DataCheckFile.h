// What every part of the data check shares: the problems of one file, a data set loaded for
// checking (a missing one is a problem too), and the names of list entries' fields.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/DataReader.h"
#include "engine/resources/DataReport.h"
#include "engine/resources/Resources.h"
#include "game/foundation/RangeFloat.h"

namespace mobtown::datacheck {

/// Problems of one data set's file.
class FileCheck {
public:
    FileCheck(DataReport& report, std::string_view path)
        : report_(report), file_(Resources::DisplayName(Resources::FileFor(path, ".json"))) {}
    void Problem(const std::string& field, const std::string& what) { report_.Add(file_, field, what); }
    // Each number's own range is checked by its reader; what is left here are the links.
    void Range(const std::string& field, const RangeFloat& r) {
        if (r.end < r.start) Problem(field + ".end", fmt::format("must not be below start ({})", r.start));
    }
    void Text(const std::string& field, const std::string& s) {
        if (s.empty()) Problem(field, "must not be empty");
    }

private:
    DataReport& report_;
    std::string file_;
};

/// The data set at `path`, its reading problems reported; null (and "missing data asset" when
/// there is no file) when it cannot be read.
template <typename T>
std::unique_ptr<T> Load(std::string_view path, DataReport& report) {
    std::unique_ptr<T> data = LoadDataAsset<T>(path, &report);
    if (!data && !std::filesystem::exists(Resources::FileFor(path, ".json")))
        FileCheck(report, path).Problem("", "missing data asset");
    return data;
}

/// "list[i].field".
inline std::string Item(std::string_view list, size_t i, std::string_view field) {
    return fmt::format("{}[{}].{}", list, i, field);
}

/// Reads one data set from text and runs its own checks (not the links to the other sets).
template <typename T, typename Check>
void CheckSetText(std::string_view path, std::string_view text, DataReport& report, Check check) {
    const std::string file = Resources::DisplayName(Resources::FileFor(path, ".json"));
    if (auto data = ReadDataText<T>(text, file, report)) check(*data);
}

}  // namespace mobtown::datacheck
