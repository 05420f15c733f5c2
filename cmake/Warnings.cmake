# Compiler settings shared by every target of the project.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(-Wall -Wextra)
# GCC 12 reports -Wrestrict inside std::string's own operator+ at -O2 and above (a known false
# positive of that release's optimiser, not of our code).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
endif()
if(MJ_WERROR)
    add_compile_options(-Werror)
endif()

# MJ_SANITIZE=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
if(MJ_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # GCC's flow analysis under the sanitizers' instrumentation reports -Wmaybe-uninitialized
    # inside libstdc++ (std::regex's std::function states); the release build keeps the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

# MJ_FUZZ=ON (clang) instruments every target for coverage-guided fuzzing; the fuzz binaries add
# the libFuzzer driver at link time.
if(MJ_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Shared libraries are linked with every symbol resolved, except where clang's sanitizers leave
# their runtime to the executable.
set(MJ_LINK_NO_UNDEFINED "LINKER:--no-undefined")
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (MJ_FUZZ OR MJ_SANITIZE))
    set(MJ_LINK_NO_UNDEFINED "")
endif()
