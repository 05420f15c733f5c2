# Helpers for test, fuzz and benchmark targets.
include(GoogleTest)

# mj_add_gtest(NAME SOURCES ... LIBS ... [ENV VAR=value ...] [GUI])
# A GoogleTest executable registered with CTest. GUI tests run on the offscreen Qt platform.
function(mj_add_gtest name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;ENV;WRAPPER" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set(env "MJ_REPO_DIR=${PROJECT_SOURCE_DIR}" ${ARG_ENV})
    if(ARG_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    # gtest_discover_tests hands on only the first entry of a list-valued ENVIRONMENT property, so
    # the variables reach each test (and its discovery) through `cmake -E env` instead.
    # WRAPPER, when given, is a command that runs the test inside it (a private session bus).
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${ARG_WRAPPER} ${CMAKE_COMMAND}
        -E env ${env})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# mj_add_fuzzer(NAME SOURCES ... LIBS ... CORPUS dir)
# Always builds NAME_replay, a CTest test that feeds every file of the corpus to the fuzz entry
# point. With clang and MJ_FUZZ=ON it also builds NAME, the libFuzzer binary.
function(mj_add_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/common/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${ARG_CORPUS})
    if(MJ_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_executable(${name} ${ARG_SOURCES})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        set_property(GLOBAL APPEND PROPERTY MJ_FUZZERS "${name}|${ARG_CORPUS}")
    endif()
endfunction()
