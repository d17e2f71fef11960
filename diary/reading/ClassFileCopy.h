// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// A private copy of a journal and the log beside it, in a temporary folder of its own that goes
// with the copy: a journal copied while its trainer still wrote can be read whole without
// anything created beside the original.
class ClassFileCopy {
public:
    explicit ClassFileCopy(const std::filesystem::path& original);
    ~ClassFileCopy();
    ClassFileCopy(const ClassFileCopy&) = delete;
    ClassFileCopy& operator=(const ClassFileCopy&) = delete;
    ClassFileCopy(ClassFileCopy&&) = delete;
    ClassFileCopy& operator=(ClassFileCopy&&) = delete;

    // The copy, or empty when it could not be made (why in Error).
    const std::filesystem::path& File() const { return file_; }
    const std::string& Error() const { return error_; }

private:
    std::string error_; // first: making the folder already writes it
    std::filesystem::path folder_;
    std::filesystem::path file_;
};
