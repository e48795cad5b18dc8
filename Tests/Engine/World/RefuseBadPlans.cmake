# The generator refuses plans that break its rules and names the fault; each case is a plan and a
# fragment of the message it must give.
set(streets "<streets carriageway=\"8\" pavement=\"2\"><street along=\"x\" at=\"32\"/></streets>")
set(cases
    "odd|<map width=\"100\" height=\"64\">${streets}</map>|multiples of 64"
    "onstreet|<map width=\"64\" height=\"64\">${streets}<block column=\"0\" row=\"0\"><building mesh=\"cottage\" x=\"0\" y=\"20\" w=\"4\" h=\"8\"/></block></map>|leaves its block"
    "overlap|<map width=\"64\" height=\"64\">${streets}<block column=\"0\" row=\"0\"><building mesh=\"a\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/><building mesh=\"b\" x=\"2\" y=\"2\" w=\"4\" h=\"4\"/></block></map>|overlaps"
    "buried|<map width=\"64\" height=\"64\">${streets}<block column=\"0\" row=\"0\"><building mesh=\"a\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/><object mesh=\"Scroll\" x=\"1\" y=\"1\"/></block></map>|stands on a building"
    "zone|<map width=\"64\" height=\"64\">${streets}<zone name=\"z\" x1=\"10\" y1=\"10\" x2=\"70\" y2=\"12\"/></map>|does not lie on the map"
    "start|<map width=\"64\" height=\"64\">${streets}<road name=\"walk\" follows=\"pavements\"/><start network=\"walk\" x=\"10\" y=\"5\"/></map>|far from every node")
file(MAKE_DIRECTORY "${SCRATCH}")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 plan)
    list(GET parts 2 fault)
    file(WRITE "${SCRATCH}/${name}.xml" "${plan}")
    execute_process(COMMAND "${PYTHON}" "${GENERATOR}" "${SCRATCH}/${name}.xml" "${SCRATCH}/out"
                    RESULT_VARIABLE status ERROR_VARIABLE message)
    if(status EQUAL 0)
        message(FATAL_ERROR "the generator took the plan '${name}'")
    endif()
    string(FIND "${message}" "${fault}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the plan '${name}' was refused with '${message}', not for '${fault}'")
    endif()
endforeach()
