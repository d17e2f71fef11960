// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The URI that opens the file at the UTF-8 path immutable: read in place, nothing created or
// locked beside it. The characters a URI gives a meaning are escaped.
std::string ImmutableFileUri(const std::string& path);
