# Runs the game headless for 300 frames in one scene and fails when it exits
# with an error or its log reports a content fault (a table that could not be
# read leaves the scene's managers without their data).
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${GAME}" --headless --frames 300 --scene "${SCENE}" --data-dir "${DATA}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tovran --headless --scene ${SCENE} exited with ${rc}")
endif()
file(READ "${DATA}/tovran.log" log)
foreach(fault "missing content table" "content fault" "could not be loaded")
    string(FIND "${log}" "${fault}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "tovran --scene ${SCENE}: the log reports \"${fault}\":\n${log}")
    endif()
endforeach()
