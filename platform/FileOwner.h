// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// What a name in a folder is, looked at without following a link: enough to tell a file of this
// account's from one another account put there. Qt-free, for any thread.
struct FileFacts {
    bool Exists = false;
    bool Link = false; // a symbolic link (on Windows any reparse point)
    bool Regular = false;
    bool Directory = false;
    // The owner as the system names it: the uid in decimal on Linux, the SID as "S-1-5-…" on
    // Windows; empty when it could not be read.
    std::string Owner;
};
FileFacts LookAt(const std::filesystem::path& path);

// The account this program runs as, named as FileFacts::Owner names owners.
std::string RunningAccount();

// Whether this account may write into the file or folder (create, replace or delete in a folder)
// as the system decides it: the mode bits and groups on Linux, the effective rights on Windows.
bool MayWrite(const std::filesystem::path& path);
