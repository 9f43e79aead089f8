# What the Windows build adds: the program icon and the version information in the executable.
# (scripts/windows cross-builds for Windows and packs the zip.)
if(WIN32)
    target_sources(tindrel PRIVATE resources/tindrel.rc)
    set_property(SOURCE resources/tindrel.rc APPEND PROPERTY INCLUDE_DIRECTORIES
        ${TINDREL_GENERATED_DIR})
endif()
