# Sourced by the build scripts from the top of the tree. Sets `launcher` to
# the CMake option that compiles through ccache when it is installed, and
# makes the cache independent of where the tree is checked out: paths are
# hashed relative to the top of the tree, so a fresh clone (as CI makes)
# finds what an earlier clone compiled.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  # Precompiled headers are only cached with these; the tests' headers carry
  # no time macros.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # The fuzz builds name a file of the tree in an option the cache cannot
  # make relative; cmake/CommonConfig.cmake adds its content hash instead.
  export CCACHE_IGNOREOPTIONS='-fsanitize-coverage-ignorelist=*'
fi
