// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccountName.h"

#include <array>
#include <cctype>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#define SECURITY_WIN32
#include <security.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

// Finds names for the person and the computer, trying sources in order of preference and giving an
// empty string when they yield nothing. AccountName prefers a full name to a login name, and
// PlayerOfRun consults it only when neither the command line nor the stored value supplies a name.
// On Windows the system's wide strings pass through Utf8; elsewhere the passwd field passes
// through FullNameFromGecos, which turns "& Smith,Room 5" with login "anna" into "Anna Smith".
std::string FullNameFromGecos(std::string_view gecos, std::string_view login) {
    // Without a comma, find gives npos and substr takes the whole field.
    const std::string_view field = gecos.substr(0, gecos.find(','));
    std::string name;
    for (const char c : field) {
        if (c != '&') {
            name += c;
            continue;
        }
        std::string capitalised(login);
        if (!capitalised.empty()) {
            // toupper is undefined for negative values, which a plain char may hold for non-ASCII
            // bytes, hence the cast.
            capitalised[0] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        }
        name += capitalised;
    }
    return name;
}

#ifdef _WIN32

namespace {

std::string Utf8(const wchar_t* text) {
    // A length of -1 counts the ending NUL too: 0 means failure, 1 an empty text, and two Cyrillic
    // letters give 5, trimmed to 4 below.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the NUL
    return utf8;
}

} // namespace

std::string AccountName() {
    ULONG size = 0;
    ::GetUserNameExW(NameDisplay, nullptr, &size);
    if (size > 0) {
        // Zero-filled with one spare element, so the text ends in a NUL.
        std::vector<wchar_t> name(size + 1);
        if (::GetUserNameExW(NameDisplay, name.data(), &size) && name[0] != L'\0') {
            return Utf8(name.data());
        }
    }
    DWORD loginSize = 0;
    ::GetUserNameW(nullptr, &loginSize);
    std::vector<wchar_t> login(loginSize + 1);
    if (loginSize > 0 && ::GetUserNameW(login.data(), &loginSize)) {
        return Utf8(login.data());
    }
    return {};
}

std::string ComputerName() {
    DWORD size = 0;
    ::GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size);
    if (size == 0) {
        return {};
    }
    std::vector<wchar_t> name(size + 1);
    if (!::GetComputerNameExW(ComputerNameDnsHostname, name.data(), &size)) {
        return {};
    }
    return Utf8(name.data());
}

#else

std::string AccountName() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to suggest; the fixed size then serves.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An account without an entry is not an error: the call returns 0 and leaves found null. The
    // entry's strings point into buffer, so they are copied before it goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    const std::string login = entry.pw_name != nullptr ? entry.pw_name : "";
    std::string full = FullNameFromGecos(entry.pw_gecos != nullptr ? entry.pw_gecos : "", login);
    return full.empty() ? login : full;
}

std::string ComputerName() {
    // POSIX allows 255 bytes; a name cut short at the end of the buffer may lack its NUL.
    std::array<char, 256> name{};
    // One byte is held back and stays zero, so the array ends in a NUL even if the name fills the
    // rest.
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

#endif

std::string PlayerOfRun(const std::optional<std::string>& named, std::string_view stored) {
    // A name given as an empty string still counts as given and is returned; only an empty stored
    // value falls through to the account.
    if (named) {
        return *named;
    }
    return stored.empty() ? AccountName() : std::string(stored);
}
