/*
 * Creates a uniquely named temporary folder and tries to remove it with its contents on
 * destruction.
 */
#include "support/TempDir.h"

#include <stdexcept>
#include <string>

#include <cstdlib>

namespace stackfall_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stackfall-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken away write permission, which would block the removal; errors are
    // ignored so that the destructor does not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace stackfall_test
