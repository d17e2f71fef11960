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
// hex: or hex(N): data, with an optional comment after it ("; ..."). Nothing when the line is
// not such a line or is malformed.
std::optional<RegEntry> ParseValueLine(std::string_view line);

// The name of a value line and its data, the text after the '='; nothing when the line does not
// start a value.
struct ValueLineHead {
    std::string Name;
    std::string_view Data;
};
std::optional<ValueLineHead> ReadValueLineHead(std::string_view line);

// Whether a value's data deletes it on import: "-", with at most a comment after it.
bool DeletesValue(std::string_view data);

// Where a physical line of a hex value ends its data with the '\' that goes on with the next
// line, a comment allowed after it: that character's index. first tells whether the line is
// the value's first one, with its name; a later line holds hex bytes only.
std::optional<std::size_t> ContinuationMark(std::string_view line, bool first);

// The line the registry editor would export for the value, without a line end.
std::string FormatValueLine(std::string_view name, const RegistryValue& value);

// The comment after a value's data with the blanks before it (" ; English"), taken from its
// last line (its lines as one text); empty when there is none.
std::string_view CommentAtTheEnd(std::string_view lines);

// Case-insensitive as registry names are; ASCII letters only.
bool SameRegistryName(std::string_view a, std::string_view b);

std::string_view TrimBlanks(std::string_view text);
