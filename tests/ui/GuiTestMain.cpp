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
    UseSystemFontsOffscreen();
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    HintFontsAsFontconfigDoes();
    return RUN_ALL_TESTS();
}
