// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Key = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";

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

} // namespace

// Any file: reading never fails and keeps the text as it was; each kind of value written reads
// back, from the document as edited and from a fresh reading of the file it writes; values of
// other names keep their data; writing what was read writes the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RegDocument document = RegDocument::Parse(bytes);
    if (!bytes.starts_with(Utf16LeBom)) {
        Check(document.Text() == (bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes));
    }
    const auto hiLevel = document.Find(Key, "HiLevel");
    const auto language = document.Find(Key, "Langwige");

    const std::vector<Written> values = ValuesFrom(bytes);
    for (const Written& each : values) {
        document.Set(Key, each.Name, each.Value);
        Check(document.Find(Key, each.Name) == each.Value);
    }
    const std::string file = document.Serialize();
    const RegDocument saved = RegDocument::Parse(file);
    for (const Written& each : values) {
        Check(saved.Find(Key, each.Name) == each.Value);
    }
    // A text that was no export gains the header, and with it the values it held.
    Check(!hiLevel || saved.Find(Key, "HiLevel") == hiLevel);
    Check(!language || saved.Find(Key, "Langwige") == language);
    Check(saved.Serialize() == file);
    return 0;
}
