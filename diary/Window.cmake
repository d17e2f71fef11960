# SPDX-License-Identifier: GPL-3.0-or-later
# The diary's window as a library, so the GUI tests drive the real window.
add_library(trimbola_diary_window STATIC
  BackgroundJob.h
  ClassModel.cpp
  ClassModel.h
  ClassWindow.cpp
  ClassWindow.h
  ClassWindow.ui
  DayChart.cpp
  DaysModel.cpp
  DiarySource.cpp
  DiaryWindow.cpp
  DiaryWindow.ui
  JournalProblems.cpp
  MissedModel.cpp
  ExportFilter.cpp
  PlayerNames.cpp
  PlayerNames.h
  TrainerProgram.cpp
  VoiceHint.cpp
)
target_include_directories(trimbola_diary_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(trimbola_diary_window
  PUBLIC trimbola_diary_data trimbola_settings_store Qt6::Widgets trimbola_platform
  PRIVATE trimbola_diary_cli trimbola_journal_path)
