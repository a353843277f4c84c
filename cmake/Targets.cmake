# orv_sources(<variable> [<folder>...])
# The sources at or below the given folders, or the current one.
function(orv_sources variable)
    set(patterns ${ARGN})
    if(NOT patterns)
        set(patterns ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    list(TRANSFORM patterns APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# orv_add_layer(<target> [FOLDERS <folder>...] [USES <target>...])
# One layer of the library. Its folder is the root of its include paths, so a layer sees the headers
# of the layers it uses and no others.
function(orv_add_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES")
    orv_sources(sources ${layer_FOLDERS})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${layer_USES})
endfunction()
