#pragma once

#include "settings/RegValueLine.h"
#include "settings/RegistryValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A registry export held line by line. Setting a value rewrites that value's lines alone, so
// every line the program does not write is saved exactly as it was read.
class RegDocument {
public:
    // Any bytes: UTF-8 with or without byte-order mark, or UTF-16LE with one. Text that is not a
    // registry export holds no keys, yet is kept when the document is saved.
    static RegDocument Parse(std::string_view bytes);

    bool HasKey(std::string_view key) const;
    std::optional<RegistryValue> Find(std::string_view key, std::string_view name) const;

    void AddKey(std::string_view key);
    void Set(std::string_view key, std::string_view name, const RegistryValue& value);

    // UTF-8; a UTF-16 file becomes UTF-8 with the same text.
    std::string Serialize() const;

private:
    struct Line {
        std::string Text;
        std::string End; // "\r\n", "\n" or, on the last line, nothing
    };
    struct ValueSpan {
        std::size_t First = 0;
        std::size_t Count = 1;
        RegEntry Entry;
    };
    struct Section {
        std::string Key;
        std::size_t Header = 0;
        std::size_t End = 0; // one past its last line
        std::vector<ValueSpan> Values;
    };

    bool IsExport() const;
    std::vector<Section> Sections() const;
    ValueSpan ReadValueSpan(std::size_t first) const;
    std::optional<ValueSpan> FindSpan(std::string_view key, std::string_view name) const;
    std::size_t EndOfValues(const Section& section) const;
    void InsertLine(std::size_t at, std::string text);

    std::string bom_;
    std::string newline_ = "\r\n";
    std::vector<Line> lines_;
};
