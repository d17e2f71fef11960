// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrivateFolder.h"

#include "journal/Utf8Path.h"
#include "platform/DurableFile.h"

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Makes a folder under a random name and removes it with its contents when the object ends. The
// constructor hands MakeFolder one name after another: a taken name leads to the next try, while
// another failure ends the search. After construction either path_ or error_ is filled, never
// both, so a caller tests Path() before using it.
enum class Made { Yes, Taken, Failed };

#ifdef _WIN32
Made MakeFolder(const fs::path& path, std::error_code& error) {
    if (fs::create_directory(path, error)) {
        return Made::Yes;
    }
    // create_directory returns false without an error when a folder of that name is already there.
    return error ? Made::Failed : Made::Taken;
}
#else
// The mode set again through the folder just made, as the umask may have taken the owner's
// own bits away.
Made MakeFolder(const fs::path& path, std::error_code& error) {
    if (::mkdir(path.c_str(), S_IRWXU) != 0) {
        const int failure = errno;
        error.assign(failure, std::generic_category());
        return failure == EEXIST ? Made::Taken : Made::Failed;
    }
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool owned = folder >= 0 && ::fchmod(folder, S_IRWXU) == 0;
    // errno is read before the close below can change it.
    error.assign(owned ? 0 : errno, std::generic_category());
    if (folder >= 0) {
        ::close(folder);
    }
    // A folder whose mode could not be set is taken away again, so a failure leaves no path to the
    // caller.
    if (!owned) {
        ::rmdir(path.c_str());
        return Made::Failed;
    }
    return Made::Yes;
}
#endif

} // namespace

PrivateFolder::PrivateFolder(const fs::path& parent, const std::string& prefix) {
    // Six characters out of 62 give about 57 billion names, so a few tries are ample, and the
    // limit keeps the loop from running on.
    constexpr int Tries = 16;
    std::error_code error;
    for (int i = 0; i < Tries; ++i) {
        const std::string name = prefix + RandomSuffix();
        const fs::path path = parent / PathFromUtf8(name);
        switch (MakeFolder(path, error)) {
        case Made::Yes:
            path_ = path;
            return;
        case Made::Taken:
            continue;
        case Made::Failed:
            error_ =
                "cannot make a private folder in " + Utf8FromPath(parent) + ": " + error.message();
            return;
        }
    }
    error_ =
        "cannot make a private folder in " + Utf8FromPath(parent) + ": every name tried is taken";
}

PrivateFolder::~PrivateFolder() {
    Remove();
}

void PrivateFolder::Remove() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        // The cleared path turns a second call, such as the destructor's after an explicit one,
        // into nothing.
        path_.clear();
    }
}
