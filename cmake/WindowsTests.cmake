# The tests of a Windows build: the core and command-line tests as one
# program (under Wine, starting each program costs about a second). Left out
# are the files that need the box stand-in, which serves on a
# pseudo-terminal, or include a header only POSIX systems have outside a
# part that only POSIX builds compile (#ifndef _WIN32, or the #else of
# #ifdef _WIN32); those parts hold the cases that need fork, FIFOs, resource
# limits or file modes, and they run on Linux.
set(_pty_or_posix
    "^#[ \t]*include (\"boxsim/|<(unistd|fcntl|dirent|termios|pty|signal)\\.h>|<sys/)")

# The lines of a file that a Windows build compiles, as far as the
# conditions on _WIN32 tell; other conditions count as compiled.
function(_windows_lines file result)
  file(STRINGS ${file} _lines)
  # Per open #if: 0 = compiled on Windows, 1 = not (#ifndef _WIN32), 2 = not
  # (the #else of #ifdef _WIN32), 3 = a condition on something else.
  set(_kept)
  foreach(_line IN LISTS _lines)
    list(LENGTH _stack _open)
    if(_line MATCHES "^#[ \t]*(ifdef|if[ \t]+defined)[ \t(]*_WIN32")
      list(APPEND _stack 0)
      continue()
    elseif(_line MATCHES "^#[ \t]*(ifndef[ \t]+_WIN32|if[ \t]+!defined[ \t(]*_WIN32)")
      list(APPEND _stack 1)
      continue()
    elseif(_line MATCHES "^#[ \t]*if")
      list(APPEND _stack 3)
      continue()
    elseif(_line MATCHES "^#[ \t]*else" AND _open GREATER 0)
      # Only conditions on _WIN32 flip; their #else is the other system.
      list(GET _stack -1 _top)
      list(POP_BACK _stack)
      if(_top EQUAL 1)
        list(APPEND _stack 0)
      elseif(_top EQUAL 0)
        list(APPEND _stack 2)
      else()
        list(APPEND _stack 3)
      endif()
      continue()
    elseif(_line MATCHES "^#[ \t]*endif" AND _open GREATER 0)
      list(POP_BACK _stack)
      continue()
    endif()
    if(NOT (1 IN_LIST _stack OR 2 IN_LIST _stack))
      list(APPEND _kept "${_line}")
    endif()
  endforeach()
  set(${result} "${_kept}" PARENT_SCOPE)
endfunction()

# Whether a test file, or a header of the tests it includes (at any depth),
# needs the stand-in or POSIX calls on Windows.
function(_needs_posix file result)
  set(_seen ${ARGN})
  if(file IN_LIST _seen)
    set(${result} OFF PARENT_SCOPE)
    return()
  endif()
  list(APPEND _seen ${file})
  _windows_lines(${file} _lines)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "${_pty_or_posix}")
      set(${result} ON PARENT_SCOPE)
      return()
    endif()
  endforeach()
  foreach(_line IN LISTS _lines)
    if(NOT _line MATCHES "^#include \"([^\"]+)\"")
      continue()
    endif()
    set(_header ${CMAKE_MATCH_1})
    # Beside the including file, or from the top of the tests.
    get_filename_component(_dir ${file} DIRECTORY)
    foreach(_candidate ${_dir}/${_header} ${CMAKE_SOURCE_DIR}/tests/${_header})
      if(EXISTS ${_candidate})
        _needs_posix(${_candidate} _sub ${_seen})
        if(_sub)
          set(${result} ON PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${result} OFF PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _core_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/core/*_test.cpp)
file(GLOB _cli_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/cli/*_test.cpp)
set(_sources)
set(_left_out)
foreach(_src IN LISTS _core_tests _cli_tests)
  _needs_posix(${_src} _posix)
  if(_posix)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_src})
    list(APPEND _left_out ${_rel})
  else()
    list(APPEND _sources ${_src})
  endif()
endforeach()
list(LENGTH _sources _count)
list(LENGTH _left_out _left_count)
message(STATUS "Windows tests: ${_count} files; ${_left_count} need a pseudo-terminal or POSIX calls")
message(VERBOSE "Windows tests left out: ${_left_out}")

add_executable(windows_tests ${_sources})
target_link_libraries(windows_tests PRIVATE chanforge-cli-lib GTest::gtest GTest::gtest_main
                                            GTest::gmock chanforge-options)
target_include_directories(windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# No Qt for Windows here, so the print verb is not built in.
target_compile_definitions(windows_tests PRIVATE CHANFORGE_TESTS_WITHOUT_PRINT)
# Test code unoptimised and with GoogleTest precompiled: the cross build
# compiles every test file once more, and under Wine the tests wait far more
# than they compute. GCC's array-bounds false alarm on std::string copies
# from a precompiled header is off, as in the Linux test programs.
target_compile_options(windows_tests PRIVATE -O0 -Wno-array-bounds -Wno-restrict)
target_precompile_headers(windows_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h> <algorithm>
                          <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
                          <sstream> <string> <string_view> <vector>)
# The stand-in's tests and the package test are not part of this build: the
# whole program is one ctest entry, run through the emulator.
add_test(NAME windows_tests COMMAND windows_tests --gtest_brief=1)
set_tests_properties(windows_tests PROPERTIES
  ENVIRONMENT "CHANFORGE_SOURCE_DIR=${CMAKE_SOURCE_DIR};CHANFORGE_BINARY_DIR=${CMAKE_BINARY_DIR}"
  LABELS "windows" TIMEOUT 900)
add_dependencies(windows_tests chanforge-cli)

# The zip and the installer (tests/package/windows_package_test.sh).
add_test(NAME package_windows
         COMMAND ${CMAKE_SOURCE_DIR}/tests/package/windows_package_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package_windows PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS package)
