// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/settings/TempFolder.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>

// Lets mkdtemp replace the X's in the pattern's own buffer, which then holds the real path, and
// later deletes that whole tree.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trimbola-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
