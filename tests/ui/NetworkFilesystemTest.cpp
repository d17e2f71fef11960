// SPDX-License-Identifier: GPL-3.0-or-later
// Which folders count as network shares, by the file system type statfs gives.
#include "platform/NetworkFilesystem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(NetworkFilesystem, NfsAndSmbAreNetworkTheRestIsNot) {
    const struct {
        std::int64_t Type;
        bool Network;
        const char* Name;
    } cases[] = {
        {0x6969, true, "nfs"},
        {0x517B, true, "smbfs"},
        {0xFF534D42, true, "cifs"},
        {0xFE534D42, true, "smb2"},
        {static_cast<std::int32_t>(0xFF534D42U), true, "cifs in a signed 32-bit word"},
        {0xEF53, false, "ext4"},
        {0x58465342, false, "xfs"},
        {0x9123683E, false, "btrfs"},
        {0x01021994, false, "tmpfs"},
        {0x794C7630, false, "overlayfs"},
        {0x65735546, false, "fuse"},
        {0x5346544E, false, "ntfs"},
        {0x4D44, false, "vfat"},
        {0, false, "unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNetworkFilesystemType(c.Type), c.Network) << c.Name;
    }
}

TEST(NetworkFilesystem, ALocalFolderAndOneNotYetMadeAreNoShare) {
    const QTemporaryDir dir;
    EXPECT_FALSE(OnNetworkFilesystem(dir.path().toStdString()));
    // The journal's folder before the first start: judged by the folder above it that exists.
    EXPECT_FALSE(
        OnNetworkFilesystem((dir.path() + QStringLiteral("/a/b/journal.sqlite3")).toStdString()));
}
