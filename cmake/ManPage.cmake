# Writes a man page: a hand-written head (name and description) followed by
# the program's own --help text, so the options are never described twice.
# cmake -DPROGRAM=exe -DHEAD=file.head -DOUT=file.1 -P ManPage.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --help
                OUTPUT_VARIABLE help ERROR_VARIABLE help_err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc}): ${help_err}")
endif()
if(help STREQUAL "")
  set(help "${help_err}")
endif()
# troff: a backslash is an escape, and a line starting with . or ' a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(READ ${HEAD} head)
# The options go before the head's closing SEE ALSO section.
string(FIND "${head}" ".SH SEE ALSO" at)
if(at EQUAL -1)
  string(LENGTH "${head}" at)
endif()
string(SUBSTRING "${head}" 0 ${at} before)
string(SUBSTRING "${head}" ${at} -1 after)
file(WRITE ${OUT} "${before}.SH OPTIONS\n.nf\n${help}.fi\n${after}")
