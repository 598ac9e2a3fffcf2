# scripts/test.sh, run against stand-in build tools.
add_test(NAME tools.test_script COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/test_script.sh ${PROJECT_SOURCE_DIR}/scripts/test.sh)
