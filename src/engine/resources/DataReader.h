// Reading data assets (JSON) into record types with errors that name the field.
//
// A record type T opts in with a free function `void Read(DataReader& r, T& out)` found by
// argument-dependent lookup, which reads its fields with Required/Optional. Enumerations are
// stored as integers and opt in with `constexpr int DataEnumCount(E)` (their values are 0..count-1).
// Every problem lands in the DataReport with the file and the field path, e.g.
// "assets/Data/Skin.json: SkinItems[3].unlockMethod.GainType: expected an integer"; a field with a
// problem keeps the value it had (its construction default), so a bad entry never stops the load.
// Keys a record does not read are reported as unknown (a typo), except keys starting with '#',
// which are designer notes.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/DataReport.h"
#include "engine/resources/Resources.h"

namespace mobtown {

class DataReader;

/// The values a number field may take, both ends included. Every number a data set holds has
/// one, so that a designer's typo (a speed of 3e38, a threshold of 1e-7) is refused with a
/// message instead of reaching the rules or the physics.
struct DataBounds {
    double min;
    double max;
};

inline bool WithinDataBounds(double v, DataBounds b) { return v >= b.min && v <= b.max; }
/// How a value shows in a bounds problem: a float as it was written, not widened to a double.
template <typename T>
requires std::is_arithmetic_v<T> std::string ShownDataValue(T v) { return fmt::format("{}", v); }

template <typename T>
concept DataRecord = requires(DataReader& r, T& t) {
    Read(r, t);
};

/// Values that are not JSON objects (curves, say) opt in with
/// `bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, T& out)`.
template <typename T>
concept DataValue = requires(DataReader& r, const nlohmann::json& v, const std::string& path, T& t) {
    { ReadDataValue(r, v, path, t) } -> std::convertible_to<bool>;
};

template <typename E>
concept DataEnum = std::is_enum_v<E> && requires(E e) {
    { DataEnumCount(e) } -> std::convertible_to<int>;
};

class DataReader {
public:
    DataReader(const nlohmann::json& node, std::string file, std::string path, DataReport& report)
        : node_(node), file_(std::move(file)), path_(std::move(path)), report_(report) {}

    const std::string& file() const { return file_; }
    /// Where this record sits in the file ("" for the whole file, "SkinItems[3]" for an entry).
    const std::string& path() const { return path_; }
    DataReport& report() const { return report_; }
    /// The path of one of this record's fields.
    std::string FieldPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    bool Has(std::string_view key) {
        Touch(key);
        return node_.is_object() && node_.contains(key);
    }

    /// A field that must be present: missing or of the wrong kind is a problem.
    template <typename T>
    bool Required(std::string_view key, T& out) {
        Touch(key);
        if (!node_.is_object() || !node_.contains(key)) {
            report_.Add(file_, FieldPath(key), "missing");
            return false;
        }
        return ReadValue(node_[std::string(key)], FieldPath(key), out);
    }

    /// A field that may be left out (it keeps its default); of the wrong kind it is a problem.
    template <typename T>
    bool Optional(std::string_view key, T& out) {
        Touch(key);
        if (!node_.is_object() || !node_.contains(key)) return true;
        return ReadValue(node_[std::string(key)], FieldPath(key), out);
    }

    /// Required and Optional for a number (or a value that opts in with `WithinDataBounds` and
    /// `ShownDataValue`): a value outside `bounds` is a problem and the field keeps its default.
    template <typename T>
    bool Required(std::string_view key, T& out, DataBounds bounds) {
        T v = out;
        return Required(key, v) && Keep(key, v, bounds, out);
    }
    template <typename T>
    bool Optional(std::string_view key, T& out, DataBounds bounds) {
        T v = out;
        return Optional(key, v) && Keep(key, v, bounds, out);
    }

    /// A JSON number as a float; none when it is not a number or lies beyond a float's range.
    static std::optional<float> ToFloat(const nlohmann::json& v);

    /// Records a problem found by the record's own checks on one of its fields.
    void Problem(std::string_view key, std::string what) {
        report_.Add(file_, FieldPath(key), std::move(what));
    }

    /// Reads a value of any supported kind found at `path` (records, lists, scalars).
    template <typename T>
    bool ReadValue(const nlohmann::json& v, const std::string& path, T& out);

