# The runner's --data-dir option and AIRLIFT_DATA_DIR: where prefs.db lands, and that it lands
# nowhere by default.
add_test(NAME sim.data_dir COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/sim_data_dir.sh $<TARGET_FILE:airlift-sim>)
