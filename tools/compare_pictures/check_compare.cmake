cmake_minimum_required(VERSION 3.25)
# The comparer the golden-picture tests stand on: a comparer that found every
# pair equal would let any picture pass. Run with -DCOMPARE=... -DASSETS=... -DOUT=...
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(problems "")
# expected exit code, what the output must say, the two pictures
foreach(case "0;^$;portrait1.png;portrait1.png"
             "1;5839 of 5840 pixels differ, by up to 255 in a channel, within x 0-79, y 0-72\nthe first at \\(0, 0\\): #ff000000 expected, #ffffffff here;portrait1.png;portrait2.png"
             "1;the sizes differ: 80 x 73 expected, 160 x 146 here;portrait1.png;portrait1@2x.png"
             "2;not a picture;portrait1.png;CMakeLists.txt")
    list(GET case 0 code)
    list(GET case 1 said)
    list(GET case 2 expected)
    list(GET case 3 actual)
    # What it finds is on stdout, a picture it cannot read on stderr (where Qt
    # may also have its say, such as Qt 6.11's on a C locale).
    execute_process(COMMAND "${COMPARE}" "${ASSETS}/${expected}" "${ASSETS}/${actual}" "${OUT}/marked.png"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(code EQUAL 2)
        set(out "${err}")
    endif()
    if(NOT rc EQUAL code OR NOT out MATCHES "${said}")
        list(APPEND problems "${expected} against ${actual}: exit ${rc} (${code} expected), said:\n${out}")
    endif()
endforeach()
if(NOT EXISTS "${OUT}/marked.png")
    list(APPEND problems "no marked picture written where two pictures differ")
endif()
if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}")
endif()
