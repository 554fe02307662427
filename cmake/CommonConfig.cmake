# Shared compile options: every target links chanforge-options.
add_library(chanforge-options INTERFACE)
target_compile_features(chanforge-options INTERFACE cxx_std_20)
target_compile_options(chanforge-options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers>)
# A fast linker where one is installed: the test programs each link the core
# and most of them Qt, and the system linker takes seconds for each.
option(CHANFORGE_FAST_LINKER "Link with mold or lld when installed" ON)
if(CHANFORGE_FAST_LINKER AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckLinkerFlag)
  foreach(_ld mold lld)
    check_linker_flag(CXX -fuse-ld=${_ld} CHANFORGE_HAVE_LD_${_ld})
    if(CHANFORGE_HAVE_LD_${_ld})
      target_link_options(chanforge-options INTERFACE -fuse-ld=${_ld})
      break()
    endif()
  endforeach()
endif()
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

if(CHANFORGE_BUILD_FUZZ)
  # The compiler cache leaves the list's path out of its key, since it names
  # the checkout (scripts/compiler-cache.sh); the define puts the list's
  # content in instead.
  set(_ignore ${CMAKE_SOURCE_DIR}/fuzz/coverage_ignore.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_ignore})
  file(SHA256 ${_ignore} _ignore_hash)
  string(SUBSTRING ${_ignore_hash} 0 16 _ignore_hash)
  target_compile_options(chanforge-options INTERFACE -fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${_ignore} -DCHANFORGE_COVERAGE_IGNORE=${_ignore_hash})
endif()
