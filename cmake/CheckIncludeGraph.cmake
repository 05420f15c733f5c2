# Fails when an include runs against the plug-in's floors. The folders of favorites/ stand on
# floors, lowest first:
#   include (the contract, "favorites/...")
#   support, resources
#   binding
#   store
#   dialogs, visual, sequencer
#   manager
#   entry
# A file may include headers of its own folder and of lower floors only, never of a higher floor
# or of another folder of its own floor, so no two folders include each other. Outside the
# plug-in, host/ (and the benchmarks and fuzz targets of the player) include only the contract,
# and host/ links none of the plug-in's internal libraries.
# Usage: cmake -DREPO=<source dir> [-DPLUGIN=<dir> -DHOST=<dir>] -P CheckIncludeGraph.cmake
if(NOT PLUGIN)
    set(PLUGIN ${REPO}/favorites)
endif()
if(NOT HOST)
    set(HOST ${REPO}/host)
    set(HOST_USERS ${REPO}/bench/player ${REPO}/bench/cli ${REPO}/fuzz/player_settings
                   ${REPO}/fuzz/instance_request)
endif()

set(floor_include 0)
set(floor_support 1)
set(floor_resources 1)
set(floor_binding 2)
set(floor_store 3)
set(floor_dialogs 4)
set(floor_visual 4)
set(floor_sequencer 4)
set(floor_manager 5)
set(floor_entry 6)

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
set(offenders)

# The folder of the plug-in a quoted include names, or nothing when it names none.
function(included_folder text result)
    set(${result} "" PARENT_SCOPE)
    if(text MATCHES "^favorites/")
        set(${result} include PARENT_SCOPE)
    elseif(text MATCHES "^([a-z]+)/")
        # CMAKE_MATCH_1 holds the folder only once the match has run.
        if(DEFINED floor_${CMAKE_MATCH_1})
            set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
        endif()
    endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${PLUGIN} ${PLUGIN}/*.cpp ${PLUGIN}/*.h)
foreach(source ${sources})
    string(REGEX MATCH "^[^/]+" folder ${source})
    if(NOT DEFINED floor_${folder})
        list(APPEND offenders "${source}: the folder ${folder} stands on no floor")
        continue()
    endif()
    file(STRINGS ${PLUGIN}/${source} lines REGEX "${include_pattern}")
    foreach(line ${lines})
        string(REGEX REPLACE "${include_pattern}.*" "\\1" included "${line}")
        included_folder("${included}" target)
        if(NOT target)
            if(NOT included MATCHES "/" AND NOT included MATCHES "^(mjgui|mjplatform)")
                list(APPEND offenders "${source}: ${included} is not included with its folder")
            endif()
        elseif(NOT target STREQUAL folder)
            if(NOT floor_${target} LESS floor_${folder})
                list(APPEND offenders "${source}: ${folder} may not include ${included}")
            endif()
        endif()
    endforeach()
endforeach()

# The host: the contract only.
file(GLOB_RECURSE plugin_headers RELATIVE ${PLUGIN} ${PLUGIN}/*.h)
set(internal_names)
# Every header name of the plug-in: outside it a bare one is the plug-in's, not the contract's.
foreach(header ${plugin_headers})
    get_filename_component(name ${header} NAME)
    list(APPEND internal_names ${name})
endforeach()
foreach(host_dir ${HOST} ${HOST_USERS})
    file(GLOB_RECURSE host_sources RELATIVE ${host_dir} ${host_dir}/*.cpp ${host_dir}/*.h)
    get_filename_component(host_name ${host_dir} NAME)
    foreach(source ${host_sources})
        set(where "${host_name}/${source}")
        get_filename_component(source_dir ${host_dir}/${source} DIRECTORY)
        file(STRINGS ${host_dir}/${source} lines REGEX "${include_pattern}")
        foreach(line ${lines})
            string(REGEX REPLACE "${include_pattern}.*" "\\1" included "${line}")
            get_filename_component(name ${included} NAME)
            list(FIND internal_names ${name} found)
            if(included MATCHES "^favorites/")
                if(NOT EXISTS ${PLUGIN}/include/${included})
                    list(APPEND offenders "${where}: ${included} is no header of the contract")
                endif()
            elseif(EXISTS ${PLUGIN}/${included})
                list(APPEND offenders "${where}: includes the plug-in's ${included}")
            elseif(NOT included MATCHES "/" AND found GREATER -1 AND NOT EXISTS ${source_dir}/${name})
                list(APPEND offenders "${where}: includes the plug-in's ${included}")
            endif()
        endforeach()
    endforeach()
endforeach()
file(GLOB_RECURSE host_lists ${HOST}/CMakeLists.txt)
foreach(list_file ${host_lists})
    file(STRINGS ${list_file} lines REGEX "favorites_[a-z_]+")
    foreach(line ${lines})
        string(REGEX MATCHALL "favorites_[a-z_]+" names "${line}")
        foreach(name ${names})
            if(NOT name STREQUAL "favorites_contract")
                list(APPEND offenders "${list_file}: the host links the plug-in's ${name}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(offenders)
    # One line each, as they are: an error message would be wrapped.
    foreach(offender ${offenders})
        message(NOTICE "${offender}")
    endforeach()
    message(FATAL_ERROR "Includes run against the plug-in's floors (listed above).")
endif()
