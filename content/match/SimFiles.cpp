/*
 * Puts the bytes in a partial file first and moves it into place only when the stream reports no
 * failure.
 */
#include "content/match/SimFiles.h"

#include "engine/platform/PartialFile.h"

#include <fstream>

namespace Stackfall {

bool SimFiles::Write(const std::string& path, std::string_view bytes, std::string& error) {
    engine::PartialFile partial(path);
    if (!partial.FolderExists(error)) return false;
    {
        std::ofstream out(partial.path(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test below, since a full disk may only show once buffered bytes go
        // out.
        out.flush();
        if (!out) {
            error = "cannot be written";
            out.close();
            partial.Discard();
            return false;
        }
    }
    return partial.PutInPlace(error);
}

}  // namespace Stackfall
