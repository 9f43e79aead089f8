# What the Windows build adds: the program icon and the version information in the executable.
# (scripts/windows cross-builds for Windows and packs the zip.)
if(WIN32)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/tindrel_version.h CONTENT
        "#define TINDREL_VERSION_STRING \"@PROJECT_VERSION@\"\n#define TINDREL_VERSION_NUMBERS @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,0,0\n"
        @ONLY)
    target_sources(tindrel PRIVATE resources/tindrel.rc)
    set_property(SOURCE resources/tindrel.rc APPEND PROPERTY INCLUDE_DIRECTORIES
        ${CMAKE_CURRENT_BINARY_DIR})
endif()
