// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegDocument.h"

#include "settings/Utf16.h"

namespace {

constexpr std::string_view ExportHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";

std::string DecodeUtf16Le(std::string_view bytes) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    if (bytes.size() % 2 != 0) {
        units += u'\xFFFD';
    }
    return Utf16ToUtf8(units);
}

// One physical line: its text runs from Begin to End, its line end from End to Next.
struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
};

Line LineAt(std::string_view text, std::size_t begin) {
    const std::size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
        return {begin, text.size(), text.size()};
    }
    const bool crlf = newline > begin && text[newline - 1] == '\r';
    return {begin, crlf ? newline - 1 : newline, newline + 1};
}

std::string_view TextOf(std::string_view text, const Line& line) {
    return text.substr(line.Begin, line.End - line.Begin);
}

std::optional<std::string_view> SectionKey(std::string_view line) {
    line = TrimBlanks(line);
    if (line.size() < 2 || !line.starts_with('[') || !line.ends_with(']')) {
        return std::nullopt;
    }
    return line.substr(1, line.size() - 2);
}

// A value line with its continuation lines joined; last is its last physical line.
std::string JoinContinued(std::string_view text, const Line& first, Line& last) {
    std::string joined(TextOf(text, first));
    bool continues = ContinuesOnNextLine(joined);
    last = first;
    while (continues && last.Next < text.size()) {
        joined = std::string(TrimBlanks(joined));
        joined.pop_back(); // the '\'
        last = LineAt(text, last.Next);
        const std::string_view piece = TrimBlanks(TextOf(text, last));
        joined += piece;
        continues = piece.ends_with('\\');
    }
    return joined;
}

} // namespace

RegDocument RegDocument::Parse(std::string_view bytes) {
    RegDocument document;
    if (bytes.starts_with(Utf16LeBom)) {
        document.text_ = DecodeUtf16Le(bytes.substr(Utf16LeBom.size()));
    } else {
        if (bytes.starts_with(Utf8Bom)) {
            document.bom_ = Utf8Bom;
            bytes.remove_prefix(Utf8Bom.size());
        }
        document.text_ = bytes;
    }
    const Line first = LineAt(document.text_, 0);
    if (first.Next > first.End) {
        document.newline_ = document.text_.substr(first.End, first.Next - first.End);
    }
    return document;
}

bool RegDocument::IsExport() const {
    return TrimBlanks(TextOf(text_, LineAt(text_, 0))) == ExportHeader;
}

RegDocument::Lookup RegDocument::Look(std::string_view key, std::string_view name) const {
    Lookup lookup;
    if (!IsExport()) {
        return lookup;
    }
    bool inKey = false;
    for (Line line = LineAt(text_, LineAt(text_, 0).Next); line.Begin < text_.size();
         line = LineAt(text_, line.Next)) {
        const std::string_view content = TextOf(text_, line);
        if (const auto section = SectionKey(content)) {
            inKey = SameRegistryName(*section, key);
            lookup.KeyFound = lookup.KeyFound || inKey;
            if (inKey) {
                lookup.InsertAt = line.Next;
            }
            continue;
        }
        if (!inKey || TrimBlanks(content).empty()) {
            continue;
        }
        const auto lineName = ValueLineName(content);
        const Line first = line;
        const std::string joined = JoinContinued(text_, first, line);
        // A hex list cut off by the end of the text would swallow a line put after it.
        const bool cutOff = line.Next == text_.size() && ContinuesOnNextLine(joined);
        lookup.InsertAt = cutOff ? first.Begin : line.Next;
        if (lineName && SameRegistryName(*lineName, name)) {
            if (auto entry = ParseValueLine(joined)) {
                lookup.Match = ValueLines{first.Begin, line.End, std::move(*entry)};
            }
        }
    }
    return lookup;
}

bool RegDocument::HasKey(std::string_view key) const {
    return Look(key, {}).KeyFound;
}

std::optional<RegistryValue> RegDocument::Find(std::string_view key, std::string_view name) const {
    auto match = Look(key, name).Match;
    return match ? std::optional(std::move(match->Entry.Value)) : std::nullopt;
}

// Puts a whole line in at a line boundary, ending the line before it when that had no end.
void RegDocument::Insert(std::size_t at, std::string_view line) {
    std::string inserted;
    if (at > 0 && text_[at - 1] != '\n') {
        inserted = newline_;
    }
    inserted += line;
    inserted += newline_;
    text_.insert(at, inserted);
}

void RegDocument::AddKey(std::string_view key) {
    if (!IsExport()) {
        text_.insert(0, std::string(ExportHeader) + newline_ + newline_);
    }
    if (HasKey(key)) {
        return;
    }
    const std::size_t end = text_.ends_with('\n') ? text_.size() - 1 : text_.size();
    const Line last = LineAt(text_, end == 0 ? 0 : text_.rfind('\n', end - 1) + 1);
    if (!TrimBlanks(TextOf(text_, last)).empty()) {
        Insert(text_.size(), "");
    }
    Insert(text_.size(), '[' + std::string(key) + ']');
}

void RegDocument::Set(std::string_view key, std::string_view name, const RegistryValue& value) {
    if (const auto match = Look(key, name).Match) {
        text_.replace(match->Begin, match->End - match->Begin,
                      FormatValueLine(match->Entry.Name, value));
        return;
    }
    AddKey(key);
    Insert(Look(key, name).InsertAt, FormatValueLine(name, value));
}

std::string RegDocument::Serialize() const {
    return bom_ + text_;
}
