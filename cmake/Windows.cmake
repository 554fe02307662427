# Windows: the core, the command line and their tests (cross-built with
# cmake/mingw-w64-x86_64.cmake), and the GUI where Qt 6 for Windows is
# installed (CMakePresets.json). The box stand-in needs a pseudo-terminal and
# stays on Linux.

# Each program carries the C and C++ runtime and the thread library inside,
# so a lone .exe runs without DLLs beside it.
if(MINGW)
  target_link_options(chanforge-options INTERFACE -static)
endif()
# Windows 7 API level and no min/max macros from <windows.h>.
target_compile_definitions(chanforge-options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN
                                                       _WIN32_WINNT=0x0601)
set(ZLIB_USE_STATIC_LIBS ON)

# GoogleTest for the cross build: Debian ships its sources, built here with
# the same compiler as the tests.
if(CHANFORGE_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  set(CHANFORGE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${CHANFORGE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Newer GoogleTest sources name their targets GTest:: themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
    add_library(GTest::gmock ALIAS gmock)
  endif()
endif()
