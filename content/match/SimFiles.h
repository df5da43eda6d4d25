#pragma once

#include <string>
#include <string_view>

namespace Stackfall {

// The run's output files are written beside their target and renamed over it, so a failed write never
// leaves half a file and an old file stays whole until the new one is complete.
class SimFiles {
public:
    // False with the reason in `error`.
    [[nodiscard]] static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace Stackfall
