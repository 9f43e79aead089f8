# What the Windows build adds: the program icon in the executable.
if(WIN32)
    target_sources(tindrel PRIVATE resources/tindrel.rc)
endif()
