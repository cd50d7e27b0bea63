# The launcher's layers, one static library each, from the bottom:
#   framework  <-  skin, browser  <-  cache  <-  login, game  <-  app
# (res, the resource ids, sits below them all). A layer links the layers below it and
# sees their headers and its own, and nothing else: its sources are compiled against an
# include root of its own, made here, that holds links to just those folders. An
# include of a folder above, or beside, does not compile, so no cycle can come back.
#
# quillmoor_layer(FOLDER [BELOW layer...] [LIBS system-library...])

set(QUILLMOOR_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

function(quillmoor_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "BELOW;LIBS")
    set(target quillmoor_${folder})
    add_library(${target} STATIC)
    set(root ${QUILLMOOR_LAYER_ROOTS}/${folder})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    set(enforced TRUE)
    foreach(visible IN ITEMS ${folder} res ${ARG_BELOW})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${root}/${visible} RESULT failed SYMBOLIC)
        if(failed)
            set(enforced FALSE)
        endif()
    endforeach()
    if(enforced)
        target_include_directories(${target} PRIVATE ${root})
    else()
        # Windows without the right to make links: the layers still link in order, but
        # their includes are not checked on this machine.
        message(STATUS "${folder}: no links for its include root, includes unchecked")
        target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    endif()
    set(below_targets)
    foreach(layer IN LISTS ARG_BELOW)
        list(APPEND below_targets quillmoor_${layer})
    endforeach()
    target_link_libraries(${target} PUBLIC quillmoor_flags ${below_targets} ${ARG_LIBS})
endfunction()
