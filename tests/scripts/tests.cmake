# Driver scripts against the headless game: pass/ scripts must pass; fail/ scripts must fail the
# run (exit 1) with the output their "# output:" comments give.
file(GLOB AIRLIFT_PASSING_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pass/*.drive)
foreach(script ${AIRLIFT_PASSING_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME drive.${name} COMMAND airlift-sim drive ${script})
endforeach()

file(GLOB AIRLIFT_FAILING_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fail/*.drive)
foreach(script ${AIRLIFT_FAILING_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME drive.fails.${name}
           COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:airlift-sim> -DSCRIPT=${script}
                   -P ${CMAKE_CURRENT_LIST_DIR}/ExpectFailure.cmake)
endforeach()

foreach(unreadable pass missing.drive)
  add_test(NAME drive.unreadable.${unreadable}
           COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:airlift-sim> -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/${unreadable}
                   -P ${CMAKE_CURRENT_LIST_DIR}/ExpectUnreadable.cmake)
endforeach()
