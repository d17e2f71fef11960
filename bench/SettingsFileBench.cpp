// SPDX-License-Identifier: GPL-3.0-or-later
// Load and save of a settings file of 1 MiB, for the worst shape the reader knows (one hex value
// continued over a quarter of a million short lines) and for an ordinary file of many short lines;
// then both shapes near the size limit, written in UTF-16 as the registry editor exports a whole
// user's registry. Prints figures and never fails on them.
#include "settings/FileRegistryKey.h"
#include "settings/SettingsStore.h"
#include "settings/Utf16.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Header = "Windows Registry Editor Version 5.00\r\n\r\n"
                                    "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n";

// Just under 1 MiB, the size the shapes were first measured at.
constexpr std::size_t SmallBudget = (1 << 20) - 4096;
// Just under the limit once in UTF-16.
constexpr std::size_t LargeBudget = FileRegistryKey::MaxFileBytes / 2 - (1 << 20);

// Its lines end in LF alone when the file is in UTF-8, as a hand-made file may.
std::string LongContinuationRun(std::size_t budget, std::string_view lineEnd = "\n") {
    std::string text(Header);
    text += "\"Langwige\"=dword:00000002\r\n\"Blob\"=hex:00,\\\r\n";
    const std::string line = "0,\\" + std::string(lineEnd);
    while (text.size() < budget) {
        text += line;
    }
    text += "0\r\n\"Delay\"=dword:00000003\r\n";
    return text;
}

std::string OrdinaryLines(std::size_t budget) {
    std::string text(Header);
    text += "\"Langwige\"=dword:00000002\r\n";
    for (int i = 0; text.size() < budget; ++i) {
        if (i % 1000 == 0) {
            text += "\r\n[HKEY_CURRENT_USER\\Software\\Other\\" + std::to_string(i) + "]\r\n";
        }
        text += "\"Value" + std::to_string(i) + "\"=\"some text " + std::to_string(i) + "\"\r\n";
    }
    return text;
}

std::string InUtf16(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    AppendUtf16LittleEndian(bytes, text);
    return bytes;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

template <typename Action> double Time(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

// What the settings dialog's save button does.
void Save(const fs::path& file) {
    SettingsStore store(std::make_unique<FileRegistryKey>(file));
    store.OpenSettingsForWriting();
    store.WriteSettingInteger(SettingName::Language, 3);
    store.WriteSettingFlag(SettingName::PrizeEnabled, true);
    store.WriteSettingInteger(SettingName::PrizeGoal, 15);
    store.WriteSettingText(SettingName::PrizeProgram, "/usr/games/prize");
    store.WriteSettingInteger(SettingName::Delay, 2);
    store.WriteSettingInteger(SettingName::HiLevel, 30);
    store.FinishWriting();
}

void Run(const char* shape, const std::string& text, const fs::path& file, int runs) {
    std::vector<double> loads;
    std::vector<double> saves;
    for (int run = 0; run < runs; ++run) {
        Write(file, text);
        loads.push_back(Time([&] {
            Settings settings;
            settings.SetStartDefaults();
            SettingsStore(std::make_unique<FileRegistryKey>(file)).LoadSettings(settings);
        }));
        saves.push_back(Time([&] { Save(file); }));
    }
    std::printf("%-22s %8zu bytes  load %9.2f ms  save %9.2f ms  (median of %d)\n", shape,
                text.size(), Median(loads), Median(saves), runs);
    std::fflush(stdout);
}

} // namespace

// Usage: settings_file_bench [RUNS] [FOLDER]; the file lives in FOLDER (default: the system's
// temporary folder), so the save's flush to disk is part of the figure.
int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    const fs::path file = folder / ("trimbola-bench-" + std::to_string(::getpid()) + ".reg");
    Run("long continuation run", LongContinuationRun(SmallBudget), file, runs);
    Run("ordinary lines", OrdinaryLines(SmallBudget), file, runs);
    const int largeRuns = std::max(1, runs / 3);
    Run("near the limit: run", InUtf16(LongContinuationRun(LargeBudget, "\r\n")), file, largeRuns);
    Run("near the limit: lines", InUtf16(OrdinaryLines(LargeBudget)), file, largeRuns);
    fs::remove(file);
    return 0;
}
