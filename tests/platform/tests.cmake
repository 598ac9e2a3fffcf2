# The desktop app renders a scene with no display (SDL's offscreen driver) and writes a screenshot
# that shows something.
if(TARGET airlift AND EMSCRIPTEN)
  # Under node there is no display for the desktop app to open.
  add_test(NAME airlift_screenshot_smoke COMMAND sh -c "echo 'not under node: the desktop app needs a display'; exit 77")
  set_tests_properties(airlift_screenshot_smoke PROPERTIES SKIP_RETURN_CODE 77)
elseif(TARGET airlift)
  add_test(NAME airlift_screenshot_smoke
    COMMAND ${CMAKE_COMMAND} -DAPP=$<TARGET_FILE:airlift> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/smoke/demo.png
            -P ${CMAKE_CURRENT_LIST_DIR}/ScreenshotSmoke.cmake)
  set_tests_properties(airlift_screenshot_smoke PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;MESA_SHADER_CACHE_DISABLE=true;ALSOFT_DRIVERS=null;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/smoke/data")
endif()
