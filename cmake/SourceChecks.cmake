# Checks of the sources themselves, which scripts/test.sh runs with the tests:
#   format-check  every C++ file of ours is formatted as .clang-format says
#   shellcheck    every shell script is clean under shellcheck
# The files are found when CMake configures; CONFIGURE_DEPENDS notices new ones.

find_program(QUILLMOOR_CLANG_FORMAT clang-format)
find_program(QUILLMOOR_SHELLCHECK shellcheck)

# Our own folders: all at the top of the source tree but hidden ones and the build trees.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
set(own_folders)
foreach(entry IN LISTS top_entries)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry} AND NOT entry STREQUAL "build")
        list(APPEND own_folders ${entry})
    endif()
endforeach()

set(cxx_globs)
foreach(folder IN LISTS own_folders)
    list(APPEND cxx_globs ${folder}/*.cpp ${folder}/*.h)
endforeach()
file(GLOB_RECURSE cxx_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${cxx_globs})
list(SORT cxx_sources)

# Shell scripts: every *.sh, and whatever under scripts/ and .ci/ starts with a shell's #!.
set(sh_globs)
foreach(folder IN LISTS own_folders)
    list(APPEND sh_globs ${folder}/*.sh)
endforeach()
file(GLOB_RECURSE shell_scripts RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${sh_globs})
file(GLOB_RECURSE script_candidates RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/scripts/* ${CMAKE_SOURCE_DIR}/.ci/*)
foreach(candidate IN LISTS script_candidates)
    file(STRINGS ${CMAKE_SOURCE_DIR}/${candidate} first_line LIMIT_COUNT 1)
    if(first_line MATCHES "^#!.*[/ ](ba)?sh$")
        list(APPEND shell_scripts ${candidate})
    endif()
endforeach()
list(REMOVE_DUPLICATES shell_scripts)
list(SORT shell_scripts)

# quillmoor_add_check(TARGET TOOL-VARIABLE TOOL-NAME args...)
# A target running the tool over the files from the source tree's top, or saying which
# tool is missing.
function(quillmoor_add_check target tool_variable tool_name)
    if(${tool_variable})
        add_custom_target(${target} COMMAND ${${tool_variable}} ${ARGN}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
    else()
        add_custom_target(${target}
            COMMAND ${CMAKE_COMMAND} -E echo "${target} needs ${tool_name} (scripts/deps.sh)"
            COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
    endif()
endfunction()

quillmoor_add_check(format-check QUILLMOOR_CLANG_FORMAT clang-format
    --dry-run -Werror --style=file ${cxx_sources})
# -x follows the files the scripts source, named from the source tree's top.
quillmoor_add_check(shellcheck QUILLMOOR_SHELLCHECK shellcheck -x ${shell_scripts})
