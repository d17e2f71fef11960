// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegValueLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Reads a single value line of a registry export into a name and typed bytes, and writes such a
// line back. Reading goes through SplitValueLine, which takes the name and the '=', then
// ParseData, which picks the form by how the data begins; FormatValueLine goes the other way. The
// parsers share one string_view passed by reference and shorten it from the front as they consume
// it. Those views, and the ones handed back to callers, point into the caller's line, so that text
// has to outlive them.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// CR counts as blank, so a line cut at the LF of a CRLF pair reads the same as one that ended in a
// lone LF.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// What comes before a comment: a ';' starts one wherever data holds no quotes.
std::string_view BeforeComment(std::string_view data) {
    // With no ';' find gives npos, which min turns into the whole length.
    return TrimBlanks(data.substr(0, std::min(data.find(';'), data.size())));
}

// Nothing but blanks or a comment: what may follow a value's data.
bool EndsTheData(std::string_view rest) {
    return BeforeComment(rest).empty();
}

// Letter case is ignored, so "DWORD:" and "Hex(" are accepted too. The text is shortened only on a
// match, which lets callers try one prefix after another.
bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !SameRegistryName(text.substr(0, prefix.size()), prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// A quoted text with the export's escapes \\ and \". Other backslashes stand for themselves,
// as in a hand-written "C:\Games\prize.exe".
std::optional<std::string> ConsumeQuoted(std::string_view& text) {
    // When the closing quote is missing, the opening one is already gone from text, so a caller
    // must not go on reading it after a failure.
    if (!ConsumePrefix(text, "\"")) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t stop = text.find_first_of("\"\\", from);
        if (stop == std::string_view::npos) {
            return std::nullopt;
        }
        out.append(text.substr(from, stop - from));
        if (text[stop] == '"') {
            text.remove_prefix(stop + 1);
            return out;
        }
        // Only a backslash before another backslash or a quote is dropped: \" yields a quote and
        // does not close the text, while in C:\Games the backslash stays and reading resumes at
        // the G.
        const bool escape =
            stop + 1 < text.size() && (text[stop + 1] == '\\' || text[stop + 1] == '"');
        out += text[escape ? stop + 1 : stop];
        from = stop + (escape ? 2 : 1);
    }
}

std::optional<std::uint32_t> ParseHexNumber(std::string_view digits, std::size_t maxDigits) {
    std::uint32_t number = 0;
    // The callers allow at most 8 digits, so the number fits 32 bits.
    if (digits.empty() || digits.size() > maxDigits) {
        return std::nullopt;
    }
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "1g" would read as
    // 1 without the check of where it ended.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// "aa,bb, cc" with an optional trailing comma; an empty list is zero bytes.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    text = TrimBlanks(text);
    while (!text.empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        const auto byte = ParseHexNumber(TrimBlanks(text.substr(0, comma)), 2);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        // After the last byte there is no comma to skip, hence the min. "aa,bb," leaves nothing
        // after bb and ends the loop, but "aa,,bb" leaves an empty piece, which ParseHexNumber
        // refuses.
        text.remove_prefix(std::min(comma + 1, text.size()));
        text = TrimBlanks(text);
    }
    return bytes;
}

std::optional<RegistryValue> ParseHexData(std::string_view data) {
    std::uint32_t type = RegTypeBinary;
    if (ConsumePrefix(data, "(")) {
        const std::size_t close = data.find(')');
        // The type is itself hexadecimal: hex(10): is type 16. With no ')' the substr takes all
        // the data, harmless because the next check refuses that case before close is used.
        const auto number = ParseHexNumber(data.substr(0, close), 8);
        if (close == std::string_view::npos || !number) {
            return std::nullopt;
        }
        type = *number;
        data.remove_prefix(close + 1);
    }
    if (!ConsumePrefix(data, ":")) {
        return std::nullopt;
    }
    auto bytes = ParseHexBytes(BeforeComment(data));
    if (!bytes) {
        return std::nullopt;
    }
    return RegistryValue{type, std::move(*bytes)};
}

std::optional<RegistryValue> ParseData(std::string_view data) {
    if (data.starts_with('"')) {
        const auto text = ConsumeQuoted(data);
        // ConsumeQuoted has moved data past the closing quote, so "a" ; note is accepted and "a"b
        // is not.
        if (!text || !EndsTheData(data)) {
            return std::nullopt;
        }
        return StringValue(*text);
    }
    if (ConsumePrefix(data, "dword:")) {
        // Fewer than 8 digits will do: dword:14 is 20.
        const auto number = ParseHexNumber(BeforeComment(data), 8);
        return number ? std::optional(DwordValue(*number)) : std::nullopt;
    }
    if (ConsumePrefix(data, "hex")) {
        return ParseHexData(data);
    }
    return std::nullopt;
}

// The name and what follows its '='; nothing when the line does not start a value.
std::optional<std::pair<std::string, std::string_view>> SplitValueLine(std::string_view line) {
    line = TrimBlanks(line);
    std::optional<std::string> name;
    // The unquoted @ stands for the default value, whose name is empty.
    if (ConsumePrefix(line, "@")) {
        name = std::string();
    } else {
        name = ConsumeQuoted(line);
    }
    line = TrimBlanks(line);
    if (!name || !ConsumePrefix(line, "=")) {
        return std::nullopt;
    }
    return std::pair{std::move(*name), TrimBlanks(line)};
}

