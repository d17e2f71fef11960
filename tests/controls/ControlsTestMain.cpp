// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/OffscreenFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one application object for the whole run; listing the tests (CTest's
// discovery, which runs without the test environment) needs none.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    UseSystemFontsOffscreen();
    QApplication application(argc, argv);
    HintFontsAsFontconfigDoes();
    return RUN_ALL_TESTS();
}
