// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> UTF-16 for registry data and names. Malformed input never fails: each bad
// sequence becomes U+FFFD, so a damaged string still reads as text.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// One code point at text[pos], U+FFFD for a bad sequence; pos moves past what it took.
char32_t NextUtf8(std::string_view text, std::size_t& pos);
// The length of the well-formed sequence at text[pos]; 0 when the byte there starts none.
std::size_t WellFormedUtf8Length(std::string_view text, std::size_t pos);
void AppendUtf8(std::string& out, char32_t c);

// UTF-16 code units as little-endian bytes, as the registry and its exports hold them. An odd
// last byte becomes U+FFFD.
std::u16string Utf16FromLittleEndian(std::string_view bytes);
std::string Utf16ToLittleEndian(std::u16string_view text);
// Utf16ToUtf8(Utf16FromLittleEndian(bytes)) in one pass, for whole files.
std::string Utf16LittleEndianToUtf8(std::string_view bytes);
// Appends Utf16ToLittleEndian(Utf8ToUtf16(text)) in one pass, for whole files.
void AppendUtf16LittleEndian(std::string& bytes, std::string_view text);
