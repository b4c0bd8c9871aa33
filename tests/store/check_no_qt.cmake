# The Qt-free layers stay free of Qt: their test programs must not load it.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${PROGRAM}")
endif()
if(out MATCHES "libQt")
  message(FATAL_ERROR "${PROGRAM} links Qt:\n${out}")
endif()
