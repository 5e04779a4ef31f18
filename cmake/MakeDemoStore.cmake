# Makes the demonstration Store beside the program unless one is there already:
# a shop's own data is never overwritten by a build.
if(NOT EXISTS "${STORE}")
  execute_process(COMMAND "${CTL}" init --demo "${STORE}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xmposctl could not make the demonstration Store ${STORE}")
  endif()
endif()
