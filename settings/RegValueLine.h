// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryValue.h"

#include <optional>
#include <string>
#include <string_view>

// One named value of a .reg file. The default value "@" has the empty name.
struct RegEntry {
    std::string Name;
    RegistryValue Value;
};

// Reads one value line, its continuation lines already joined: "name"="text", dword:,
// hex: or hex(N): data. Nothing when the line is not such a line or is malformed.
std::optional<RegEntry> ParseValueLine(std::string_view line);

// The name of a value line, whatever its data; nothing when the line does not start a value.
std::optional<std::string> ValueLineName(std::string_view line);

// Whether a physical line is a hex value line that goes on with the next line ('\' at the end).
bool ContinuesOnNextLine(std::string_view line);

// The line the registry editor would export for the value, without a line end.
std::string FormatValueLine(std::string_view name, const RegistryValue& value);

// Case-insensitive as registry names are; ASCII letters only.
bool SameRegistryName(std::string_view a, std::string_view b);

std::string_view TrimBlanks(std::string_view text);
