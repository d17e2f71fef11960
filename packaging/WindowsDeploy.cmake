# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows install tree: Trimbola.exe beside exactly what it loads (Qt's four libraries, the
# windows platform plugin and the Vista style, the GCC runtime Qt and the program share, Qt's
# Russian texts), the licence texts, and the targets that turn it into a ZIP and an installer.
set(TRIMBOLA_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Folder with Qt's qtbase_ru.qm (Debian's qt6-translations-l10n)")
find_program(TRIMBOLA_MAKENSIS makensis)

install(TARGETS trimbola RUNTIME DESTINATION .)
if(TARGET trimbola-diary)
  install(TARGETS trimbola-diary RUNTIME DESTINATION .)
endif()
# The diary's print preview, its printer and its PDF files are all in Qt's print support; on
# Windows it reaches the printers itself, with no plugin of its own.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        $<TARGET_FILE:Qt6::PrintSupport> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
install(FILES ${TRIMBOLA_QT_TRANSLATIONS}/qtbase_ru.qm DESTINATION translations)
# Qt looks for its plugins and translations relative to the program's folder.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)

include(${PROJECT_SOURCE_DIR}/cmake/MingwRuntime.cmake)
trimbola_mingw_runtime(runtime_dlls)
install(FILES ${runtime_dlls} DESTINATION .)

# Qt is LGPL: its licence texts go with the program, as do the GCC runtime's and MinGW-w64's.
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
if(EXISTS ${qt_prefix}/licenses)
  install(DIRECTORY ${qt_prefix}/licenses/ DESTINATION licenses/Qt)
else()
  message(WARNING "${qt_prefix} has no licenses folder: the package will lack Qt's licence texts")
endif()
foreach(doc gcc-mingw-w64-base mingw-w64-common)
  if(EXISTS /usr/share/doc/${doc}/copyright)
    install(FILES /usr/share/doc/${doc}/copyright DESTINATION licenses RENAME ${doc}.txt)
  endif()
endforeach()

# The portable ZIP and the per-user installer, made from a fresh install of the tree above.
set(package_dir ${CMAKE_BINARY_DIR}/windows-packages)
set(TRIMBOLA_ZIP ${package_dir}/Trimbola-${TRIMBOLA_FULL_VERSION}-windows-x64.zip PARENT_SCOPE)
set(TRIMBOLA_INSTALLER ${package_dir}/Trimbola-${TRIMBOLA_FULL_VERSION}-setup.exe PARENT_SCOPE)
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND}
          -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${package_dir}
          -DVERSION=${TRIMBOLA_FULL_VERSION} -DMAKENSIS=${TRIMBOLA_MAKENSIS} -DSTRIP=${CMAKE_STRIP}
          -DNSI_TEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/trimbola.nsi.in
          -DICON=${CMAKE_CURRENT_SOURCE_DIR}/trimbola.ico -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          -DWIZARD_BITMAP=${CMAKE_CURRENT_SOURCE_DIR}/trimbola-wizard.bmp
          -P ${CMAKE_CURRENT_SOURCE_DIR}/MakeWindowsPackages.cmake
  DEPENDS trimbola $<TARGET_NAME_IF_EXISTS:trimbola-diary>
  COMMENT "Portable ZIP and installer"
  VERBATIM)
