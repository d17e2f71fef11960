// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegDocument.h"

#include "settings/RegValueLine.h"
#include "settings/Utf16.h"

#include <algorithm>

namespace {

constexpr std::string_view ExportHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";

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

bool IsExport(std::string_view text) {
    return TrimBlanks(TextOf(text, LineAt(text, 0))) == ExportHeader;
}

std::optional<std::string_view> SectionKey(std::string_view line) {
    if (line.size() < 2 || !line.starts_with('[') || !line.ends_with(']')) {
        return std::nullopt;
    }
    return line.substr(1, line.size() - 2);
}

// The last physical line of a value whose first line (trimmed: without its blanks) is given;
// cutOff tells whether it still asks for a next line at the end of the text.
Line LastContinued(std::string_view text, const Line& first, std::string_view trimmed,
                   bool& cutOff) {
    Line last = first;
    bool continues = trimmed.ends_with('\\') && ContinuesOnNextLine(trimmed);
    while (continues && last.Next < text.size()) {
        last = LineAt(text, last.Next);
        continues = TrimBlanks(TextOf(text, last)).ends_with('\\');
    }
    cutOff = continues;
    return last;
}

// The value line with its continuation lines joined, each piece copied once.
std::string Joined(std::string_view lines) {
    std::string joined;
    joined.reserve(lines.size());
    while (!lines.empty()) {
        const std::size_t newline = std::min(lines.find('\n'), lines.size());
        const std::string_view piece = TrimBlanks(lines.substr(0, newline));
        lines.remove_prefix(std::min(newline + 1, lines.size()));
        joined += lines.empty() ? piece : piece.substr(0, piece.size() - 1); // the '\'
    }
    return joined;
}

// Every line end CRLF: a lone LF gains its CR, everything else stays as it is.
std::string WithCrlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t newline = std::min(text.find('\n', from), text.size());
        out.append(text.substr(from, newline - from));
        if (newline < text.size()) {
            out += newline > 0 && text[newline - 1] == '\r' ? "\n" : "\r\n";
        }
        from = newline + 1;
    }
    return out;
}

} // namespace

RegDocument RegDocument::Parse(std::string_view bytes) {
    RegDocument document;
    if (bytes.starts_with(Utf16LeBom)) {
        document.text_ = Utf16ToUtf8(Utf16FromLittleEndian(bytes.substr(Utf16LeBom.size())));
    } else {
        if (bytes.starts_with(Utf8Bom)) {
            bytes.remove_prefix(Utf8Bom.size());
        }
        document.text_ = bytes;
    }
    const Line first = LineAt(document.text_, 0);
    if (first.Next > first.End) {
        document.newline_ = document.text_.substr(first.End, first.Next - first.End);
    }
    document.Index();
    return document;
}

void RegDocument::Index() {
    sections_.clear();
    values_.clear();
    if (!IsExport(text_)) {
        return;
    }
    for (Line line = LineAt(text_, LineAt(text_, 0).Next); line.Begin < text_.size();
         line = LineAt(text_, line.Next)) {
        const std::string_view content = TextOf(text_, line);
        const std::string_view trimmed = TrimBlanks(content);
        if (trimmed.empty()) {
            continue;
        }
        if (const auto key = SectionKey(trimmed)) {
            sections_.push_back({std::string(*key), line.Next});
            continue;
        }
        const Line first = line;
        bool cutOff = false;
        line = LastContinued(text_, first, trimmed, cutOff);
        if (sections_.empty()) {
            continue; // before any key: no key's value
        }
        // A hex list cut off by the end of the text would swallow a line put after it.
        sections_.back().InsertAt = cutOff ? first.Begin : line.Next;
        const char lead = trimmed.front();
        if (auto name = lead == '"' || lead == '@' ? ValueLineName(trimmed) : std::nullopt) {
            values_.push_back({sections_.size() - 1, std::move(*name), first.Begin, line.End});
        }
    }
}

std::vector<bool> RegDocument::SectionsOf(std::string_view key) const {
    std::vector<bool> inKey;
    inKey.reserve(sections_.size());
    for (const Section& section : sections_) {
        inKey.push_back(SameRegistryName(section.Key, key));
    }
    return inKey;
}

