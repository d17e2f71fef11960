# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest is built from the sources Debian ships in /usr/src/googletest, so the same tests
# build with every compiler we use: g++, clang with sanitizers and MinGW-w64 for Windows.
set(TRIMBOLA_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source folder")
if(EXISTS ${TRIMBOLA_GTEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${TRIMBOLA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GCC 12 at -O3 sees an overlapping copy in GoogleTest's own string code that cannot happen.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
    target_compile_options(gtest PRIVATE -Wno-restrict)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/../tests/Labels.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/MingwRuntime.cmake)

get_filename_component(TRIMBOLA_GTEST_RUN ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/gtest-run.sh
                       ABSOLUTE)
# Every entry under Wine runs in a private copy of the test prefix, so that they run side by side.
get_filename_component(TRIMBOLA_OWN_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/own-prefix.sh
                       ABSOLUTE)

# The draw of every trainer a test starts, in- or out-of-process: fixed, so that no test depends
# on chance (the programs read it from TRIMBOLA_SEED; the GUI tests' main sets it, the entries
# that start a program get it from trimbola_fix_draw()). This seed's first questions up to 0
# are six different ones.
set(TRIMBOLA_TEST_SEED 1)

# Gives every CTest entry of the calling folder the fixed draw; called last in its CMakeLists.txt.
function(trimbola_fix_draw)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT TRIMBOLA_SEED=${TRIMBOLA_TEST_SEED})
  endif()
endfunction()

# A CTest entry that runs the GoogleTest program target under Wine with the given arguments and
# passes only if the program ran to its end (see gtest-run.sh).
function(trimbola_add_wine_gtest name target)
  add_test(NAME ${name}
    COMMAND ${TRIMBOLA_OWN_PREFIX} ${TRIMBOLA_GTEST_RUN} ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:${target}>
            ${ARGN})
  trimbola_winepath(winepath)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEPATH=${winepath}")
endfunction()

# The labels a test of this folder carries beside its kind: the folder under tests/ (what to run
# while working on the code of that name) and the build it belongs to when that is not the native
# one. tests/Labels.cmake gives the kinds of the entries that are not GoogleTest programs.
function(trimbola_test_labels out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  set(labels ${ARGN} ${folder})
  if(CMAKE_CROSSCOMPILING)
    list(APPEND labels windows)
  endif()
  if(TRIMBOLA_SANITIZE)
    list(APPEND labels sanitize)
  endif()
  list(REMOVE_DUPLICATES labels)
  set(${out} ${labels} PARENT_SCOPE)
endfunction()

# One CTest entry per test natively; one per program under Wine, where each start costs time.
# OFFSCREEN runs a GUI test on Qt's offscreen platform: natively through QT_QPA_PLATFORM, under
# Wine, which passes no QT_* variable on, on the command line. Its kind is "gui", otherwise
# "unit", unless KIND says another; LABELS adds more ("slow").
function(trimbola_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OFFSCREEN" "KIND" "LABELS")
  if(NOT arg_KIND)
    set(arg_KIND unit)
    if(arg_OFFSCREEN)
      set(arg_KIND gui)
    endif()
  endif()
  trimbola_test_labels(labels ${arg_KIND} ${arg_LABELS})
  if(CMAKE_CROSSCOMPILING)
    set(args "")
    if(arg_OFFSCREEN)
      set(args -platform offscreen)
    endif()
    trimbola_add_wine_gtest(${target} ${target} ${args})
    set_tests_properties(${target} PROPERTIES LABELS "${labels}")
    return()
  endif()
  if(arg_OFFSCREEN)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${arg_UNPARSED_ARGUMENTS}
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${arg_UNPARSED_ARGUMENTS})
  endif()
  # The entries are found when CTest starts, after the discovery's script that lists them; a
  # list handed through its PROPERTIES would lose its semicolons.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${script}
       "if(DEFINED ${target}_TESTS)\n"
       "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${labels}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
