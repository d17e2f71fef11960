// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Activates a keyboard layout by its Windows identifier: "00000409" (US English) or "00000419"
// (Russian). Where the desktop has no such layout configured, nothing happens.
void SelectKeyboardLayout(const std::string& layoutId);

// The XKB group whose layout stands for a Windows identifier ("us" or "ru"), among the
// comma-separated layouts of the X server's configuration, e.g. "us,ru"; none when absent.
std::optional<int> XkbGroupForLayout(std::string_view configuredLayouts, std::string_view layoutId);
