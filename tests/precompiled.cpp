// The target of this file only builds the precompiled headers the test
// programs share (cmake/TestTargets.cmake); it holds no code of its own.
