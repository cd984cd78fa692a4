// Scalar fields of data assets and the unknown-key check.
#include "engine/resources/DataReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mobtown {

namespace {

// Returns 0 to 15, or -1 for anything else; 'C' gives 12. The cast to unsigned char matters
// because tolower is undefined for negative char values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool DataReader::ReadScalar(const nlohmann::json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) return Fail(path, "expected true or false");
    out = v.get<bool>();
    return true;
}

bool DataReader::ReadScalar(const nlohmann::json& v, const std::string& path, int32_t& out) {
    // The test is on how the number was written: 3.0 is parsed as a float and refused.
    if (!v.is_number_integer()) return Fail(path, "expected an integer");
    // Unsigned values are checked in their own type. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return Fail(path, "integer out of range");
        out = static_cast<int32_t>(u);
        return true;
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return Fail(path, "integer out of range");
    out = static_cast<int32_t>(i);
    return true;
}

std::optional<float> DataReader::ToFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Converting a double beyond a float's range is undefined, not infinity.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

bool DataReader::ReadScalar(const nlohmann::json& v, const std::string& path, float& out) {
    // Checked apart from ToFloat, which answers nullopt both for a wrong kind and for a number out
    // of range, so that each gets its own message.
    if (!v.is_number()) return Fail(path, "expected a number");
    std::optional<float> f = ToFloat(v);
    if (!f) return Fail(path, fmt::format("number {} is beyond the range of a float", v.get<double>()));
    out = *f;
    return true;
}

bool DataReader::ReadScalar(const nlohmann::json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) return Fail(path, "expected a text");
    out = v.get<std::string>();
    return true;
}

bool DataReader::ReadScalar(const nlohmann::json& v, const std::string& path, Color& out) {
    const char* expected = "expected a colour such as \"#ffcc00\" or \"#ffcc0080\"";
    if (!v.is_string()) return Fail(path, expected);
    const std::string& s = v.get_ref<const std::string&>();
    // Seven characters are '#' and three pairs of digits; nine add a pair for alpha.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return Fail(path, expected);
    float channels[4] = {1, 1, 1, 1};
    // "#ffcc00" gives 1, 204/255 = 0.8 and 0, and alpha keeps its initial 1. A bad digit returns
    // before out is assigned, so no half-read colour gets through.
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return Fail(path, expected);
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Has to run after the record's Read, as ReadValue does, because touched_ fills up while fields
// are asked for. Has, Required and Optional note a key even when it is absent or its value is
// refused, so a bad field is not also reported as unknown.
void DataReader::ReportUnknownKeys() const {
    if (!node_.is_object()) return;
    for (const auto& [key, value] : node_.items()) {
        if (!key.empty() && key[0] == '#') continue;
        if (std::find(touched_.begin(), touched_.end(), key) == touched_.end())
            report_.Add(file_, FieldPath(key), "unknown field");
    }
}

}  // namespace mobtown
