// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file from outside the test process: saves that a test kills, and the other side
// of the round trip through Wine's registry editor.
//   settings_file_tool save-loop FILE   saves the two sets in turn until killed; "saving" on
//                                       standard output once it has started
//   settings_file_tool save FILE        saves the first set once
//   settings_file_tool show FILE        prints the six settings as LoadSettings reads them
#include "settings/FileRegistryKey.h"
#include "tests/settings/SavedValues.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

SettingsStore StoreOf(const char* file) {
    return SettingsStore(std::make_unique<FileRegistryKey>(file));
}

int Show(const char* file) {
    Settings settings;
    settings.SetStartDefaults();
    const auto failures = StoreOf(file).LoadSettings(settings);
    std::printf("Language=%d\nPrizeEnabled=%d\nPrizeGoal=%d\nPrizeProgram=%s\nDelayMs=%d\n"
                "HiLevel=%d\n",
                settings.Language, settings.PrizeEnabled ? 1 : 0, settings.PrizeGoal,
                settings.PrizeProgram.c_str(), settings.DelayMs, settings.HiLevel);
    return failures.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s save-loop|save|show FILE\n", argv[0]);
        return 2;
    }
    const char* file = argv[2];
    if (std::strcmp(argv[1], "show") == 0) {
        return Show(file);
    }
    if (std::strcmp(argv[1], "save") == 0) {
        SettingsStore store = StoreOf(file);
        SaveAsTheDialogDoes(store, FirstSet);
        return 0;
    }
    if (std::strcmp(argv[1], "save-loop") == 0) {
        std::puts("saving");
        std::fflush(stdout);
        for (bool first = true;; first = !first) {
            SettingsStore store = StoreOf(file);
            SaveAsTheDialogDoes(store, first ? FirstSet : SecondSet);
        }
    }
    return 2;
}