    /// Reports keys of this record that were never asked for.
    void ReportUnknownKeys() const;

    /// Records a problem at a full field path; returns false for the reader's convenience.
    bool Fail(const std::string& path, std::string what) {
        report_.Add(file_, path, std::move(what));
        return false;
    }

private:
    void Touch(std::string_view key) { touched_.emplace_back(key); }
    template <typename T>
    bool Keep(std::string_view key, const T& v, DataBounds bounds, T& out) {
        if (!WithinDataBounds(v, bounds)) {
            Problem(key, fmt::format("must be from {} to {}, found {}", bounds.min, bounds.max,
                                     ShownDataValue(v)));
            return false;
        }
        out = v;
        return true;
    }
    bool ReadScalar(const nlohmann::json& v, const std::string& path, bool& out);
    bool ReadScalar(const nlohmann::json& v, const std::string& path, int32_t& out);
    bool ReadScalar(const nlohmann::json& v, const std::string& path, float& out);
    bool ReadScalar(const nlohmann::json& v, const std::string& path, std::string& out);
    bool ReadScalar(const nlohmann::json& v, const std::string& path, Color& out);

    const nlohmann::json& node_;
    std::string file_;
    std::string path_;
    DataReport& report_;
    std::vector<std::string> touched_;
};

template <typename T>
struct IsDataList : std::false_type {};
template <typename T>
struct IsDataList<std::vector<T>> : std::true_type {};

template <typename T>
bool DataReader::ReadValue(const nlohmann::json& v, const std::string& path, T& out) {
    if constexpr (DataValue<T>) {
        return ReadDataValue(*this, v, path, out);
    } else if constexpr (IsDataList<T>::value) {
        if (!v.is_array()) return Fail(path, "expected a list");
        T items;
        items.reserve(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            items.emplace_back();
            ok &= ReadValue(v[i], fmt::format("{}[{}]", path, i), items.back());
        }
        out = std::move(items);
        return ok;
    } else if constexpr (DataEnum<T>) {
        int32_t raw = 0;
        if (!ReadScalar(v, path, raw)) return false;
        int count = DataEnumCount(T{});
        if (raw < 0 || raw >= count)
            return Fail(path, fmt::format("expected a value from 0 to {}, found {}", count - 1, raw));
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (DataRecord<T>) {
        if (!v.is_object()) return Fail(path, "expected an object");
        size_t before = report_.size();
        DataReader child(v, file_, path, report_);
        Read(child, out);
        child.ReportUnknownKeys();
        return report_.size() == before;
    } else {
        return ReadScalar(v, path, out);
    }
}

/// Reads parsed JSON from `file` as a T, every field problem reported; none only when a reader
/// threw, which is reported too.
template <typename T>
std::unique_ptr<T> ReadDataRecord(const nlohmann::json& json, const std::string& file, DataReport& problems) {
    auto record = std::make_unique<T>();
    DataReader reader(json, file, "", problems);
    // The readers check kinds before they convert; a throw here is a reader's fault, and it
    // still must not take the game or the data check down.
    try {
        reader.ReadValue(json, "", *record);
    } catch (const std::exception& e) {
        problems.Add(file, "", fmt::format("could not be read: {}", e.what()));
        return nullptr;
    }
    return record;
}

/// Reads JSON text as a T, as if it came from `file`: none when it is not valid JSON.
template <typename T>
std::unique_ptr<T> ReadDataText(std::string_view text, const std::string& file, DataReport& problems) {
    std::optional<nlohmann::json> json = Resources::ParseJson(text, file, problems);
    return json ? ReadDataRecord<T>(*json, file, problems) : nullptr;
}

/// Loads the JSON data asset at `path` as a T. None when the asset is missing (nothing is said),
/// is not valid JSON or cannot be read at all (reported); otherwise the record, with every field
/// problem reported.
template <typename T>
std::unique_ptr<T> LoadDataAsset(std::string_view path, DataReport* report = nullptr) {
    DataReport local;
    DataReport& problems = report ? *report : local;
    std::optional<nlohmann::json> json = Resources::LoadJson(path, &problems);
    if (!json) return nullptr;
    return ReadDataRecord<T>(*json, Resources::DisplayName(Resources::FileFor(path, ".json")), problems);
}

}  // namespace mobtown