std::optional<std::pair<const RegDocument::ValueLines*, RegistryValue>>
RegDocument::Match(std::string_view key, std::string_view name) const {
    const std::vector<bool> inKey = SectionsOf(key);
    for (auto value = values_.rbegin(); value != values_.rend(); ++value) {
        if (!inKey[value->Section] || !SameRegistryName(value->Name, name)) {
            continue;
        }
        const std::string_view lines(text_.data() + value->Begin, value->End - value->Begin);
        if (auto entry = ParseValueLine(Joined(lines))) {
            return std::pair{&*value, std::move(entry->Value)};
        }
    }
    return std::nullopt;
}

bool RegDocument::HasKey(std::string_view key) const {
    return std::ranges::any_of(SectionsOf(key), [](bool inKey) { return inKey; });
}

std::optional<RegistryValue> RegDocument::Find(std::string_view key, std::string_view name) const {
    auto match = Match(key, name);
    return match ? std::optional(std::move(match->second)) : std::nullopt;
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
    if (!IsExport(text_)) {
        text_.insert(0, std::string(ExportHeader) + newline_ + newline_);
        Index();
    }
    if (HasKey(key)) {
        return;
    }
    const std::size_t end = text_.ends_with('\n') ? text_.size() - 1 : text_.size();
    const Line last = LineAt(text_, end == 0 ? 0 : text_.rfind('\n', end - 1) + 1);
    if (!TrimBlanks(TextOf(text_, last)).empty()) {
        Insert(text_.size(), "");
    }
    // Closed by a blank line, as the registry editor ends each key; values go before it.
    Insert(text_.size(), '[' + std::string(key) + ']');
    Insert(text_.size(), "");
    Index();
}

void RegDocument::Set(std::string_view key, std::string_view name, const RegistryValue& value) {
    if (const auto match = Match(key, name)) {
        Replace(static_cast<std::size_t>(match->first - values_.data()), value);
        return;
    }
    AddKey(key);
    const std::vector<bool> inKey = SectionsOf(key);
    const auto last = std::find(inKey.rbegin(), inKey.rend(), true);
    InsertValue(static_cast<std::size_t>(inKey.rend() - last - 1), name, value);
}

// Into the key's last section; the index shifts past the new line, which it then holds too.
void RegDocument::InsertValue(std::size_t section, std::string_view name,
                              const RegistryValue& value) {
    const std::size_t at = sections_[section].InsertAt;
    const std::string line = FormatValueLine(name, value);
    const std::size_t lineEnds = text_.size();
    Insert(at, line);
    const std::size_t inserted = text_.size() - lineEnds;
    const std::size_t begin = at + inserted - newline_.size() - line.size();
    const auto later =
        std::ranges::find_if(values_, [&](const ValueLines& v) { return v.Begin >= at; });
    for (auto each = later; each != values_.end(); ++each) {
        each->Begin += inserted;
        each->End += inserted;
    }
    values_.insert(later, ValueLines{section, std::string(name), begin, begin + line.size()});
    for (Section& each : sections_) {
        if (each.InsertAt > at || &each == &sections_[section]) {
            each.InsertAt += inserted;
        }
    }
}

// The new line is one whole line, so the index only shifts, unless the old lines were a hex list
// cut off at the end, which new lines had to stay clear of.
void RegDocument::Replace(std::size_t index, const RegistryValue& value) {
    ValueLines& lines = values_[index];
    const std::string line = FormatValueLine(lines.Name, value);
    const std::size_t begin = lines.Begin;
    const std::size_t end = lines.End;
    text_.replace(begin, end - begin, line);
    if (std::ranges::any_of(sections_, [&](const Section& s) { return s.InsertAt == begin; })) {
        Index();
        return;
    }
    const auto shift = [&](std::size_t& offset) { offset = offset - (end - begin) + line.size(); };
    lines.End = begin + line.size();
    for (std::size_t i = index + 1; i < values_.size(); ++i) {
        shift(values_[i].Begin);
        shift(values_[i].End);
    }
    for (Section& section : sections_) {
        if (section.InsertAt > begin) {
            shift(section.InsertAt);
        }
    }
}

std::string RegDocument::Serialize() const {
    std::string bytes(Utf16LeBom);
    AppendUtf16LittleEndian(bytes, WithCrlf(text_));
    return bytes;
}
