# Every test runs with a home, XDG folders and a runtime folder in the build
# tree, so that nothing a test starts reads or writes those of the user who runs
# it, and Qt makes no /tmp/runtime-USER where XDG_RUNTIME_DIR is unset. The
# display tests give what they start folders in their own temporary folder
# (tests/support/own_home.sh). Each folder with tests calls
# dv_tests_get_own_home() after its last add_test.
set(DV_TEST_HOME ${CMAKE_BINARY_DIR}/tests/home)
file(MAKE_DIRECTORY ${DV_TEST_HOME}/.config ${DV_TEST_HOME}/.cache ${DV_TEST_HOME}/.local/share ${DV_TEST_HOME}/run)
file(CHMOD ${DV_TEST_HOME} ${DV_TEST_HOME}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
function(dv_tests_get_own_home)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT
            "HOME=${DV_TEST_HOME}" "XDG_CONFIG_HOME=${DV_TEST_HOME}/.config" "XDG_CACHE_HOME=${DV_TEST_HOME}/.cache"
            "XDG_DATA_HOME=${DV_TEST_HOME}/.local/share" "XDG_RUNTIME_DIR=${DV_TEST_HOME}/run")
    endif()
endfunction()
