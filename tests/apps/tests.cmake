# Command lines out of range: refused with the option named, before anything is stored.
if(TARGET airlift AND NOT EMSCRIPTEN)  # under node only the runner is a program; the desktop app needs a display
  set(AIRLIFT_GAME_FOR_ARGS_TEST $<TARGET_FILE:airlift>)
endif()
add_test(NAME apps.bad_args
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/bad_args.sh $<TARGET_FILE:airlift-sim> ${AIRLIFT_GAME_FOR_ARGS_TEST})
set_tests_properties(apps.bad_args PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;MESA_SHADER_CACHE_DISABLE=true")
