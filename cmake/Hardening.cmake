# SPDX-License-Identifier: GPL-3.0-or-later
# Release binaries hardened as Debian hardens its packages: checked buffer functions (they need
# the optimiser), stack canaries, a relocation table made read-only before the program runs and
# position-independent executables for full address randomisation. Debug builds stay as they
# are: the sanitizers do their own checks there. The Windows linker is told the same in its
# terms: relocatable images with non-executable data and 64-bit address randomisation.
if(MSVC)
  return()
endif()

set(release_build $<NOT:$<CONFIG:Debug>>)
if(WIN32)
  add_link_options(LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va)
else()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_definitions($<${release_build}:_FORTIFY_SOURCE=2>)
  add_compile_options($<${release_build}:-fstack-protector-strong>)
  add_link_options($<${release_build}:LINKER:-z,relro,-z,now>)
endif()
