# Language level, arithmetic and warnings for everything that is built here.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()

# Every product and every sum rounds on its own: a fused multiply-add would change the sound.
add_compile_options(-ffp-contract=off)

# The x87 unit keeps excess precision, and a 32-bit host aligns its stack to four bytes only.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "86|AMD64")
    add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
endif()

add_compile_options(-Wall -Wextra -Wshadow -Wfloat-conversion -Woverloaded-virtual)

# GCC's form of this warning finds a double that has slipped into a float formula. Clang's also objects
# to every plain widening.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wdouble-promotion>)

if(ORVTECH_SANITIZERS)
    add_compile_options(-fsanitize=${ORVTECH_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ORVTECH_SANITIZERS})
endif()
