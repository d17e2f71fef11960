// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryValue.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A registry export held as the text it was read from. Setting a value rewrites that value's
// lines alone, so every line the program does not write keeps its characters. Reading indexes
// the sections and values once; a lookup walks that index and parses one value, so even the
// largest file allowed stays cheap. Lines are read as the registry editor imports them: a later
// line of a value wins, and a later deletion of the value or of its key deletes it.
class RegDocument {
public:
    // Any bytes: UTF-16LE with byte-order mark; UTF-8 with or without one, where bytes that are
    // not UTF-8 are read in the ANSI code page; the older export format ("REGEDIT4" without
    // byte-order mark) wholly in the ANSI code page. Text that is not a registry export holds no
    // keys, yet is kept when the document is saved.
    static RegDocument Parse(std::string_view bytes);

    bool HasKey(std::string_view key) const;
    std::optional<RegistryValue> Find(std::string_view key, std::string_view name) const;

    void AddKey(std::string_view key);
    // False, with the document as it was, when the file would then be larger than maxBytes or
    // could not hold a character of the value.
    bool Set(std::string_view key, std::string_view name, const RegistryValue& value,
             std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // The text as held, in UTF-8 without byte-order mark, line ends as read.
    const std::string& Text() const { return text_; }
    // The file as the registry editor writes its exports, every line ended by CRLF: UTF-16LE with
    // byte-order mark, or in the ANSI code page when it was read so, byte for byte as read.
    std::string Serialize() const;
    // The size of Serialize(); nothing when the text cannot be written as it was read.
    std::optional<std::size_t> SerializedSize() const;

private:
    enum class Encoding { Utf16, Ansi };
    struct Section {
        std::string Key;
        std::size_t InsertAt = 0; // after its last non-blank line, clear of a cut-off hex list
        bool Deletes = false;     // [-key]: the key and all under it are deleted there
    };
    // A value's lines: from the start of its first to the end of its last, line end excluded.
    struct ValueLines {
        std::size_t Section = 0;
        std::string Name;
        std::size_t Begin = 0;
        std::size_t End = 0;
        bool Deletes = false; // "name"=-
    };
    // One change of the text, kept so that a refused Set can be taken back.
    struct Change {
        std::size_t At = 0;
        std::string Removed;
        std::size_t InsertedSize = 0;
    };

    // What the text from..to adds to the serialized form: characters (UTF-16 code units, or
    // bytes of the ANSI code page) with the CR each lone LF gains, and the characters the code
    // page lacks. The LF just after it counts too, as its CR depends on the text before it.
    struct Tally {
        std::size_t Characters = 0;
        std::size_t Unwritable = 0;
    };
    Tally TallyOf(std::size_t from, std::size_t to) const;
    // Replaces the text there, keeping the tally.
    void Splice(std::size_t at, std::size_t length, std::string_view text);

    void Index();
    // Which sections hold the key's values: its own, after the last deletion of it or above it.
    std::vector<bool> SectionsOf(std::string_view key) const;
    // The last line of that name in the key, with what it reads as; nothing when there is none
    // or it deletes the value. Lines that read as no value are passed over, as on import.
    std::optional<std::pair<const ValueLines*, RegistryValue>> Match(std::string_view key,
                                                                     std::string_view name) const;
    void Replace(std::size_t at, std::size_t length, std::string_view text);
    void Insert(std::size_t at, std::string_view line);
    void TakeBackChanges();

    Encoding encoding_ = Encoding::Utf16;
    std::string newline_ = "\r\n";
    std::string text_;
    std::vector<Section> sections_;
    std::vector<ValueLines> values_;
    std::vector<Change> changes_; // since the last Set began
    std::optional<Tally> tally_;  // of the whole text, from the first change on
};
