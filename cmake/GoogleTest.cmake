# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest is built from the sources Debian ships in /usr/src/googletest, so the same tests
# build with every compiler we use: g++, clang with sanitizers and MinGW-w64 for Windows.
set(TRIMBOLA_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source folder")
if(EXISTS ${TRIMBOLA_GTEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${TRIMBOLA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# One CTest entry per test natively; one per program under Wine, where each start costs time.
function(trimbola_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${ARGN})
  endif()
endfunction()
