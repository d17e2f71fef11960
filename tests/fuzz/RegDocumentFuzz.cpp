// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AnsiCodePage.h"
#include "settings/RegDocument.h"
#include "settings/RegValueLine.h"
#include "settings/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Key = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Written {
    const char* Name;
    RegistryValue Value;
};

// One value of each kind the writer knows, their data taken from the input's end.
std::vector<Written> ValuesFrom(std::string_view bytes) {
    const std::string_view tail =
        bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 24));
    const std::vector<std::uint8_t> data(tail.begin(), tail.end());
    const std::uint32_t otherType = tail.empty() ? 7 : static_cast<unsigned char>(tail[0]);
    std::vector<std::uint8_t> wide = data;
    wide.resize(8);
    return {
        {"Delay", DwordValue(static_cast<std::uint32_t>(bytes.size()))},
        {"Prise", StringValue(tail)},
        {"Blob", {RegTypeBinary, data}},
        {"Path", {RegTypeExpandString, data}},
        {"Text", {RegTypeString, data}},
        {"Odd", {otherType, data}},
        {"Long", {RegTypeDword, wide}},
        {"Empty", {RegTypeBinary, {}}},
    };
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = WellFormedUtf8Length(text, pos);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

// The older format: read and written in the ANSI code page.
bool IsAnsiExport(std::string_view bytes) {
    return TrimBlanks(bytes.substr(0, std::min(bytes.find('\n'), bytes.size()))) == "REGEDIT4";
}

// Every character is kept as read: UTF-8 as it is, each byte of the ANSI code page as its own.
void CheckTheTextAsRead(std::string_view bytes, const RegDocument& document) {
    if (bytes.starts_with(Utf16LeBom)) {
        return;
    }
    if (IsAnsiExport(bytes)) {
        Check(Utf8ToAnsi(document.Text()) == bytes);
        return;
    }
    const std::string_view text = bytes.starts_with(Utf8Bom) ? bytes.substr(3) : bytes;
    Check(IsWellFormedUtf8(document.Text()));
    Check(!IsWellFormedUtf8(text) || document.Text() == text);
}

} // namespace

// Any file: reading never fails and keeps every character as it was; each kind of value written
// reads back, from the document as edited and from a fresh reading of the file it writes, unless
// the ANSI code page of the older format lacks a character of it, which leaves the document as
// it was; values of other names keep their data; the size told is the size written; writing
// what was read writes the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RegDocument document = RegDocument::Parse(bytes);
    CheckTheTextAsRead(bytes, document);
    const bool ansi = !bytes.starts_with(Utf16LeBom) && IsAnsiExport(bytes);
    const auto hiLevel = document.Find(Key, "HiLevel");
    const auto language = document.Find(Key, "Langwige");

    const std::vector<Written> values = ValuesFrom(bytes);
    std::vector<const Written*> kept;
    for (const Written& each : values) {
        const std::string before = document.Text();
        const auto old = document.Find(Key, each.Name);
        if (document.Set(Key, each.Name, each.Value)) {
            Check(document.Find(Key, each.Name) == each.Value);
            kept.push_back(&each);
        } else {
            Check(ansi && document.Text() == before && document.Find(Key, each.Name) == old);
        }
    }
    const std::string file = document.Serialize();
    Check(document.SerializedSize() == file.size());
    const RegDocument saved = RegDocument::Parse(file);
    for (const Written* each : kept) {
        Check(saved.Find(Key, each->Name) == each->Value);
    }
    // A text that was no export gains the header, and with it the values it held.
    Check(!hiLevel || saved.Find(Key, "HiLevel") == hiLevel);
    Check(!language || saved.Find(Key, "Langwige") == language);
    Check(saved.Serialize() == file);
    return 0;
}
