# Plants one include at a time in an empty copy of the source folders, each holding a header b.h, and
# runs the layer check on it: what the arrows allow passes, and the rest fails with the file, the line
# and the two folders.
#
#     cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder> -P check_layers_test.cmake

cmake_minimum_required(VERSION 3.25)

# file that includes | what it includes | what the check says, or nothing for an include that passes
set(cases
    "dsp/orv_chain3d/a.h|\"orv_common/b.h\"|"
    "dsp/orv_lmosnd3d/a.cpp|\"orv_design/b.h\"|"
    "dsp/orv_zaphdx/a.h|\"orv_spanna/b.h\"|"
    "dsp/orv_nv3d/a.h|\"b.h\"|"
    "headphone/rooms/a.cpp|\"fnd/b.h\"|"
    "Core/lumo/a.h|\"sound3d/b.h\"|"
    "Core/kiva/a.h|<framework/b.h>|"
    "Core/lowra/a.h|\"designers/b.h\"|"
    "Core/Exports.cpp|\"VynLibraries/orv_vyn_util/b.h\"|"
    "Core/framework/a.h|\"orv_common/b.h\"|"
    "dsp/orv_common/a.h|\"orv_chain3d/b.h\"|dsp/orv_common/a.h:2: includes \"orv_chain3d/b.h\" from dsp/orv_chain3d, which dsp/orv_common does not build on (it builds on no other folder of dsp/)"
    "dsp/orv_common/a.h|<orv_design/b.h>|dsp/orv_common/a.h:2: includes \"orv_design/b.h\" from dsp/orv_design, which dsp/orv_common does not"
    "dsp/orv_lrhd/a.h|\"orv_nv3d/b.h\"|from dsp/orv_nv3d, which dsp/orv_lrhd does not"
    "dsp/orv_nv3d/a.h|\"orv_nvhp/b.h\"|from dsp/orv_nvhp, which dsp/orv_nv3d does not"
    "dsp/orv_ks3d/a.cpp|\"orv_lmosnd3d/b.h\"|from dsp/orv_lmosnd3d, which dsp/orv_ks3d does not"
    "dsp/orv_lrhdx/a.cpp|\"orv_chain3d/b.h\"|from dsp/orv_chain3d, which dsp/orv_lrhdx does not"
    "headphone/fnd/a.h|\"engine/b.h\"|from headphone/engine, which headphone/fnd does not"
    "headphone/reverb/a.h|\"convolution/b.h\"|from headphone/convolution, which headphone/reverb does not"
    "headphone/engine/a.cpp|\"rooms/b.h\"|from headphone/rooms, which headphone/engine does not"
    "Core/framework/a.h|\"lumo/b.h\"|from Core/lumo, which Core/framework does not"
    "Core/designers/a.h|\"sound3d/b.h\"|from Core/sound3d, which Core/designers does not"
    "Core/lumo/a.h|\"kiva/b.h\"|from Core/kiva, which Core/lumo does not"
    "Core/kiva/a.cpp|\"lumo/b.h\"|from Core/lumo, which Core/kiva does not"
    "Core/lowra/a.h|\"sound3d/b.h\"|from Core/sound3d, which Core/lowra does not"
    "Core/VynLibraries/orv_vyn_util/a.h|\"lowra/b.h\"|from Core/lowra, which Core/VynLibraries does not"
    "dsp/orv_chain3d/a.h|\"../orv_common/b.h\"|dsp/orv_chain3d/a.h:2: includes \"../orv_common/b.h\", which climbs out of its folder"
    "dsp/orv_new/a.h|\"orv_common/b.h\"|dsp/orv_new/a.h:1: dsp/orv_new is in no row of the layer table")

set(folders "")
foreach(top Core dsp headphone)
    file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*)
    foreach(path IN LISTS found)
        if(IS_DIRECTORY ${SOURCE_DIR}/${path})
            list(APPEND folders ${path})
        endif()
    endforeach()
endforeach()

# orv_check(<result variable> <output variable>)
function(orv_check result output)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
        RESULT_VARIABLE code
        OUTPUT_VARIABLE out
        ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

macro(orv_plant_folders)
    file(REMOVE_RECURSE ${WORK_DIR})
    foreach(folder IN LISTS folders)
        file(WRITE ${WORK_DIR}/${folder}/b.h "#pragma once\n")
    endforeach()
endmacro()

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 file)
    list(GET fields 1 header)
    list(LENGTH fields count)
    set(expected "")
    if(count GREATER 2)
        list(GET fields 2 expected)
    endif()

    orv_plant_folders()
    file(WRITE ${WORK_DIR}/${file} "#pragma once\n#include ${header}\n")
    orv_check(code out)
    if(expected STREQUAL "" AND NOT code EQUAL 0)
        list(APPEND failures "${file} including ${header} should pass, but:\n${out}")
    elseif(NOT expected STREQUAL "")
        string(FIND "${out}" "${expected}" at)
        if(code EQUAL 0 OR at EQUAL -1)
            list(APPEND failures "${file} including ${header} should fail with \"${expected}\", but:\n${out}")
        endif()
    endif()
endforeach()

# The clean tree passes, and a folder that the table names must be there.
orv_plant_folders()
orv_check(code out)
if(NOT code EQUAL 0)
    list(APPEND failures "The tree of empty folders should pass, but:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK_DIR}/dsp/orv_fft)
orv_check(code out)
string(FIND "${out}" "The layer table names dsp/orv_fft, which is not there" at)
if(code EQUAL 0 OR at EQUAL -1)
    list(APPEND failures "A tree without dsp/orv_fft should fail, but:\n${out}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "${failures}")
endif()
