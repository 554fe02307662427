# Runs at ctest time (included from the file chanforge_discover_qt_tests
# writes): asks a GUI test program for its test classes and writes one
# add_test() per class into CTEST_FILE. Expects TEST_EXECUTABLE, TEST_PREFIX,
# TEST_PROPERTIES (already quoted for set_tests_properties) and CTEST_FILE.
execute_process(COMMAND "${TEST_EXECUTABLE}" --list
                OUTPUT_VARIABLE _classes RESULT_VARIABLE _result TIMEOUT 60)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --list failed (${_result})")
endif()
string(REPLACE "\n" ";" _classes "${_classes}")
set(_script "")
foreach(_class IN LISTS _classes)
  if(_class STREQUAL "")
    continue()
  endif()
  set(_name "${TEST_PREFIX}${_class}")
  string(APPEND _script "add_test([==[${_name}]==] [==[${TEST_EXECUTABLE}]==] [==[${_class}]==])\n")
  string(APPEND _script "set_tests_properties([==[${_name}]==] PROPERTIES ${TEST_PROPERTIES})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${_script}")