// Doubles every backslash, even those ConsumeQuoted would take singly. Otherwise a text ending in
// a backslash would turn the closing quote into an escaped one.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// Text the quoted form can carry without change: one line, nothing after the NUL.
bool FitsQuotedForm(const RegistryValue& value) {
    const auto text = StringOf(value);
    // Rebuilding the value and comparing catches whatever the quoted form would lose: "ab" stored
    // without its NUL is 4 bytes, the rebuilt one 6, so it has to go out as hex.
    return text && text->find_first_of("\r\n") == std::string::npos && StringValue(*text) == value;
}

std::string FormatHex(const RegistryValue& value) {
    // The longest prefix, hex(ffffffff):, takes 15 characters with its NUL.
    char prefix[24];
    if (value.Type == RegTypeBinary) {
        std::snprintf(prefix, sizeof prefix, "hex:");
    } else {
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.Type));
    }
    std::string out = prefix;
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x", value.Data[i]);
        out += byte;
    }
    return out;
}

std::string FormatData(const RegistryValue& value) {
    if (value.Type == RegTypeString && FitsQuotedForm(value)) {
        return '"' + Escape(*StringOf(value)) + '"';
    }
    // DwordOf also accepts shorter data, but dword: reads back as four bytes. A two-byte 01 00 is
    // therefore written as hex(4):01,00 to keep its size.
    if (const auto number = DwordOf(value); number && value.Data.size() == 4) {
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(*number));
        return text;
    }
    return FormatHex(value);
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Bytes outside ASCII must match exactly, so names that differ in the case of an accented letter
// are different names.
bool SameRegistryName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// A deletion gives nothing here, as '-' begins none of the forms ParseData knows; DeletesValue
// recognizes it.
std::optional<RegEntry> ParseValueLine(std::string_view line) {
    auto split = SplitValueLine(line);
    if (!split) {
        return std::nullopt;
    }
    auto value = ParseData(split->second);
    if (!value) {
        return std::nullopt;
    }
    return RegEntry{std::move(split->first), std::move(*value)};
}

std::optional<ValueLineHead> ReadValueLineHead(std::string_view line) {
    // Most names hold no escapes: read them without building the rest of the split.
    line = TrimBlanks(line);
    if (line.starts_with('"')) {
        // The search starts behind the opening quote. If it meets a backslash first, the name may
        // hold an escape and the full split below has to read it.
        const std::size_t close = line.find_first_of("\"\\", 1);
        if (close != std::string_view::npos && line[close] == '"') {
            std::string_view rest = TrimBlanks(line.substr(close + 1));
            if (ConsumePrefix(rest, "=")) {
                return ValueLineHead{std::string(line.substr(1, close - 1)), TrimBlanks(rest)};
            }
        }
    }
    auto split = SplitValueLine(line);
    return split ? std::optional(ValueLineHead{std::move(split->first), split->second})
                 : std::nullopt;
}

bool DeletesValue(std::string_view data) {
    // data is the function's own copy of the view, so shortening it leaves the caller's untouched.
    return ConsumePrefix(data, "-") && EndsTheData(data);
}

std::optional<std::size_t> ContinuationMark(std::string_view line, bool first) {
    std::string_view data = line;
    if (first) {
        const auto split = SplitValueLine(line);
        data = split ? split->second : std::string_view();
        // Of the data forms only hex runs over several lines; a quoted text that ends in a
        // backslash must not swallow the line after it.
        if (!ConsumePrefix(data, "hex")) {
            return std::nullopt;
        }
    }
    const std::string_view code = BeforeComment(data);
    if (!code.ends_with('\\')) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(code.data() - line.data()) + code.size() - 1;
}

std::string_view CommentAtTheEnd(std::string_view lines) {
    const std::size_t lastLine = lines.rfind('\n');
    std::string_view line = lines.substr(lastLine == std::string_view::npos ? 0 : lastLine + 1);
    std::string_view rest = line;
    if (lastLine == std::string_view::npos) { // the value's first line: a ';' in a quote is none
        const auto split = SplitValueLine(line);
        rest = split ? split->second : std::string_view();
        // Moves rest past the closing quote, so for "a"="x;y" ; z the search below finds the
        // second ';' and not the one in the text.
        if (rest.starts_with('"') && !ConsumeQuoted(rest)) {
            return {};
        }
    }
    std::size_t start = rest.find(';');
    // This also returns for a line that did not split, before its empty view could enter the
    // pointer difference below.
    if (start == std::string_view::npos) {
        return {};
    }
    start += static_cast<std::size_t>(rest.data() - line.data());
    while (start > 0 && IsBlank(line[start - 1])) {
        --start;
    }
    return line.substr(start);
}

std::string FormatValueLine(std::string_view name, const RegistryValue& value) {
    // A value really named @ is written in quotes and so stays distinct from the default value.
    const std::string quotedName = name.empty() ? "@" : '"' + Escape(name) + '"';
    return quotedName + '=' + FormatData(value);
}
