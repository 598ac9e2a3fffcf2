# Runs the driver on something that is no readable script (a folder, a missing file): it has to
# exit with 2 and say which script it cannot read, never report "0 passed, 0 failed".
execute_process(COMMAND ${DRIVER} drive ${SCRIPT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT code STREQUAL "2")
  message(FATAL_ERROR "expected exit code 2, got '${code}'\n${err}")
endif()
if(NOT out MATCHES "ERROR cannot read script")
  message(FATAL_ERROR "the output does not name the unreadable script")
endif()
if(out MATCHES "passed")
  message(FATAL_ERROR "an unreadable script was counted as run")
endif()
