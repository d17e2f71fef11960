// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DurableFile.h"

#include <array>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Replaces a file by writing a new temporary file beside it, flushing that to the disk and
// renaming it over the target. Replace holds this order in one place, and the public functions
// that replace a file differ in the callback that fills the open temporary file. Errors travel as
// text: an empty string means success, and the first failure met is the one returned. Once the
// temporary file is open, a failure makes Replace remove it. The alphabet and length below are
// shared by RandomSuffix, which makes an ending, and IsTemporaryOf, which recognises one.
constexpr std::string_view Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t SuffixLength = 6;
// One mebibyte: a copy holds this much in memory at a time, whatever the size of the file.
constexpr std::size_t ChunkBytes = 1 << 20;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Reads errno, so it has to be called straight after the call that failed, before another one
// changes the value.
std::string Reason(const std::string& what, const fs::path& path) {
    return what + " " + Utf8(path) + ": " + std::generic_category().message(errno);
}

// A FILE that closes itself.
class File {
public:
    // A failed open leaves a null stream and throws nothing, so callers test Get() before they use
    // the file.
    File(const fs::path& path, bool write) : file_(Open(path, write)) {}
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&&) = delete;
    File& operator=(File&&) = delete;

    std::FILE* Get() const { return file_; }
    bool Close() {
        // fclose writes out what is still buffered and so can fail even after good writes. The
        // pointer is cleared either way, since the stream is gone, and the destructor's later call
        // then does nothing.
        const bool closed = file_ == nullptr || std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }
    // Flushed through the system's cache to the disk.
    bool Sync() const {
        // Two steps: fflush hands the C library's buffer to the system, and only then can the
        // system be told to put it on the disk. The stream must be open.
        if (std::fflush(file_) != 0) {
            return false;
        }
#ifdef _WIN32
        return ::_commit(::_fileno(file_)) == 0;
#else
        return ::fsync(::fileno(file_)) == 0;
#endif
    }

private:
    static std::FILE* Open(const fs::path& path, bool write) {
        if (write) {
            return CreateNew(path);
        }
#ifdef _WIN32
        return ::_wfopen(path.c_str(), L"rb");
#else
        return std::fopen(path.c_str(), "rb");
#endif
    }

    // A new file only: whatever is found at the name (a file, or a link planted there to have
    // this program write through it) makes it fail. Readable by the owner and the folder's
    // group, whatever the umask says: a class folder's teachers read it through the group.
    static std::FILE* CreateNew(const fs::path& path) {
#ifdef _WIN32
        HANDLE handle =
            ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
        // Once the descriptor exists it owns the handle, and once the stream exists it owns the
        // descriptor. Each failure therefore closes just the outermost one made so far.
        if (descriptor < 0) {
            ::CloseHandle(handle);
            return nullptr;
        }
        std::FILE* file = ::_fdopen(descriptor, "wb");
        if (file == nullptr) {
            ::_close(descriptor);
        }
        return file;
#else
        constexpr mode_t OwnerAndGroupRead = S_IRUSR | S_IWUSR | S_IRGRP;
        const int descriptor = ::open(
            path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OwnerAndGroupRead);
        if (descriptor < 0) {
            return nullptr;
        }
        // The umask cuts the mode given to open: 0640 under a umask of 077 comes out as 0600.
        // Setting it again through the descriptor restores the group's right without looking the
        // name up a second time.
        if (::fchmod(descriptor, OwnerAndGroupRead) != 0) {
            ::close(descriptor);
            std::error_code ignored;
            // Replace returns at once on a null stream, before its own cleanup, so the file just
            // made is removed here.
            fs::remove(path, ignored);
            return nullptr;
        }
        std::FILE* file = ::fdopen(descriptor, "wb");
        if (file == nullptr) {
            ::close(descriptor);
        }
        return file;
#endif
    }

    std::FILE* file_ = nullptr;
};

// Both names lie in one folder, so on POSIX this is one atomic step. On Windows the move would
// fail on an existing target without the replace flag, and the write-through flag makes the call
// wait until the move is on the disk.
bool RenameOver(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// The callback gets the open stream, returns an empty string or the reason it failed, and leaves
// the closing to this function.
template <typename Fill>
std::string Replace(const fs::path& target, const std::string& suffix, const Fill& fill) {
    fs::path temporary = target;
    // The += operator appends to the name without a separator: "a.txt" with the ending "Xy12Zq"
    // becomes "a.txt.Xy12Zq" in the same folder.
    temporary += ".";
    temporary += suffix;
    File out(temporary, true);
    if (out.Get() == nullptr) {
        // Nothing is removed here, as a name already taken belongs to a file this call did not
        // make.
        return Reason("cannot create", temporary);
    }
    std::string failure = fill(out.Get());
    if (failure.empty() && !out.Sync()) {
        failure = Reason("cannot write", temporary);
    }
    // Close stands first in the condition so that it runs even after an earlier failure. It must
    // come before the rename and the removal, which Windows refuses while the file is open here.
    if (!out.Close() && failure.empty()) {
        failure = Reason("cannot write", temporary);
    }
    if (failure.empty() && !RenameOver(temporary, target)) {
        failure = "cannot rename " + Utf8(temporary) + " to " + Utf8(target);
    }
    if (!failure.empty()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return failure;
}

} // namespace

std::string RandomSuffix() {
    // One generator for each thread, seeded at its first use, so threads share no state and need
    // no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    // Both ends are included: 62 characters give the indexes 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < SuffixLength; ++i) {
        suffix += Letters[pick(random)];
    }
    return suffix;
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    // The length is tested first, which keeps the index of the dot inside the name. For the target
    // "a.db" a name needs 4 + 1 + 6 = 11 characters, as "a.db.Ab12Cd" has.
    if (name.size() != target.size() + 1 + SuffixLength || !name.starts_with(target) ||
        name[target.size()] != '.') {
        return false;
    }
    return name.find_first_not_of(Letters, target.size() + 1) == std::string::npos;
}

std::string ReplaceWithCopy(const fs::path& from, const fs::path& target) {
    return ReplaceWithCopy(from, target, RandomSuffix());
}

std::string ReplaceWithCopy(const fs::path& from, const fs::path& target,
                            const std::string& suffix) {
    // The source is opened before the temporary file is made, so an unreadable source leaves the
    // target's folder untouched.
    const File in(from, false);
    if (in.Get() == nullptr) {
        return Reason("cannot read", from);
    }
    return Replace(target, suffix, [&](std::FILE* out) -> std::string {
        std::vector<char> buffer(ChunkBytes);
        for (;;) {
            const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.Get());
            if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) {
                return Reason("cannot write into", target.parent_path());
            }
            // A short read means the end or an error, and ferror tells which. A file of exactly
            // one chunk takes a second read, which gets 0 bytes and ends the loop.
            if (got < buffer.size()) {
                return std::ferror(in.Get()) != 0 ? Reason("cannot read", from) : std::string();
            }
        }
    });
}

std::string ReplaceWithBytes(std::string_view bytes, const fs::path& target) {
    return Replace(target, RandomSuffix(), [&](std::FILE* out) -> std::string {
        // An empty view writes 0 of 0 bytes, which counts as success and leaves an empty target.
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
            return Reason("cannot write into", target.parent_path());
        }
        return {};
    });
}
