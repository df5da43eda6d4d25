#pragma once

#include <cstdlib>
#include <filesystem>

namespace stackfall_app_test {

// The repository's content folder: STACKFALL_SOURCE_DIR's, else the one beside these tests.
inline std::filesystem::path RepositoryContent() {
    const char* source = std::getenv("STACKFALL_SOURCE_DIR");
    const std::filesystem::path root = source && *source
                                           ? std::filesystem::path(source)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "content";
}

}  // namespace stackfall_app_test
