// Reading the level table.
#include "game/progression/LevelData.h"

namespace mobtown {

void Read(DataReader& r, LevelItem& out) {
    r.Required("Level", out.Level);
    // 0 would make the progress fraction undefined; the level then asks for 1.
    if (r.Required("NeedEX", out.NeedEX) && out.NeedEX <= 0) {
        r.Problem("NeedEX", "must be positive");
        out.NeedEX = 1;
    }
    r.Required("Title", out.Title);
    r.Optional("Suffix", out.Suffix);
    r.Required("DifficultyGrade", out.DifficultyGrade);
    r.Optional("sIcon", out.sIcon);
    r.Optional("mIcon", out.mIcon);
    r.Optional("lIcon", out.lIcon);
}

void Read(DataReader& r, LevelData& out) { r.Required("LevelInfos", out.LevelInfos); }

}  // namespace mobtown
