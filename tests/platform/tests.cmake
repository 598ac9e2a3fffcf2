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

# A long offscreen run stays flat in memory (the swap hands each frame's GL work on).
if(TARGET airlift AND NOT EMSCRIPTEN)  # the desktop app has no display under node
  add_test(NAME airlift_offscreen_memory
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/offscreen_memory.sh $<TARGET_FILE:airlift>)
  set_tests_properties(airlift_offscreen_memory PROPERTIES TIMEOUT 600 ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;MESA_SHADER_CACHE_DISABLE=true;ALSOFT_DRIVERS=null;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/memory/data")
endif()

# The screen tour at the landscape sizes the game is laid out for (a 16:9 desktop and a 20:9 phone):
# every mission, menu, hangar, reward, ad and consent screen, none blank, no text spilling out, no
# button outside the canvas.
if(TARGET airlift AND NOT EMSCRIPTEN)
  foreach(size 1280x720 2400x1080)
    string(REPLACE "x" ";" wh ${size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    add_test(NAME airlift_tour_${size}
      COMMAND $<TARGET_FILE:airlift> --tour ${CMAKE_CURRENT_BINARY_DIR}/tour/${size} --width ${w} --height ${h})
    set_tests_properties(airlift_tour_${size} PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=offscreen;MESA_SHADER_CACHE_DISABLE=true;ALSOFT_DRIVERS=null")
  endforeach()
endif()

# The desktop window driven by a script whose clicks are real SDL mouse events: a rewarded test ad
# watched and closed with the mouse pays the balances the menu shows. Pictures land in window/.
if(TARGET airlift AND NOT EMSCRIPTEN)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/window)
  file(GLOB AIRLIFT_WINDOW_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scripts/window/*.drive)
  foreach(script ${AIRLIFT_WINDOW_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME airlift_window.${name}
      COMMAND $<TARGET_FILE:airlift> --drive ${script} --width 1280 --height 720
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/window)
    set_tests_properties(airlift_window.${name} PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=offscreen;MESA_SHADER_CACHE_DISABLE=true;ALSOFT_DRIVERS=null")
  endforeach()
endif()
