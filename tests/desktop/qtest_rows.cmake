# cmake -DPROGRAM=... -DPREFIX=... -DOUTPUT=... -DPLATFORM=... -DTIMEOUT=... -P qtest_rows.cmake
# Lists a Qt Test program's data rows (-datatags) and writes a CTest test for each, run as FUNCTION:ROW, so
# that CTest spreads a long table over its jobs instead of waiting for one process at the end.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=${PLATFORM} ${PROGRAM} -datatags
  OUTPUT_VARIABLE listed
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -datatags: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listed}")
set(tests "")
set(count 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_]* ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
    continue()
  endif()
  set(function ${CMAKE_MATCH_1})
  set(row "${CMAKE_MATCH_3}")
  if(row STREQUAL "")
    set(name "${PREFIX}/${function}")
    set(argument "${function}")
  else()
    string(REGEX REPLACE "[^A-Za-z0-9.]+" "_" shown "${row}")
    set(name "${PREFIX}/${function}/${shown}")
    set(argument "${function}:${row}")
  endif()
  string(APPEND tests "add_test([=[${name}]=] [=[${PROGRAM}]=] [=[${argument}]=])\n")
  string(APPEND tests "set_tests_properties([=[${name}]=] PROPERTIES LABELS desktop TIMEOUT ${TIMEOUT} "
                      "ENVIRONMENT [=[QT_QPA_PLATFORM=${PLATFORM}]=])\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -datatags listed no test function")
endif()
file(WRITE ${OUTPUT} "${tests}")
