# Fails when a C++ source of the repository differs from what clang-format makes of it.
# Usage: cmake -DCLANG_FORMAT=<program> -DREPO=<source dir> -P CheckFormat.cmake
set(sources)
foreach(dir favorites platform toolkit host tests bench fuzz)
    file(GLOB_RECURSE found ${REPO}/${dir}/*.cpp ${REPO}/${dir}/*.h)
    list(APPEND sources ${found})
endforeach()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Not formatted with clang-format:\n${report}")
endif()
