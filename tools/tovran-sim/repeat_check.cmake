# Plays the same seeded runs twice, once in one worker process and once over
# three, and requires that every run passed and that the two outputs agree
# line for line once the time field is taken out.
#   cmake -DSIM=... -DSEED=... -DRUNS=... -DCONTENT=... -P repeat_check.cmake
set(jobs1 1)
set(jobs2 3)
foreach(i 1 2)
    execute_process(COMMAND "${SIM}" --seed "${SEED}" --runs "${RUNS}" --content "${CONTENT}"
                            --jobs ${jobs${i}}
                    OUTPUT_VARIABLE out${i} RESULT_VARIABLE rc${i})
    if(NOT rc${i} EQUAL 0)
        message(FATAL_ERROR "tovran-sim reported failed runs:\n${out${i}}")
    endif()
    string(REGEX REPLACE ",\"microseconds\":[0-9]+" "" out${i} "${out${i}}")
endforeach()
string(FIND "${out1}" "${RUNS} passed, 0 failed" at)
if(at EQUAL -1)
    message(FATAL_ERROR "tovran-sim did not pass every run:\n${out1}")
endif()
if(NOT out1 STREQUAL out2)
    message(FATAL_ERROR "the same seed gave different runs:\n--- first\n${out1}\n--- second\n${out2}")
endif()
message(STATUS "${RUNS} runs passed and repeated exactly")
