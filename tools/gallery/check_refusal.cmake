# gallery refuses an option it does not know: its usage, and exit status 2, at once.
execute_process(COMMAND ${GALLERY} --screen RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "gallery --screen ended with ${rc}, not 2")
endif()
if(NOT "${out}${err}" MATCHES "unknown option --screen.*usage: gallery")
  message(FATAL_ERROR "gallery --screen printed:\n${out}${err}")
endif()
