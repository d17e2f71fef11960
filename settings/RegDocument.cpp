#include "settings/RegDocument.h"

#include "settings/Utf16.h"

#include <algorithm>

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

std::optional<std::string_view> SectionKey(std::string_view line) {
    line = TrimBlanks(line);
    if (line.size() < 2 || !line.starts_with('[') || !line.ends_with(']')) {
        return std::nullopt;
    }
    return line.substr(1, line.size() - 2);
}

} // namespace

RegDocument RegDocument::Parse(std::string_view bytes) {
    RegDocument document;
    std::string text;
    if (bytes.starts_with(Utf16LeBom)) {
        text = DecodeUtf16Le(bytes.substr(Utf16LeBom.size()));
    } else {
        if (bytes.starts_with(Utf8Bom)) {
            document.bom_ = Utf8Bom;
            bytes.remove_prefix(Utf8Bom.size());
        }
        text = bytes;
    }
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        std::string line = text.substr(start, end - start);
        std::string ending;
        if (line.ends_with('\n')) {
            const bool crlf = line.ends_with("\r\n");
            ending = crlf ? "\r\n" : "\n";
            line.resize(line.size() - ending.size());
        }
        document.lines_.push_back({std::move(line), std::move(ending)});
        start = end;
    }
    const auto withEnd =
        std::ranges::find_if(document.lines_, [](auto& l) { return !l.End.empty(); });
    if (withEnd != document.lines_.end()) {
        document.newline_ = withEnd->End;
    }
    return document;
}

bool RegDocument::IsExport() const {
    return !lines_.empty() && TrimBlanks(lines_.front().Text) == ExportHeader;
}

RegDocument::ValueSpan RegDocument::ReadValueSpan(std::size_t first) const {
    std::string joined = lines_[first].Text;
    std::size_t next = first + 1;
    bool continues = ContinuesOnNextLine(joined);
    while (continues && next < lines_.size()) {
        joined = std::string(TrimBlanks(joined));
        joined.pop_back(); // the '\'
        const std::string_view piece = TrimBlanks(lines_[next++].Text);
        joined += piece;
        continues = piece.ends_with('\\');
    }
    ValueSpan span{first, next - first, {}};
    if (auto entry = ParseValueLine(joined)) {
        span.Entry = std::move(*entry);
    } else {
        span.Count = 0; // not a value: the caller moves on by one line
    }
    return span;
}

std::vector<RegDocument::Section> RegDocument::Sections() const {
    std::vector<Section> sections;
    if (!IsExport()) {
        return sections;
    }
    for (std::size_t i = 1; i < lines_.size();) {
        if (const auto key = SectionKey(lines_[i].Text)) {
            sections.push_back({std::string(*key), i, i + 1, {}});
            ++i;
            continue;
        }
        ValueSpan span = sections.empty() ? ValueSpan{i, 0, {}} : ReadValueSpan(i);
        i += std::max<std::size_t>(span.Count, 1);
        if (!sections.empty()) {
            if (span.Count > 0) {
                sections.back().Values.push_back(std::move(span));
            }
            sections.back().End = i;
        }
    }
    return sections;
}

bool RegDocument::HasKey(std::string_view key) const {
    return std::ranges::any_of(Sections(), [&](auto& s) { return SameRegistryName(s.Key, key); });
}

// The registry editor lets a later line win over an earlier one with the same name.
std::optional<RegDocument::ValueSpan> RegDocument::FindSpan(std::string_view key,
                                                            std::string_view name) const {
    std::optional<ValueSpan> found;
    for (const Section& section : Sections()) {
        if (!SameRegistryName(section.Key, key)) {
            continue;
        }
        for (const ValueSpan& span : section.Values) {
            if (SameRegistryName(span.Entry.Name, name)) {
                found = span;
            }
        }
    }
    return found;
}

std::optional<RegistryValue> RegDocument::Find(std::string_view key, std::string_view name) const {
    const auto span = FindSpan(key, name);
    return span ? std::optional(span->Entry.Value) : std::nullopt;
}

void RegDocument::InsertLine(std::size_t at, std::string text) {
    if (at > 0 && lines_[at - 1].End.empty()) {
        lines_[at - 1].End = newline_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {std::move(text), newline_});
}

void RegDocument::AddKey(std::string_view key) {
    if (!IsExport()) {
        InsertLine(0, std::string(ExportHeader));
        InsertLine(1, "");
    }
    if (HasKey(key)) {
        return;
    }
    if (!TrimBlanks(lines_.back().Text).empty()) {
        InsertLine(lines_.size(), "");
    }
    InsertLine(lines_.size(), '[' + std::string(key) + ']');
}

// New values go after the section's last line that is not blank.
std::size_t RegDocument::EndOfValues(const Section& section) const {
    std::size_t end = section.End;
    while (end > section.Header + 1 && TrimBlanks(lines_[end - 1].Text).empty()) {
        --end;
    }
    return end;
}

void RegDocument::Set(std::string_view key, std::string_view name, const RegistryValue& value) {
    if (const auto span = FindSpan(key, name)) {
        const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(span->First);
        std::string end = lines_[span->First + span->Count - 1].End;
        lines_.erase(first + 1, first + static_cast<std::ptrdiff_t>(span->Count));
        *first = {FormatValueLine(span->Entry.Name, value), std::move(end)};
        return;
    }
    AddKey(key);
    const auto sections = Sections();
    const auto last = std::ranges::find_if(sections.rbegin(), sections.rend(),
                                           [&](auto& s) { return SameRegistryName(s.Key, key); });
    InsertLine(EndOfValues(*last), FormatValueLine(name, value));
}

std::string RegDocument::Serialize() const {
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.Text;
        out += line.End;
    }
    return out;
}
