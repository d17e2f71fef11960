// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// A folder only this account may enter, made new in parent as "<prefix><six characters>" and
// removed with all it holds when the object goes: where a copy of a child's answers may lie for
// a moment in a temporary folder other accounts share. On Linux it is made with mode 0700 by a
// mkdir that fails on any name already there, a link included; on Windows the account's own
// temporary folder it is made in is closed to others already. Qt-free, for any thread.
class PrivateFolder {
public:
    PrivateFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    PrivateFolder(PrivateFolder&&) = delete;
    PrivateFolder& operator=(PrivateFolder&&) = delete;

    // Empty when it could not be made, and Error() tells why.
    const std::filesystem::path& Path() const { return path_; }
    const std::string& Error() const { return error_; }
    // Removes it now, with what it holds.
    void Remove();

private:
    std::filesystem::path path_;
    std::string error_;
};
