// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileRegistryKey.h"
#include "tests/settings/StoreBackend.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <fstream>

namespace {

// Puts a backslash before each backslash and quote, as .reg strings need, so C:\a is written as
// "C:\\a".
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c == '\\' || c == '"' ? std::string{'\\', c} : std::string{c};
    }
    return out + '"';
}

// Rewrites the whole export on each plant, with the lines spelled as the registry editor would.
class FileBackend : public StoreBackend {
public:
    std::unique_ptr<RegistryKey> MakeKey() override {
        return std::make_unique<FileRegistryKey>(File());
    }
    bool KeyExists() override { return std::filesystem::exists(File()); }

    void PlantDword(std::string_view name, std::uint32_t value) override {
        // Enough for "dword:", eight hex digits and the terminator, 15 characters in all.
        char data[16];
        std::snprintf(data, sizeof data, "dword:%08x", static_cast<unsigned>(value));
        Plant(name, data);
    }
    void PlantString(std::string_view name, std::string_view text) override {
        Plant(name, Quoted(text));
    }
    void PlantRaw(std::string_view name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override {
        char text[16];
        // The type is written in hex, so type 11 with the bytes 1 and 0 becomes hex(b):01,00.
        std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(type));
        std::string line = text;
        for (std::size_t i = 0; i < data.size(); ++i) {
            std::snprintf(text, sizeof text, i == 0 ? "%02x" : ",%02x", data[i]);
            line += text;
        }
        Plant(name, line);
    }

    void RefuseWrites() override {
        // The file has to go first, as a directory cannot be created under a name that a file
        // holds.
        std::filesystem::remove(File());
        std::filesystem::create_directories(File());
    }

private:
    std::filesystem::path File() const { return folder_.Path() / "Vexmoor" / "Trimbola.reg"; }

    void Plant(std::string_view name, const std::string& data) {
        // Lines only accumulate: planting a name twice leaves two lines for it, the later one
        // last.
        lines_ += Quoted(name) + '=' + data + "\r\n";
        std::filesystem::create_directories(File().parent_path());
        // Binary mode keeps the \r\n as spelled. The stream is a temporary, closed at the end of
        // the statement, so the file is complete when Plant returns.
        std::ofstream(File(), std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
            << "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
            << lines_;
    }

    // Each backend has its own folder, which keeps tests apart without using the name given to
    // MakeStoreBackend.
    TempFolder folder_;
    std::string lines_;
};

} // namespace

std::unique_ptr<StoreBackend> MakeStoreBackend(const std::string&) {
    return std::make_unique<FileBackend>();
}
