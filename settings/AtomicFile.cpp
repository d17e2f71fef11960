// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// What mkstemp puts after the file's name and the dot.
constexpr std::size_t TemporarySuffixLength = 6;
// Links followed at most, as the system itself does.
constexpr int MaxLinks = 40;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A settings file may name the prize program: keep it private unless the old file was not.
void CopyPermissions(int fd, const fs::path& target) {
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    ::fchmod(fd, mode);
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a chain of links ends at, which need not exist yet; nothing for a loop.
std::optional<fs::path> ResolveLinks(fs::path path) {
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return std::nullopt;
}

bool IsTemporaryName(std::string_view name, std::string_view targetName) {
    if (name.size() != targetName.size() + 1 + TemporarySuffixLength ||
        !name.starts_with(targetName) || name[targetName.size()] != '.') {
        return false;
    }
    const auto isSuffixChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    return std::ranges::all_of(name.substr(targetName.size() + 1), isSuffixChar);
}

bool SameFile(int fd, const fs::path& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A temporary file of ours that no replacement holds locked was left by one that was killed.
void RemoveIfAbandoned(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

void RemoveAbandonedTemporaries(const fs::path& target) {
    const std::string targetName = target.filename().string();
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsTemporaryName(entry->path().filename().string(), targetName)) {
            RemoveIfAbandoned(entry->path());
        }
    }
}

// Locked before anything is written, so a cleaner in another process leaves it alone; a cleaner
// that removed it before the lock was taken makes us start over with a new one.
int CreateLockedTemporary(std::string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = name + ".XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        if (::flock(fd, LOCK_EX) == 0 && SameFile(fd, pattern)) {
            name = std::move(pattern);
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

// Read in place, with room for one byte more to see a file that grows while it is read.
FileContents ReadAll(int fd, std::size_t size, std::size_t maxBytes) {
    FileContents contents{ReadStatus::Read, {}};
    std::string& bytes = contents.Bytes;
    bytes.resize(size + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                return {ReadStatus::TooLarge, {}, filled};
            }
            bytes.resize(std::min(2 * filled, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {ReadStatus::Unreadable, {}};
        }
        if (got == 0) {
            bytes.resize(filled);
            return contents;
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace

FileContents ReadSmallFile(const fs::path& path, std::size_t maxBytes) {
    // Without blocking, so that a pipe put in the file's place cannot stall the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return {errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {ReadStatus::Unreadable, {}};
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return {ReadStatus::TooLarge, {}, size};
    }
    FileContents contents = ReadAll(fd, static_cast<std::size_t>(size), maxBytes);
    ::close(fd);
    return contents;
}

std::optional<FileReplacement> FileReplacement::Begin(const fs::path& target) {
    const auto resolved = ResolveLinks(target);
    if (!resolved) {
        return std::nullopt;
    }
    std::error_code error;
    if (!resolved->parent_path().empty()) {
        fs::create_directories(resolved->parent_path(), error);
    }
    if (error) {
        return std::nullopt;
    }
    RemoveAbandonedTemporaries(*resolved);
    std::string temporary = resolved->string();
    const int fd = CreateLockedTemporary(temporary);
    if (fd < 0) {
        return std::nullopt;
    }
    CopyPermissions(fd, *resolved);
    return FileReplacement(*resolved, std::move(temporary), fd);
}

FileReplacement::FileReplacement(fs::path target, fs::path temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileReplacement::~FileReplacement() {
    Discard();
}

void FileReplacement::Discard() noexcept {
    if (fd_ >= 0) {
        ::unlink(temporary_.c_str()); // still locked, so no cleaner can have taken its name
        ::close(fd_);
        fd_ = -1;
    }
}

bool FileReplacement::CanStillReplace() const {
    struct stat status {};
    if (fd_ < 0 || !SameFile(fd_, temporary_)) {
        return false;
    }
    return ::lstat(target_.c_str(), &status) == 0 ? S_ISREG(status.st_mode) : errno == ENOENT;
}

bool FileReplacement::Commit(std::string_view bytes, const BeforeReplaceHook& beforeReplace) {
    if (fd_ < 0 || !WriteAll(fd_, bytes) || ::fsync(fd_) != 0) {
        return false;
    }
    if (beforeReplace) {
        beforeReplace(temporary_);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return false;
    }
    ::close(fd_); // the lock goes with it, now that the name is gone
    fd_ = -1;
    SyncFolder(target_.parent_path());
    return true;
}
