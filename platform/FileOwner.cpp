// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileOwner.h"

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32

namespace {

// Tells what a name in a folder is, who owns it and whether the running account may write to it,
// with one half for Windows and one for POSIX systems. Within each half, LookAt and RunningAccount
// write an account as text in the same form, a SID or a decimal uid, so the two compare as plain
// strings. LookAt leaves what it cannot find out at its default, and an empty owner therefore
// means unknown. MayWrite builds on LookAt and answers no for a name that does not exist.
std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    // The size counts the closing null: "ab" gives 3, so the string gets 2 characters and the
    // second call's null falls on the string's own terminator.
    std::string utf8(static_cast<std::size_t>(size - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Empty when the SID is null or cannot be converted. The system allocates the text, so it is
// copied before LocalFree gives it back.
std::string SidText(PSID sid) {
    LPWSTR text = nullptr;
    if (sid == nullptr || ::ConvertSidToStringSidW(sid, &text) == 0) {
        return {};
    }
    std::string owner = Utf8(text);
    ::LocalFree(text);
    return owner;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        // Both values mean no handle: CreateFileW reports failure with INVALID_HANDLE_VALUE, while
        // other calls leave null.
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&&) = delete;
    Handle& operator=(Handle&&) = delete;
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

// The name itself, not what a link points to.
HANDLE OpenName(const std::filesystem::path& path, DWORD access) {
    // Full sharing keeps this short look from blocking other programs, and a folder can be opened
    // only with the backup flag.
    return ::CreateFileW(
        path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

FileFacts LookAt(const std::filesystem::path& path) {
    FileFacts facts;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return facts;
    }
    facts.Exists = true;
    facts.Link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // A link to a folder carries the directory attribute too. Testing Link first keeps at most one
    // of the three kinds true.
    facts.Directory = !facts.Link && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.Regular = !facts.Link && !facts.Directory && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    // Reading the owner needs no more than this right. When even that is refused, the kind found
    // above is still returned, with an empty owner.
    const Handle file(OpenName(path, READ_CONTROL));
    if (!file.Valid()) {
        return facts;
    }
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file.Get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) == ERROR_SUCCESS) {
        // The owner points into the descriptor, so its text is made before the descriptor is
        // freed.
        facts.Owner = SidText(owner);
        ::LocalFree(descriptor);
    }
    return facts;
}

std::string RunningAccount() {
    HANDLE raw = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw) == 0) {
        return {};
    }
    const Handle token(raw);
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    // The call above is given no buffer and is expected to fail; it serves to learn the size.
    if (size == 0) {
        return {};
    }
    const auto buffer = std::make_unique<unsigned char[]>(size);
    if (::GetTokenInformation(token.Get(), TokenUser, buffer.get(), size, &size) == 0) {
        return {};
    }
    // The SID lies inside the buffer, so it is turned into text while the buffer still lives.
    return SidText(reinterpret_cast<const TOKEN_USER*>(buffer.get())->User.Sid);
}

bool MayWrite(const std::filesystem::path& path) {
    const FileFacts facts = LookAt(path);
    if (!facts.Exists) {
        return false;
    }
    // What the account's token may do with the object, as the system's own check decides it.
    // On a folder the same bits mean adding a file or a subfolder.
    const DWORD wanted = FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE;
    // Opening is the whole test: only an existing name is opened, nothing is written, and the
    // handle closes on return.
    const Handle probe(OpenName(path, wanted));
    if (probe.Valid()) {
        return true;
    }
    // Opening for one of the rights alone is enough to write in some way.
    for (const DWORD right : {DWORD{FILE_WRITE_DATA}, DWORD{FILE_APPEND_DATA}, DWORD{DELETE},
                              DWORD{WRITE_DAC}, DWORD{WRITE_OWNER}}) {
        // The rights to change the access list or the owner count as well, since with either the
        // account can grant itself the others.
        const Handle one(OpenName(path, right));
        if (one.Valid()) {
            return true;
        }
    }
    return false;
}

#else

FileFacts LookAt(const std::filesystem::path& path) {
    FileFacts facts;
    struct stat status {};
    // lstat describes a link itself, so for a link the owner below is the link's and not its
    // target's.
    if (::lstat(path.c_str(), &status) != 0) {
        return facts;
    }
    facts.Exists = true;
    facts.Link = S_ISLNK(status.st_mode);
    facts.Regular = S_ISREG(status.st_mode);
    facts.Directory = S_ISDIR(status.st_mode);
    facts.Owner = std::to_string(status.st_uid);
    return facts;
}

std::string RunningAccount() {
    return std::to_string(::geteuid());
}

bool MayWrite(const std::filesystem::path& path) {
    // The owner may always give itself the right back: owning counts as writing.
    const FileFacts facts = LookAt(path);
    // A file of uid 1000 with mode 0400 counts as writable for that account, although access alone
    // would say no.
    return facts.Exists && (facts.Owner == RunningAccount() || ::access(path.c_str(), W_OK) == 0);
}

#endif
