// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The ANSI code page of the program's texts, Windows-1251, in which the registry editor reads a
// file without byte-order mark: the older export format ("REGEDIT4") is written in it, and so is
// a comment that an editor set to that code page put into a UTF-8 file.

std::string AnsiToUtf8(std::string_view bytes);
// Nothing when a character has no place in the code page.
std::optional<std::string> Utf8ToAnsi(std::string_view text);
// The size of Utf8ToAnsi(text), without making it.
std::optional<std::size_t> AnsiLength(std::string_view text);
// Well-formed UTF-8 as it is; every other byte read as a character of the code page.
std::string Utf8OrAnsiToUtf8(std::string_view bytes);
