# Fails when the screenshots in docs/screenshots/ are not what the screenshot
# tool makes from the current code. Run with -DTOOL=... -DSTORED=... -DOUT=...
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{DV_SCREENSHOT_DIR} ${OUT})
execute_process(COMMAND ${TOOL} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the screenshot tool failed: ${result}")
endif()
foreach(name start choice board end)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name}.png ${STORED}/${name}.png
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "docs/screenshots/${name}.png is out of date: run dv-screenshots")
    endif()
endforeach()
