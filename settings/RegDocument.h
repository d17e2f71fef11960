// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegValueLine.h"
#include "settings/RegistryValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A registry export held as the text it was read from. Setting a value rewrites that value's
// lines alone, so every line the program does not write is saved exactly as it was read.
// Lookups scan the text without copying it, so even the largest file allowed stays cheap.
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
    // A value's lines: from the start of its first to the end of its last, line end excluded.
    struct ValueLines {
        std::size_t Begin = 0;
        std::size_t End = 0;
        RegEntry Entry;
    };
    // What one scan of the text finds about a value of a key.
    struct Lookup {
        bool KeyFound = false;
        std::optional<ValueLines> Match; // the last valid line of that name
        std::size_t InsertAt = 0;        // after the last non-blank line of the key's last section
    };

    bool IsExport() const;
    Lookup Look(std::string_view key, std::string_view name) const;
    void Insert(std::size_t at, std::string_view line);

    std::string bom_;
    std::string newline_ = "\r\n";
    std::string text_;
};
