# Fails when a file of the plug-in includes a Qt or POSIX header: the plug-in reaches the system
# only through the platform and toolkit stand-ins.
# Usage: cmake -DREPO=<source dir> -P CheckPluginIncludes.cmake
file(GLOB_RECURSE sources ${REPO}/favorites/*.cpp ${REPO}/favorites/*.h)
set(pattern "#[ \t]*include[ \t]*[<\"](unistd|dlfcn|fcntl|dirent|iconv|pthread|poll|signal|libgen|fnmatch|glob|pwd|sys/[a-z_]+|Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*)(\\.h)?[>\"]")
set(offenders)
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "${pattern}")
    foreach(line ${lines})
        list(APPEND offenders "${source}: ${line}")
    endforeach()
endforeach()
if(offenders)
    string(REPLACE ";" "\n" report "${offenders}")
    message(FATAL_ERROR "The plug-in includes system or Qt headers:\n${report}")
endif()
