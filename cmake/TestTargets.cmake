# Test programs: one per folder of tests (tests/core/edit, tests/cli, ...),
# built from every *_test.cpp under it, so a new test file needs no change
# here. ctest still lists and runs each case on its own: GoogleTest cases
# through gtest_discover_tests, Qt Test classes through the GUI runner's
# --list. Every test carries labels (its area, its folder and what it
# exercises) that scripts select by, and each label has a build target
# tests-<label> that builds just the programs carrying it.
include(GoogleTest)

# Precompiled headers, built once per kind of test program and reused by
# every program of that kind (they share compile options). GCC warns when a
# file cannot use them (CMake adds -Winvalid-pch).
set(_chanforge_gtest_pch <gtest/gtest.h> <gmock/gmock.h> <algorithm> <array> <cstdint>
    <cstring> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
    <string_view> <thread> <vector>)
set(_chanforge_qt_pch <QtWidgets/QtWidgets> <QtTest/QtTest> <memory> <string> <vector>
    ${CMAKE_SOURCE_DIR}/tests/gui/gui_test_registry.h)

# Test code is compiled with light optimisation in optimised builds: -O2
# doubled the compile time of a test file, and the tests spend their time
# waiting, not computing. The code under test keeps the build's own flags.
set(_chanforge_test_options $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)

# chanforge_test_pch(NAME <donor> LIBS <libs...> HEADERS <headers...>)
# An object library that only builds the precompiled headers for programs
# linking the same LIBS.
function(chanforge_test_pch)
  cmake_parse_arguments(P "" "NAME" "LIBS;HEADERS" ${ARGN})
  add_library(${P_NAME} OBJECT ${CMAKE_SOURCE_DIR}/tests/precompiled.cpp)
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS} chanforge-options)
  target_compile_options(${P_NAME} PRIVATE ${_chanforge_test_options})
  # Without header time stamps in it, a precompiled header ccache hands back
  # still fits a fresh checkout whose headers are newer.
  target_compile_options(${P_NAME} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
  target_include_directories(${P_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_precompile_headers(${P_NAME} PRIVATE ${P_HEADERS})
endfunction()

# chanforge_add_test_program(NAME <name> DIR <dir> LIBS <libs...>
#     LABELS <labels...> PCH <donor> [DEPENDS <programs the tests start>...]
#     [FLAT] [QT])
# FLAT takes only the test files directly in DIR, not those in its folders.
function(chanforge_add_test_program)
  cmake_parse_arguments(T "QT;FLAT" "NAME;DIR;PCH" "LIBS;LABELS;DEPENDS" ${ARGN})
  if(T_FLAT)
    file(GLOB _sources CONFIGURE_DEPENDS ${T_DIR}/*_test.cpp)
  else()
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${T_DIR}/*_test.cpp)
  endif()
  if(NOT _sources)
    return()
  endif()
  add_executable(${T_NAME} ${_sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} chanforge-options)
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${T_NAME} PRIVATE ${_chanforge_test_options})
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    # The GUI runner's header still has to come first in every GUI test file.
    if(T_QT)
      target_compile_options(${T_NAME} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/gui/gui_test_registry.h)
    endif()
  else()
    target_precompile_headers(${T_NAME} REUSE_FROM ${T_PCH})
    # GCC 12 loses track of which inlined library code comes from system
    # headers when they come from a precompiled header, and warns about
    # std::string's own copies (-Warray-bounds) in a test. Clang still checks
    # the test code for it.
    target_compile_options(${T_NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds>)
  endif()

  set(_env "CHANFORGE_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "CHANFORGE_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(T_QT)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen" "LANG=C.UTF-8" "LC_ALL=C.UTF-8")
  endif()
  # For set_tests_properties() in a file ctest reads: bracket quotes keep the
  # list values (environment, labels) whole.
  set(_properties "ENVIRONMENT [==[${_env}]==] LABELS [==[${T_LABELS}]==] TIMEOUT 600")
  # Tests that wait for the box (or its stand-in) are the long ones: ctest
  # starts the costliest first, so that on a fresh tree, with no times
  # measured yet, they do not start last and set the length of the run. A
  # GUI class runs all its box cases in one process and is costlier still.
  if("threaded" IN_LIST T_LABELS)
    if(T_QT)
      string(APPEND _properties " COST 100")
    else()
      string(APPEND _properties " COST 10")
    endif()
  endif()

  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}")
  if(T_QT)
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/gui/gui_test_runner.cpp)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    # Like gtest_discover_tests: the classes are listed when ctest runs, and
    # again whenever the program is newer than the list.
    set(_list "${_base}_classes.cmake")
    file(GENERATE OUTPUT "${_base}_include.cmake" CONTENT
"if(EXISTS \"$<TARGET_FILE:${T_NAME}>\")
  if(NOT EXISTS \"${_list}\" OR NOT \"${_list}\" IS_NEWER_THAN \"$<TARGET_FILE:${T_NAME}>\"
     OR NOT \"${_list}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    set(TEST_EXECUTABLE \"$<TARGET_FILE:${T_NAME}>\")
    set(TEST_PREFIX \"${T_NAME}.\")
    set(TEST_PROPERTIES [====[${_properties}]====])
    set(CTEST_FILE \"${_list}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/QtTestAddTests.cmake\")
  endif()
  include(\"${_list}\")
else()
  add_test(${T_NAME}_NOT_BUILT ${T_NAME}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_base}_include.cmake")
  else()
    gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}." TEST_LIST ${T_NAME}_cases
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    # gtest_discover_tests would split list-valued properties into words:
    # set them from a file of our own, read after the discovered cases.
    file(WRITE "${_base}_properties.cmake"
"if(${T_NAME}_cases)
  set_tests_properties(\${${T_NAME}_cases} PROPERTIES ${_properties})
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_base}_properties.cmake")
  endif()

  foreach(_label IN LISTS T_LABELS)
    set_property(GLOBAL APPEND PROPERTY CHANFORGE_TEST_LABELS ${_label})
    set_property(GLOBAL APPEND PROPERTY CHANFORGE_TESTS_${_label} ${T_NAME})
  endforeach()
endfunction()

# After the last program: a target per label (tests-core, tests-threaded, ...)
# that builds the programs carrying it.
function(chanforge_add_label_targets)
  get_property(_labels GLOBAL PROPERTY CHANFORGE_TEST_LABELS)
  list(REMOVE_DUPLICATES _labels)
  foreach(_label IN LISTS _labels)
    get_property(_programs GLOBAL PROPERTY CHANFORGE_TESTS_${_label})
    add_custom_target(tests-${_label})
    add_dependencies(tests-${_label} ${_programs})
  endforeach()
endfunction()
