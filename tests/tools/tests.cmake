# scripts/test.sh, run against stand-in build tools.
add_test(NAME tools.test_script COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/test_script.sh ${PROJECT_SOURCE_DIR}/scripts/test.sh)
# An empty --data-dir is refused, never taken as the player's own data folder.
if(TARGET airlift AND NOT EMSCRIPTEN)  # under node only the runner is a program; the desktop app needs a display
  add_test(NAME tools.empty_data_dir COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/empty_data_dir.sh $<TARGET_FILE:airlift-sim> $<TARGET_FILE:airlift>)
else()
  add_test(NAME tools.empty_data_dir COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/empty_data_dir.sh $<TARGET_FILE:airlift-sim>)
endif()
