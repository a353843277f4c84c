# Holds the arrows between the folders inside Core/, dsp/ and headphone/. The build runs it before it
# compiles them, and `make lint` runs it on its own:
#
#     cmake -P cmake/CheckLayers.cmake
#
# The top folders are targets of their own, so the compiler holds the arrows between them. Inside a top
# folder every header is included from the top folder's root ("orv_common/lanes.h"), which its layers
# share; so each include is read here and looked up in the table below. That reaches every header, also
# one that no source of its own layer compiles.
#
# -DSOURCE_DIR=<dir> checks another tree than this one; -DSTAMP=<file> is written when all is well.

cmake_minimum_required(VERSION 3.25)

set(tops Core dsp headphone)

# orv_layer(<folder>... [ON <folder>...])
# A row of folders, which build on the folders after ON and on everything that those build on. A folder
# does not see the others of its own row, and a row builds only on rows written before it, so the arrows
# cannot close a loop: the table runs from the bottom up. A file directly in a top folder belongs to the
# folder of that name.
macro(orv_layer)
    cmake_parse_arguments(row "" "" "ON" ${ARGN})
    set(row_sees "")
    foreach(below IN LISTS row_ON)
        if(NOT below IN_LIST layers)
            message(FATAL_ERROR "The row of ${row_UNPARSED_ARGUMENTS} builds on ${below}, which no row "
                "before it names")
        endif()
        list(APPEND row_sees ${below} ${sees_${below}})
    endforeach()
    list(REMOVE_DUPLICATES row_sees)
    foreach(folder IN LISTS row_UNPARSED_ARGUMENTS)
        list(APPEND layers ${folder})
        set(sees_${folder} ${row_sees})
    endforeach()
endmacro()

set(layers "")

# The chains run components, which build on the filter design functions, the transform and orv_common.
orv_layer(dsp/orv_common)
orv_layer(dsp/orv_design dsp/orv_fft ON dsp/orv_common)
set(components
    dsp/orv_aeq dsp/orv_basstreble dsp/orv_geq dsp/orv_hardlimiter dsp/orv_lrhd dsp/orv_lvlhd dsp/orv_mvol
    dsp/orv_nvdecoder dsp/orv_orbit360 dsp/orv_orv3d dsp/orv_spanna dsp/orv_vcro)
orv_layer(${components} ON dsp/orv_design dsp/orv_fft)
# Components that are made of other components.
orv_layer(dsp/orv_nv3d dsp/orv_nvhp dsp/orv_zaphdx ON ${components})
# The body that the chains of Lumo and Kiva share, and the chains themselves.
orv_layer(dsp/orv_chain3d ON dsp/orv_nv3d dsp/orv_nvhp dsp/orv_zaphdx)
orv_layer(dsp/orv_lmosnd3d dsp/orv_ks3d ON dsp/orv_chain3d)
orv_layer(dsp/orv_lrhdx ON ${components})

# The room-model layer, on the engine, on the convolution and the reverb, on the transform, kernels and
# memory in fnd.
orv_layer(headphone/fnd)
orv_layer(headphone/convolution headphone/reverb ON headphone/fnd)
orv_layer(headphone/engine ON headphone/convolution headphone/reverb)
orv_layer(headphone/rooms ON headphone/engine)

# The technologies, on the designers, on the framework, and none on another. The body in sound3d is that of
# Lumo and Kiva alone. The exports, directly in Core/, make a process of each technology.
orv_layer(Core/framework)
orv_layer(Core/designers ON Core/framework)
orv_layer(Core/sound3d ON Core/designers)
orv_layer(Core/lumo Core/kiva ON Core/sound3d)
orv_layer(Core/lowra Core/VynLibraries ON Core/designers)
orv_layer(Core ON Core/lumo Core/kiva Core/lowra Core/VynLibraries)

if(NOT SOURCE_DIR)
    cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH SOURCE_DIR)
endif()

# orv_folder(<variable> <path below SOURCE_DIR>)
# The folder of the table that a file belongs to.
function(orv_folder variable path)
    if(path MATCHES "^([^/]+/[^/]+)/")
        set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        string(REGEX REPLACE "/.*" "" top "${path}")
        set(${variable} ${top} PARENT_SCOPE)
    endif()
endfunction()

# orv_line(<variable> <file> <text>)
# The number of the first line of a file that holds the text.
function(orv_line variable file text)
    file(READ ${file} content)
    string(FIND "${content}" "${text}" at)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR number "${count} + 1")
    set(${variable} ${number} PARENT_SCOPE)
endfunction()

# orv_fault(<file> <text of the line> <message>...)
set(faults 0)
function(orv_fault file text)
    orv_line(line ${SOURCE_DIR}/${file} "${text}")
    string(JOIN "" message ${ARGN})
    message(NOTICE "${file}:${line}: ${message}")
    math(EXPR faults "${faults} + 1")
    set(faults ${faults} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS layers)
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
        message(NOTICE "The layer table names ${folder}, which is not there")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()

set(files "")
foreach(top IN LISTS tops)
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*)
    list(FILTER found INCLUDE REGEX "\\.(h|hpp|cpp|cc|inc)$")
    list(APPEND files ${found})
endforeach()
list(SORT files)

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
set(unlisted "")
foreach(file IN LISTS files)
    orv_folder(folder ${file})
    string(REGEX REPLACE "/.*" "" top "${file}")
    cmake_path(GET file PARENT_PATH directory)
    if(NOT folder IN_LIST layers)
        if(NOT folder IN_LIST unlisted)
            list(APPEND unlisted ${folder})
            orv_fault(${file} "" "${folder} is in no row of the layer table in cmake/CheckLayers.cmake")
        endif()
        continue()
    endif()

    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "${include_pattern}")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "${include_pattern}" _ "${include}")
        set(quote "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        if(header MATCHES "(^|/)\\.\\.(/|$)")
            orv_fault(${file} "${include}"
                "includes \"${header}\", which climbs out of its folder: name it from the root of ${top}/")
            continue()
        endif()

        # Where the compiler finds it: beside the file for a quoted name, then at the top folder's root.
        # A header of another top folder, of the system or of the build is not this table's business.
        set(target "")
        if(quote STREQUAL "\"" AND EXISTS ${SOURCE_DIR}/${directory}/${header})
            set(target ${directory}/${header})
        elseif(EXISTS ${SOURCE_DIR}/${top}/${header})
            set(target ${top}/${header})
        else()
            continue()
        endif()
        orv_folder(target_folder ${target})
        if(target_folder STREQUAL folder OR target_folder IN_LIST sees_${folder})
            continue()
        endif()
        if(sees_${folder})
            string(REPLACE ";" ", " below "${sees_${folder}}")
        else()
            set(below "no other folder of ${top}/")
        endif()
        orv_fault(${file} "${include}" "includes \"${header}\" from ${target_folder}, which ${folder} does "
            "not build on (it builds on ${below})")
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "The layers inside Core/, dsp/ and headphone/ do not hold; the faults are above")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
