// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("trimbola-test-" + std::to_string(random()));
        // A name already taken gives false and costs one of the 100 tries; a real error, such as
        // no right to write there, throws at once.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps remove_all from throwing out of the destructor, which
    // would end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    // Copying byte for byte into a u8string makes the path read the name as UTF-8, whatever the
    // system's code page.
    const std::u8string utf8 =
        (path_ / fs::path(std::u8string(name.begin(), name.end()))).u8string();
    return {utf8.begin(), utf8.end()};
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        const std::u8string utf8 = entry.path().filename().u8string();
        names.emplace_back(utf8.begin(), utf8.end());
    }
    // directory_iterator promises no order, so tests could not compare the list without this.
    std::sort(names.begin(), names.end());
    return names;
}
