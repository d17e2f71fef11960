// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegDocument.h"

#include "settings/AnsiCodePage.h"
#include "settings/RegValueLine.h"
#include "settings/Utf16.h"

#include <algorithm>

namespace {

constexpr std::string_view ExportHeader = "Windows Registry Editor Version 5.00";
// The older format, which the registry editor reads in the ANSI code page.
constexpr std::string_view AnsiExportHeader = "REGEDIT4";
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

std::string_view FirstLine(std::string_view text) {
    return TrimBlanks(TextOf(text, LineAt(text, 0)));
}

bool IsExport(std::string_view text) {
    const std::string_view header = FirstLine(text);
    return header == ExportHeader || header == AnsiExportHeader;
}

// A key line: "[key]" or "[-key]"; whatever follows its last ']' is passed over, as on import.
struct KeyLine {
    std::string_view Key;
    bool Deletes = false;
};

std::optional<KeyLine> SectionKey(std::string_view line) {
    if (!line.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = line.substr(1, close - 1);
    if (key.starts_with('-')) {
        return KeyLine{key.substr(1), true};
    }
    return KeyLine{key, false};
}

// Whether deleting one key deletes another: the key itself or one under it.
bool DeletionCovers(std::string_view deleted, std::string_view key) {
    if (key.size() > deleted.size() && key[deleted.size()] == '\\') {
        key = key.substr(0, deleted.size());
    }
    return SameRegistryName(deleted, key);
}

// Whether a value's first line (trimmed: without its blanks) goes on with the next line. Only
// a line ending in '\\' or holding a comment can, so most lines are told at a glance.
bool FirstLineContinues(std::string_view trimmed) {
    return (trimmed.ends_with('\\') || trimmed.find(';') != std::string_view::npos) &&
           ContinuationMark(trimmed, true);
}

// The same for a later line, which holds hex bytes only: a '\\' at its end continues it, unless
// it is in a comment.
bool LaterLineContinues(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.find(';') == std::string_view::npos) {
        return trimmed.ends_with('\\');
    }
    return ContinuationMark(trimmed, false).has_value();
}

// The last physical line of a value whose first line (trimmed) is given; cutOff tells whether
// it still asks for a next line at the end of the text.
Line LastContinued(std::string_view text, const Line& first, std::string_view trimmed,
                   bool& cutOff) {
    Line last = first;
    bool continues = FirstLineContinues(trimmed);
    while (continues && last.Next < text.size()) {
        last = LineAt(text, last.Next);
        continues = LaterLineContinues(TextOf(text, last));
    }
    cutOff = continues;
    return last;
}

// The value line with its continuation lines joined, each piece copied once: every line but
// the last gives what comes before its '\\'.
std::string Joined(std::string_view lines) {
    std::string joined;
    joined.reserve(lines.size());
    for (bool first = true; !lines.empty(); first = false) {
        const std::size_t newline = std::min(lines.find('\n'), lines.size());
        std::string_view piece = lines.substr(0, newline);
        lines.remove_prefix(std::min(newline + 1, lines.size()));
        if (!lines.empty()) {
            piece = piece.substr(0, ContinuationMark(piece, first).value_or(piece.size()));
        }
        joined += TrimBlanks(piece);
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

// The characters from..to of well-formed UTF-8 in UTF-16 with every line end CRLF: a code unit
// for each sequence, two for a four-byte one, and a CR for each LF without one, counting the LF
// just after the piece, whose CR depends on the piece's last character.
std::size_t Utf16CrlfUnits(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t units = 0;
    for (std::size_t i = from; i < to; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += ((byte & 0xC0) != 0x80 ? 1 : 0) + (byte >= 0xF0 ? 1 : 0);
    }
    const std::size_t last = std::min(to + 1, text.size());
    for (std::size_t i = from; i < last; ++i) {
        units += text[i] == '\n' && (i == 0 || text[i - 1] != '\r') ? 1 : 0;
    }
    return units;
}

// The characters of UTF-8 that the ANSI code page lacks; most text is ASCII and skipped.
std::size_t Unwritable(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t begin = pos;
        NextUtf8(text, pos);
        count += AnsiLength(text.substr(begin, pos - begin)) ? 0 : 1;
    }
    return count;
}

} // namespace

RegDocument RegDocument::Parse(std::string_view bytes) {
    RegDocument document;
    if (bytes.starts_with(Utf16LeBom)) {
        document.text_ = Utf16LittleEndianToUtf8(bytes.substr(Utf16LeBom.size()));
    } else if (bytes.starts_with(Utf8Bom)) {
        document.text_ = Utf8OrAnsiToUtf8(bytes.substr(Utf8Bom.size()));
    } else if (FirstLine(bytes) == AnsiExportHeader) {
        document.text_ = AnsiToUtf8(bytes);
        document.encoding_ = Encoding::Ansi;
    } else {
        document.text_ = Utf8OrAnsiToUtf8(bytes);
    }
    const Line first = LineAt(document.text_, 0);
    if (first.Next > first.End) {
        document.newline_ = document.text_.substr(first.End, first.Next - first.End);
    }
    document.Index();
    return document;
}

RegDocument::Tally RegDocument::TallyOf(std::size_t from, std::size_t to) const {
    const std::string_view piece = std::string_view(text_).substr(from, to - from);
    // A character the code page has takes one byte there, as it takes one code unit in UTF-16.
    return {Utf16CrlfUnits(text_, from, to), encoding_ == Encoding::Ansi ? Unwritable(piece) : 0};
}

void RegDocument::Splice(std::size_t at, std::size_t length, std::string_view text) {
    if (!tally_) { // made at the first change, so that reading alone never needs it
        tally_ = TallyOf(0, text_.size());
    }
    const Tally before = TallyOf(at, at + length);
    text_.replace(at, length, text);
    const Tally after = TallyOf(at, at + text.size());
    tally_->Characters = tally_->Characters - before.Characters + after.Characters;
    tally_->Unwritable = tally_->Unwritable - before.Unwritable + after.Unwritable;
}

void RegDocument::Index() {
    sections_.clear();
    values_.clear();
    if (!IsExport(text_)) {
        return;
    }
    for (Line line = LineAt(text_, LineAt(text_, 0).Next); line.Begin < text_.size();
         line = LineAt(text_, line.Next)) {
        const std::string_view trimmed = TrimBlanks(TextOf(text_, line));
        if (trimmed.empty()) {
            continue;
        }
        if (const auto key = SectionKey(trimmed)) {
            sections_.push_back({std::string(key->Key), line.Next, key->Deletes});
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
        if (auto head = lead == '"' || lead == '@' ? ReadValueLineHead(trimmed) : std::nullopt) {
            const bool deletes = DeletesValue(head->Data);
            values_.push_back(
                {sections_.size() - 1, std::move(head->Name), first.Begin, line.End, deletes});
        }
    }
}

std::vector<bool> RegDocument::SectionsOf(std::string_view key) const {
    std::size_t live = 0; // the first section after the last deletion of the key
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].Deletes && DeletionCovers(sections_[i].Key, key)) {
            live = i + 1;
        }
    }
    std::vector<bool> inKey(sections_.size(), false);
    for (std::size_t i = live; i < sections_.size(); ++i) {
        inKey[i] = !sections_[i].Deletes && SameRegistryName(sections_[i].Key, key);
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
        if (value->Deletes) {
            return std::nullopt;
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

void RegDocument::Replace(std::size_t at, std::size_t length, std::string_view text) {
    changes_.push_back({at, text_.substr(at, length), text.size()});
    Splice(at, length, text);
}

// Puts a whole line in at a line boundary, ending the line before it when that had no end.
void RegDocument::Insert(std::size_t at, std::string_view line) {
    std::string inserted;
    if (at > 0 && text_[at - 1] != '\n') {
        inserted = newline_;
    }
    inserted += line;
    inserted += newline_;
    Replace(at, 0, inserted);
}

void RegDocument::TakeBackChanges() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        Splice(change->At, change->InsertedSize, change->Removed);
    }
    changes_.clear();
    Index();
}

