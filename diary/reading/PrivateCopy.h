// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// A private copy of a journal and the log beside it, if any, in a temporary folder of its own
// that goes with the copy: a journal copied while its trainer still wrote, or one beside which
// nothing may be created, can be read whole without anything created beside the original.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::filesystem::path& original);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    PrivateCopy(PrivateCopy&&) = delete;
    PrivateCopy& operator=(PrivateCopy&&) = delete;

    // The copy, or empty when it could not be made (why in Error).
    const std::filesystem::path& File() const { return file_; }
    const std::string& Error() const { return error_; }

private:
    std::string error_; // first: making the folder already writes it
    std::filesystem::path folder_;
    std::filesystem::path file_;
};
