// Reading the level table.
#include "game/data/LevelData.h"

#include "game/data/DataBounds.h"

namespace mobtown {

void Read(DataReader& r, LevelItem& out) {
    using namespace data_bounds;
    r.Required("Level", out.Level, kIdentifier);
    // Below 1 the progress fraction would be undefined; the level keeps its default of 1.
    r.Required("NeedEX", out.NeedEX, kTally);
    r.Required("Title", out.Title);
    r.Optional("Suffix", out.Suffix);
    r.Required("DifficultyGrade", out.DifficultyGrade, kGrade);
    r.Optional("sIcon", out.sIcon);
    r.Optional("mIcon", out.mIcon);
    r.Optional("lIcon", out.lIcon);
}

void Read(DataReader& r, LevelData& out) { r.Required("LevelInfos", out.LevelInfos); }

}  // namespace mobtown
