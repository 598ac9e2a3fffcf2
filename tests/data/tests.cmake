# Every class of fault in the designer data, against both programs: exit code 2, one message naming
# the file and the field, and the saved store untouched.
if(TARGET airlift AND NOT EMSCRIPTEN)  # under node only the runner is a program; the desktop app needs a display
  set(AIRLIFT_GAME_FOR_DATA_TEST $<TARGET_FILE:airlift>)
endif()
add_test(NAME data.bad_files
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/bad_data.sh ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:airlift-sim>
                 ${AIRLIFT_GAME_FOR_DATA_TEST})
set_tests_properties(data.bad_files PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;MESA_SHADER_CACHE_DISABLE=true")
