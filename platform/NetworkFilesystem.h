// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Whether a file system, named by the type statfs gives, lives on another computer: NFS and
// SMB/CIFS, the shares schools put home folders on.
bool IsNetworkFilesystemType(std::int64_t statfsType);

// Whether the path, or the nearest folder above it that exists, is on such a file system.
// Always false on Windows, where the journal's folder is the never-roaming local one.
bool OnNetworkFilesystem(const std::string& path);
