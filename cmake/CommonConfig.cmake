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

if(CHANFORGE_BUILD_FUZZ)
  target_compile_options(chanforge-options INTERFACE -fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage_ignore.txt)
endif()
