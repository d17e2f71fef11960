// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target)
        : name_(target.string() + ".XXXXXX"), fd_(::mkstemp(name_.data())), created_(fd_ >= 0) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        Close();
        if (created_ && !kept_) {
            ::unlink(name_.c_str());
        }
    }

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }
    int Descriptor() const { return fd_; }
    bool Close() {
        const bool closed = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }
    void Keep() { kept_ = true; }

private:
    std::string name_;
    int fd_;
    bool created_;
    bool kept_ = false;
};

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
void CopyPermissions(int fd, const std::filesystem::path& target) {
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    ::fchmod(fd, mode);
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileContents ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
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
    FileContents contents{ReadStatus::Read, {}};
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || contents.Bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            contents = {ReadStatus::Unreadable, {}};
            break;
        }
        if (got == 0) {
            break;
        }
        contents.Bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const BeforeReplaceHook& beforeReplace) {
    std::error_code error;
    if (!target.parent_path().empty()) {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    if (error) {
        return false;
    }
    TemporaryFile temporary(target);
    if (!temporary.IsOpen()) {
        return false;
    }
    CopyPermissions(temporary.Descriptor(), target);
    if (!WriteAll(temporary.Descriptor(), bytes) || ::fsync(temporary.Descriptor()) != 0 ||
        !temporary.Close()) {
        return false;
    }
    if (beforeReplace) {
        beforeReplace(temporary.Name());
    }
    if (::rename(temporary.Name().c_str(), target.c_str()) != 0) {
        return false;
    }
    temporary.Keep();
    SyncFolder(target.parent_path());
    return true;
}
