# Shared compile options: every target links chanforge-options.
add_library(chanforge-options INTERFACE)
target_compile_features(chanforge-options INTERFACE cxx_std_20)
target_compile_options(chanforge-options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers>)
# Undefined behaviour ends the program, so a test or a fuzz run fails on it.
if(CHANFORGE_SANITIZE)
  target_compile_options(chanforge-options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(chanforge-options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
if(CHANFORGE_TSAN)
  target_compile_options(chanforge-options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(chanforge-options INTERFACE -fsanitize=thread)
endif()

# One test executable per *_test.cpp file, registered with ctest.
# chanforge_add_tests(DIR <dir> LIBS <libs...> [LABEL <label>] [GUI])
function(chanforge_add_tests)
  cmake_parse_arguments(T "GUI" "DIR;LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${T_DIR}/*_test.cpp)
  foreach(_src IN LISTS _tests)
    get_filename_component(_name ${_src} NAME_WE)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR}/tests ${_src})
    get_filename_component(_reldir ${_rel} DIRECTORY)
    string(REPLACE "/" "_" _prefix "${_reldir}")
    set(_target "${_prefix}_${_name}")
    add_executable(${_target} ${_src})
    target_link_libraries(${_target} PRIVATE ${T_LIBS} chanforge-options)
    target_include_directories(${_target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # One ctest entry per test program; gtest prints the failing cases.
    add_test(NAME ${_target} COMMAND ${_target})
    set(_env "CHANFORGE_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "CHANFORGE_BINARY_DIR=${CMAKE_BINARY_DIR}")
    if(T_GUI)
      list(APPEND _env "QT_QPA_PLATFORM=offscreen" "LANG=C.UTF-8" "LC_ALL=C.UTF-8")
    endif()
    set_tests_properties(${_target} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
    if(T_LABEL)
      set_property(TARGET ${_target} PROPERTY LABELS ${T_LABEL})
    endif()
  endforeach()
endfunction()

if(CHANFORGE_BUILD_FUZZ)
  target_compile_options(chanforge-options INTERFACE -fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage_ignore.txt)
endif()
