// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include "tests/ui/OffscreenFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

// One application object for the whole run; listing the tests (CTest's discovery, which runs
// without the test environment) needs none.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // The main window's first draw is fixed, as every test's is; a test that needs another
    // question seeds the quiz itself.
    if (!qEnvironmentVariableIsSet("TRIMBOLA_SEED")) {
        qputenv("TRIMBOLA_SEED", TRIMBOLA_TEST_SEED);
    }
    UseSystemFontsOffscreen();
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    HintFontsAsFontconfigDoes();
    return RUN_ALL_TESTS();
}
