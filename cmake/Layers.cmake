# The folders inside Core/, dsp/ and headphone/ share their top folder's include root, so the compiler
# cannot hold the arrows between them. The check reads their includes before any of them is compiled.

file(GLOB_RECURSE layered_files CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/Core/*
    ${PROJECT_SOURCE_DIR}/dsp/*
    ${PROJECT_SOURCE_DIR}/headphone/*)
set(layers_checked ${PROJECT_BINARY_DIR}/layers.checked)
add_custom_command(
    OUTPUT ${layers_checked}
    COMMAND ${CMAKE_COMMAND} -DSTAMP=${layers_checked} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake ${layered_files}
    COMMENT "Checking the includes against the layers"
    VERBATIM)
add_custom_target(orv_layers DEPENDS ${layers_checked})

foreach(target orv_dsp orv_headphone orv_rooms orv_core)
    add_dependencies(${target} orv_layers)
endforeach()
