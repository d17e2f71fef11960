// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NetworkFilesystem.h"

#include <array>
#include <filesystem>
#include <system_error>

#ifdef __linux__
#include <sys/vfs.h>
#endif

namespace {

// The magic numbers of linux/magic.h and the CIFS client's own.
constexpr std::array<std::int64_t, 4> NetworkTypes = {
    0x6969,     // NFS
    0x517B,     // SMB (smbfs)
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2 (the cifs client's newer protocol)
};

} // namespace

bool IsNetworkFilesystemType(std::int64_t statfsType) {
    // statfs gives the type in a signed word: the CIFS numbers come out negative in 32 bits.
    const auto type = static_cast<std::int64_t>(static_cast<std::uint32_t>(statfsType));
    for (const std::int64_t network : NetworkTypes) {
        if (type == network) {
            return true;
        }
    }
    return false;
}

bool OnNetworkFilesystem(const std::string& path) {
#ifdef __linux__
    std::filesystem::path folder = path;
    std::error_code error;
    while (!folder.empty() && !std::filesystem::exists(folder, error)) {
        if (folder == folder.parent_path()) {
            return false;
        }
        folder = folder.parent_path();
    }
    struct statfs facts {};
    if (folder.empty() || ::statfs(folder.c_str(), &facts) != 0) {
        return false;
    }
    return IsNetworkFilesystemType(static_cast<std::int64_t>(facts.f_type));
#else
    (void)path;
    return false;
#endif
}
