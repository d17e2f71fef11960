// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Activates a keyboard layout: on Windows by its identifier ("00000409", US English), under X11
// by its XKB name ("us"). Where the desktop has no such layout configured, nothing happens.
void SelectKeyboardLayout(const std::string& windowsLayout, const std::string& x11Layout);

// The XKB group of a layout ("us"), among the comma-separated layouts of the X server's
// configuration, e.g. "us,ru"; none when absent or when no layout is named.
std::optional<int> XkbGroupForLayout(std::string_view configuredLayouts,
                                     std::string_view x11Layout);
