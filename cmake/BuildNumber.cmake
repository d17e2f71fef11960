# SPDX-License-Identifier: GPL-3.0-or-later
# The build number: the count of commits up to the one being built, so that every build of main
# has a version of its own (1.1.N). A tree without its whole history (a shallow clone, an
# unpacked archive) cannot count them; it says so in the version (1.1.0~unnumbered, which Debian
# sorts before every numbered build) instead of guessing.
#
# Included after project(): sets TRIMBOLA_BUILD_NUMBER (0 when unknown), TRIMBOLA_BUILD_KNOWN
# and TRIMBOLA_FULL_VERSION, and reconfigures when the checkout's HEAD moves. Run as a script
# (cmake -DSOURCE_DIR=... -DBASE_VERSION=1.1 -P BuildNumber.cmake) it prints the full version.

find_package(Git QUIET)

function(trimbola_build_number source_dir base_version out_number out_known out_full)
  set(number 0)
  set(known FALSE)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} rev-parse --show-toplevel
                            --is-shallow-repository
                    OUTPUT_VARIABLE answer RESULT_VARIABLE failed ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" answer "${answer}")
    list(LENGTH answer lines)
    if(NOT failed AND lines EQUAL 2)
      list(GET answer 0 top)
      list(GET answer 1 shallow)
      file(REAL_PATH ${source_dir} source_real)
      file(REAL_PATH ${top} top_real)
      # A tree unpacked inside some other repository is not that repository's commit.
      if(top_real STREQUAL source_real AND shallow STREQUAL "false")
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} rev-list --count HEAD
                        OUTPUT_VARIABLE count RESULT_VARIABLE failed ERROR_QUIET
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT failed AND count MATCHES "^[0-9]+$")
          set(number ${count})
          set(known TRUE)
        endif()
      endif()
    endif()
  endif()
  set(${out_number} ${number} PARENT_SCOPE)
  set(${out_known} ${known} PARENT_SCOPE)
  if(known)
    set(${out_full} ${base_version}.${number} PARENT_SCOPE)
  else()
    set(${out_full} ${base_version}.0~unnumbered PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  trimbola_build_number(${SOURCE_DIR} ${BASE_VERSION} number known full)
  message("${full}")
  return()
endif()

trimbola_build_number(${PROJECT_SOURCE_DIR} ${PROJECT_VERSION}
                      TRIMBOLA_BUILD_NUMBER TRIMBOLA_BUILD_KNOWN TRIMBOLA_FULL_VERSION)
if(NOT TRIMBOLA_BUILD_KNOWN)
  message(STATUS "No whole history of the source tree: the build is ${TRIMBOLA_FULL_VERSION}")
endif()
# A commit, a checkout or a merge moves HEAD and appends to its log: the number is counted anew.
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
                  OUTPUT_VARIABLE git_dir RESULT_VARIABLE failed ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed)
    foreach(moved HEAD logs/HEAD)
      if(EXISTS ${git_dir}/${moved})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/${moved})
      endif()
    endforeach()
  endif()
endif()
