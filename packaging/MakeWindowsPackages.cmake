# SPDX-License-Identifier: GPL-3.0-or-later
# Run with cmake -P after the build: installs the tree afresh, zips it and makes the installer,
# whose file lists name exactly what was installed, so the uninstaller removes only that.
foreach(var BUILD_DIR OUT_DIR VERSION NSI_TEMPLATE ICON WIZARD_BITMAP LICENSE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT MAKENSIS)
  message(FATAL_ERROR "makensis was not found (Debian package nsis)")
endif()

set(stage ${OUT_DIR}/stage)
set(tree ${stage}/Trimbola)
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${tree} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The libraries come with their symbols (the GCC runtime with its debug information as well);
# the program needs none of them.
if(STRIP)
  file(GLOB_RECURSE libraries ${tree}/*.dll)
  execute_process(COMMAND ${STRIP} --strip-unneeded ${libraries} COMMAND_ERROR_IS_FATAL ANY)
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT_DIR}/Trimbola-${VERSION}-windows-x64.zip
                        --format=zip Trimbola
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
list(SORT files)
set(install_lines "")
set(uninstall_lines "")
set(dirs "")
set(size 0)
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  string(REPLACE "/" "\\" win_file "${file}")
  string(REPLACE "/" "\\" win_dir "${dir}")
  file(SIZE ${tree}/${file} file_size)
  math(EXPR size "${size} + ${file_size}")
  string(APPEND install_lines "SetOutPath \"$INSTDIR\\${win_dir}\"\nFile \"${tree}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${win_file}\"\n")
  while(dir)
    list(APPEND dirs "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
# Deepest folders first; RMDir leaves any folder that still holds something of the user's.
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  string(REPLACE "/" "\\" win_dir "${dir}")
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${win_dir}\"\n")
endforeach()
file(WRITE ${OUT_DIR}/install-files.nsh "${install_lines}")
file(WRITE ${OUT_DIR}/uninstall-files.nsh "${uninstall_lines}")
math(EXPR SIZE_KB "(${size} + 1023) / 1024")

set(INSTALLER ${OUT_DIR}/Trimbola-${VERSION}-setup.exe)
set(FILE_LISTS ${OUT_DIR})
string(REGEX MATCHALL "[0-9]+" version_parts "${VERSION}")
list(LENGTH version_parts count)
while(count LESS 4)
  list(APPEND version_parts 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN version_parts "." VERSION_QUAD)
configure_file(${NSI_TEMPLATE} ${OUT_DIR}/trimbola.nsi @ONLY)
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${OUT_DIR}/trimbola.nsi
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})
