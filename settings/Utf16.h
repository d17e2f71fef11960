// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> UTF-16 for registry data and names. Malformed input never fails: each bad
// sequence becomes U+FFFD, so a damaged string still reads as text.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
