# SPDX-License-Identifier: GPL-3.0-or-later
# The diary's window under the offscreen platform, over journals the tests write and settings of
# their own (a .reg file in a temporary XDG_CONFIG_HOME, or under Wine the throw-away registry).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(diary_window_tests
  ClassFactsTest.cpp
  ClassWindowGuardTest.cpp
  ClassWindowTest.cpp
  DiaryClassFolderTest.cpp
  DiaryDaysTest.cpp
  DiaryDueAgainTest.cpp
  DiaryExportTest.cpp
  DiaryFactsTest.cpp
  DiaryFixture.cpp
  DiaryHandMadeRowsTest.cpp
  DiaryJournalCopyTest.cpp
  DiaryJournalMoveTest.cpp
  DiaryKeyboardTest.cpp
  DiaryLiveTest.cpp
  DiaryPlayersTest.cpp
  DiaryProblemsTest.cpp
  DiaryRemovePlayerTest.cpp
  DiarySetAsideTest.cpp
  DiaryVoicesTest.cpp
  report/ReportPreviewTest.cpp
)
target_include_directories(diary_window_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(diary_window_tests PRIVATE
  trimbola_diary_report
  trimbola_diary_window trimbola_journal_history trimbola_journal_path trimbola_platform trimbola_test_settings
  trimbola_diary_fixtures trimbola_test_journals trimbola_gui_test_main SQLite::SQLite3 Qt6::Test
  GTest::gtest)
if(TARGET trimbola)
  target_compile_definitions(diary_window_tests PRIVATE
    TRIMBOLA_TRAINER_DIR="$<TARGET_FILE_DIR:trimbola>")
  add_dependencies(diary_window_tests trimbola)
endif()
trimbola_add_gtest(diary_window_tests OFFSCREEN TEST_PREFIX "diary.window." NO_PRETTY_VALUES)
if(WIN32)
  set_property(TEST diary_window_tests APPEND PROPERTY ENVIRONMENT TRIMBOLA_THROWAWAY_REGISTRY=1)
endif()
