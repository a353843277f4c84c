# The library that a host loads, and its installation.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

add_library(orvtech SHARED Core/Exports.cpp)
target_link_libraries(orvtech PRIVATE orv_core)
target_include_directories(orvtech INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

if(WIN32)
    target_sources(orvtech PRIVATE cmake/orvtech32.def)
    target_link_options(orvtech PRIVATE -static LINKER:--enable-stdcall-fixup)
    set_target_properties(orvtech PROPERTIES PREFIX "" OUTPUT_NAME orvtech32)
else()
    # The shared protobuf runtime cannot forget a schema and aborts when it is registered again, so
    # the library stays mapped once it has been loaded.
    set(exports ${PROJECT_SOURCE_DIR}/cmake/liborvtech.map)
    target_link_options(orvtech PRIVATE LINKER:--version-script=${exports} LINKER:-z,nodelete)
    set_target_properties(orvtech PROPERTIES LINK_DEPENDS ${exports})
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/orvtech)
write_basic_package_version_file(orvtechConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(TARGETS orvtech EXPORT orvtech)
install(EXPORT orvtech NAMESPACE orvtech:: FILE orvtechConfig.cmake DESTINATION ${package_dir})
install(FILES ${PROJECT_BINARY_DIR}/orvtechConfigVersion.cmake DESTINATION ${package_dir})
install(DIRECTORY include/orvtech TYPE INCLUDE)