void RegDocument::AddKey(std::string_view key) {
    if (!IsExport(text_)) {
        Replace(0, 0, std::string(ExportHeader) + newline_ + newline_);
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

// Each write changes the text in one place and makes the index anew: simpler than shifting it by
// hand, and within what a save of the largest files may take.
bool RegDocument::Set(std::string_view key, std::string_view name, const RegistryValue& value,
                      std::size_t maxBytes) {
    changes_.clear();
    if (const auto match = Match(key, name)) {
        // One line in place of the old ones, keeping the comment after them.
        const ValueLines& lines = *match->first;
        const std::string_view old(text_.data() + lines.Begin, lines.End - lines.Begin);
        Replace(lines.Begin, lines.End - lines.Begin,
                FormatValueLine(lines.Name, value) + std::string(CommentAtTheEnd(old)));
    } else {
        // Into the key's last section, which comes after every deletion of the value or the key.
        AddKey(key);
        const std::vector<bool> inKey = SectionsOf(key);
        const auto last = std::find(inKey.rbegin(), inKey.rend(), true);
        Insert(sections_[static_cast<std::size_t>(inKey.rend() - last - 1)].InsertAt,
               FormatValueLine(name, value));
    }
    Index();
    const auto size = SerializedSize();
    if (size && *size <= maxBytes) {
        return true;
    }
    TakeBackChanges();
    return false;
}

std::optional<std::size_t> RegDocument::SerializedSize() const {
    const Tally tally = tally_ ? *tally_ : TallyOf(0, text_.size());
    if (encoding_ == Encoding::Ansi) {
        return tally.Unwritable == 0 ? std::optional(tally.Characters) : std::nullopt;
    }
    return Utf16LeBom.size() + 2 * tally.Characters;
}

std::string RegDocument::Serialize() const {
    if (encoding_ == Encoding::Ansi) {
        if (auto bytes = Utf8ToAnsi(WithCrlf(text_))) {
            return std::move(*bytes);
        }
    }
    std::string bytes(Utf16LeBom);
    AppendUtf16LittleEndian(bytes, WithCrlf(text_));
    return bytes;
}
