# SPDX-License-Identifier: GPL-3.0-or-later
# SQLite::SQLite3: Debian's libsqlite3-dev natively; for Windows the static library that
# scripts/build-sqlite-windows.sh builds from Debian's source package (its folder in
# TRIMBOLA_SQLITE_WINDOWS, or in the variable of that name in the environment).
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(TRIMBOLA_SQLITE_WINDOWS "$ENV{TRIMBOLA_SQLITE_WINDOWS}" CACHE PATH
      "SQLite built for Windows by scripts/build-sqlite-windows.sh")
  if(NOT EXISTS "${TRIMBOLA_SQLITE_WINDOWS}/lib/libsqlite3.a")
    message(FATAL_ERROR "No SQLite for Windows in '${TRIMBOLA_SQLITE_WINDOWS}': run "
                        "scripts/build-sqlite-windows.sh and set TRIMBOLA_SQLITE_WINDOWS")
  endif()
  add_library(SQLite::SQLite3 STATIC IMPORTED)
  set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION "${TRIMBOLA_SQLITE_WINDOWS}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${TRIMBOLA_SQLITE_WINDOWS}/include")
else()
  find_package(SQLite3 REQUIRED)
endif()
