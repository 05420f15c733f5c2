# Fails unless the dynamic symbol table of LIBRARY defines exactly the names in EXPECTED
# (a ;-list). Run with -DNM=<nm> -DLIBRARY=<file> -DEXPECTED=<names>.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(defined)
foreach(line IN LISTS lines)
    # "<address> <type> <name>"; versioned names carry @ suffixes.
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^@ ]+)")
        list(APPEND defined ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT defined)
list(REMOVE_DUPLICATES defined)
set(wanted ${EXPECTED})
list(SORT wanted)
if(NOT defined STREQUAL wanted)
    message(FATAL_ERROR "exports of ${LIBRARY}:\n  ${defined}\nexpected:\n  ${wanted}")
endif()
message(STATUS "exports: ${defined}")
