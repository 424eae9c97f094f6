cmake_minimum_required(VERSION 3.25)
# Runs dv-make-art into OUT_DIR and compares every file with STORED_DIR: the
# pictures by their pixels (COMPARE is dv-compare-pictures), the SVG source
# byte for byte. Fails if any stored picture differs, is missing, or has no
# counterpart in the tool's output.
foreach(var TOOL COMPARE OUT_DIR STORED_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${TOOL}" "${OUT_DIR}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dv-make-art failed: ${rc}")
endif()

file(GLOB made RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
file(GLOB stored RELATIVE "${STORED_DIR}" "${STORED_DIR}/*.png" "${STORED_DIR}/*.svg")
list(LENGTH made made_count)
if(made_count EQUAL 0)
    message(FATAL_ERROR "dv-make-art wrote nothing")
endif()

set(problems "")
foreach(name IN LISTS made)
    if(NOT EXISTS "${STORED_DIR}/${name}")
        list(APPEND problems "${name}: not stored")
        continue()
    endif()
    if(name MATCHES "\\.png$")
        # By pixels: an image editor or another libpng may store the same picture otherwise.
        execute_process(COMMAND "${COMPARE}" "${STORED_DIR}/${name}" "${OUT_DIR}/${name}" "${OUT_DIR}/${name}.differs.png"
                        RESULT_VARIABLE differs OUTPUT_VARIABLE how ERROR_VARIABLE how)
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${name}" "${STORED_DIR}/${name}"
                        RESULT_VARIABLE differs)
        set(how "the text differs\n")
    endif()
    if(NOT differs EQUAL 0)
        string(REPLACE "\n" "\n    " how "${how}")
        list(APPEND problems "${name}: the stored picture is not what dv-make-art draws:\n    ${how}")
    endif()
endforeach()
foreach(name IN LISTS stored)
    if(NOT name IN_LIST made)
        list(APPEND problems "${name}: stored but not drawn by dv-make-art")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Stored pictures out of step with tools/art:\n  ${text}\n"
                        "If the drawing code changed on purpose, look at the pictures in ${OUT_DIR} and then\n"
                        "store them: build/tools/art/dv-make-art game/assets")
endif()
list(LENGTH made n)
message(STATUS "${n} stored files match")
