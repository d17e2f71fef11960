// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view Key = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

// Any file: reading never fails, an untouched UTF-8 file saves byte for byte, a written value
// reads back, and a value that was there before keeps its data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RegDocument document = RegDocument::Parse(bytes);
    if (!bytes.starts_with("\xFF\xFE")) {
        Check(document.Serialize() == bytes);
    }
    const auto hiLevel = document.Find(Key, "HiLevel");
    const auto text = document.Find(Key, "Prise");

    const RegistryValue delay = DwordValue(static_cast<std::uint32_t>(size));
    document.Set(Key, "Delay", delay);
    const RegDocument saved = RegDocument::Parse(document.Serialize());
    Check(saved.Find(Key, "Delay") == delay);
    Check(!hiLevel || saved.Find(Key, "HiLevel") == hiLevel);
    Check(!text || saved.Find(Key, "Prise") == text);
    return 0;
}
