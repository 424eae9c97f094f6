# Fails when the screenshots in docs/screenshots/ are not what the screenshot
# tool makes from the current code. Run with -DTOOL=... -DCOMPARE=... -DSTORED=... -DOUT=...
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{DV_SCREENSHOT_DIR} ${OUT})
execute_process(COMMAND ${TOOL} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the screenshot tool failed: ${result}")
endif()
set(problems "")
foreach(name start choice board end)
    # By pixels (COMPARE is dv-compare-pictures): the same screen may be stored otherwise.
    execute_process(COMMAND ${COMPARE} ${STORED}/${name}.png ${OUT}/${name}.png ${OUT}/${name}.differs.png
                    RESULT_VARIABLE different OUTPUT_VARIABLE how ERROR_VARIABLE how)
    if(different)
        string(REPLACE "\n" "\n    " how "${how}")
        list(APPEND problems "docs/screenshots/${name}.png is not what the window shows now:\n    ${how}")
    endif()
endforeach()
if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}\nIf the window changed on purpose, look at the pictures in ${OUT} and then\n"
                        "store them: build/tools/screenshots/dv-screenshots")
endif()
