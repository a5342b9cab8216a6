# voreravu_add_design_pictures(<target> PREFIX <resource prefix> FILES <names...>)
# Draws the named design pictures with contentgen at build time, into this
# folder's build folder, and compiles them into <target> as Qt resources
# under <prefix>/<name>. Each is stored as it is: a compressed format gains
# nothing from compressing again, and an uncompressed picture is read in
# place. Each is a resource of its own, so that its bytes start at the
# alignment of the resource's data and words in it can be read as such.
function(voreravu_add_design_pictures target)
    cmake_parse_arguments(ARG "" "PREFIX" "FILES" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/design)
    set(pictures)
    foreach(name ${ARG_FILES})
        list(APPEND pictures ${dir}/${name})
        set_source_files_properties(${dir}/${name} PROPERTIES QT_RESOURCE_ALIAS ${name})
    endforeach()
    add_custom_command(
        OUTPUT ${pictures}
        COMMAND contentgen --design ${dir} ${ARG_FILES}
        DEPENDS contentgen
        COMMENT "Drawing the design pictures of ${target}")
    set(index 0)
    foreach(picture ${pictures})
        math(EXPR index "${index} + 1")
        qt_add_resources(${target} ${target}_design_${index}
            PREFIX ${ARG_PREFIX}
            BASE ${dir}
            FILES ${picture}
            OPTIONS --no-compress)
    endforeach()
endfunction()
