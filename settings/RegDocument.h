// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A registry export held as the text it was read from. Setting a value rewrites that value's
// lines alone, so every line the program does not write keeps its characters. Reading indexes
// the sections and values once; a lookup walks that index and parses one value, so even the
// largest file allowed stays cheap.
class RegDocument {
public:
    // Any bytes: UTF-8 with or without byte-order mark, or UTF-16LE with one. Text that is not a
    // registry export holds no keys, yet is kept when the document is saved.
    static RegDocument Parse(std::string_view bytes);

    bool HasKey(std::string_view key) const;
    std::optional<RegistryValue> Find(std::string_view key, std::string_view name) const;

    void AddKey(std::string_view key);
    void Set(std::string_view key, std::string_view name, const RegistryValue& value);

    // The text as held, in UTF-8 without byte-order mark, line ends as read.
    const std::string& Text() const { return text_; }
    // The file as the registry editor writes its exports: UTF-16LE with byte-order mark, every
    // line ended by CRLF.
    std::string Serialize() const;

private:
    struct Section {
        std::string Key;
        std::size_t InsertAt = 0; // after its last non-blank line, clear of a cut-off hex list
    };
    // A value's lines: from the start of its first to the end of its last, line end excluded.
    struct ValueLines {
        std::size_t Section = 0;
        std::string Name;
        std::size_t Begin = 0;
        std::size_t End = 0;
    };

    void Index();
    std::vector<bool> SectionsOf(std::string_view key) const;
    // The last line of that name in the key that reads as a value, with what it reads as.
    std::optional<std::pair<const ValueLines*, RegistryValue>> Match(std::string_view key,
                                                                     std::string_view name) const;
    void Insert(std::size_t at, std::string_view line);
    void Replace(std::size_t index, const RegistryValue& value);
    void InsertValue(std::size_t section, std::string_view name, const RegistryValue& value);

    std::string newline_ = "\r\n";
    std::string text_;
    std::vector<Section> sections_;
    std::vector<ValueLines> values_;
};
