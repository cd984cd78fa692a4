// The problems found while reading data assets: each names the file, the field path and what
// was wrong, and is written to the engine log as an error when it is added.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mobtown {

struct DataProblem {
    std::string file;   ///< as messages show it, e.g. "assets/Data/Skin.json"
    std::string field;  ///< e.g. "SkinItems[3].unlockMethod.GainType", or "line 4, column 7"
    std::string what;   ///< e.g. "expected an integer"
    /// "file: field: what" (the field left out when empty).
    std::string ToString() const;
};

class DataReport {
public:
    /// Records a problem and logs it.
    void Add(std::string file, std::string field, std::string what);
    const std::vector<DataProblem>& problems() const { return problems_; }
    size_t size() const { return problems_.size(); }
    bool empty() const { return problems_.empty(); }
    /// True when some problem's text contains `s` (tests).
    bool Mentions(std::string_view s) const;

private:
    std::vector<DataProblem> problems_;
};

}  // namespace mobtown
