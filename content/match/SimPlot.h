#pragma once

#include <string>
#include <vector>

#include "content/match/SimReport.h"

namespace Stackfall {

// The finish-time spread of a balance run as a picture: a column per level, a dot per match at its finish
// time, the level's reference time marked across its column, and labelled axes. Drawn into memory and
// written as a PNG file, whole or not at all.
class SimPlot {
public:
    static constexpr int HEIGHT = 420;
    static constexpr int COLUMN_WIDTH = 48;

    // RGBA, top row first.
    static std::vector<unsigned char> Draw(const SimReport& report, int& outWidth, int& outHeight);
    // False with the reason in `error`.
    [[nodiscard]] static bool Write(const SimReport& report, const std::string& path, std::string& error);
};

}  // namespace Stackfall
