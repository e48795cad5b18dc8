# Makes the test map again into SCRATCH and compares every file with the one the build made.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${PYTHON}" "${GENERATOR}" "${PLAN}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed on ${PLAN}")
endif()
foreach(kind cm gm hm)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/test.${kind}" "${BUILT}/test.${kind}"
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "test.${kind} came out different the second time")
    endif()
endforeach()
