# SPDX-License-Identifier: GPL-3.0-or-later
# The kind of every CTest entry that is not a GoogleTest program (those take theirs from
# trimbola_add_gtest): the first pattern its name matches gives the labels (a space between two), beside the folder's
# and the build's (see trimbola_test_labels). "slow" marks what takes over about five seconds
# here, so that "ctest -LE slow" stays quick while working.
set(trimbola_label_table
  "^e2e\\.(reader|voice)\\."   "e2e reader slow"
  "^e2e\\.class\\."            "e2e slow"
  "^e2e\\."                    "e2e"
  "^windows\\.run_to_end\\."   "e2e"
  "^windows\\."                "e2e slow"
  "^settings\\.regedit"        "e2e slow"
  "^packaging\\."              "packaging"
  "^fuzz_"                     "fuzz slow"
  "^controls\\."               "gui"
)

# Labels every entry this folder added with add_test, keeping the labels it was given; each test
# folder calls it last.
function(trimbola_label_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels unit)
      set(table ${trimbola_label_table})
      while(table)
        list(POP_FRONT table pattern kinds)
        if(test MATCHES "${pattern}")
          string(REPLACE " " ";" labels "${kinds}")
          break()
        endif()
      endwhile()
    endif()
    trimbola_test_labels(labels ${labels})
    set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  endforeach()
endfunction()
