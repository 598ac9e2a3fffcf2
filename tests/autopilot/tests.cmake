# The autopilot wins every level of every mode within its countdown, each from a fresh store kept
# in memory (whatever AIRLIFT_DATA_DIR says), so the missions can run side by side. A mission also
# fails when the scene lacks a ring, star or gate the level's data offers, or when the helicopter
# collected fewer than the autopilot flew through (a broken pickup).
foreach(mode 1 2 3)
  foreach(level RANGE 1 20)
    add_test(NAME autopilot.mode${mode}.level${level}
             COMMAND $<TARGET_FILE:airlift-sim> mission --mode ${mode} --level ${level} --pilot auto)
    set_tests_properties(autopilot.mode${mode}.level${level} PROPERTIES ENVIRONMENT "AIRLIFT_DATA_DIR=" TIMEOUT 60)
  endforeach()
endforeach()

# A player's first 30 missions from a fresh store, through the splash, the menu, the hangar and the
# level screen: every mission won, and what the campaign did agrees with the store.
add_test(NAME autopilot.campaign30 COMMAND $<TARGET_FILE:airlift-sim> campaign --pilot auto --missions 30)
set_tests_properties(autopilot.campaign30 PROPERTIES ENVIRONMENT "AIRLIFT_DATA_DIR=" TIMEOUT 120)

# The same with the simulated ad network stepped with the run (80% fill, some ads failing to open and
# some rewards not earned): every ad watched and closed, every reward paid once and as offered.
add_test(NAME autopilot.campaign30_ads
         COMMAND $<TARGET_FILE:airlift-sim> campaign --pilot auto --missions 30 --ads sim --fill 0.8 --seed 3)
set_tests_properties(autopilot.campaign30_ads PROPERTIES ENVIRONMENT "AIRLIFT_DATA_DIR=" TIMEOUT 120)
