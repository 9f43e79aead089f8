# SPDX-FileCopyrightText: 2026 Morvane
# SPDX-License-Identifier: MIT

# Fails when a program names folders of its own for the loader to look for libraries in (an
# RPATH or RUNPATH). Every library the program links is the system's; an extra folder only makes
# each start look there first, and an empty entry is read as the current folder.
#
#   cmake -DREADELF=readelf -DPROGRAM=<file> -P check_library_search_path.cmake

execute_process(COMMAND "${READELF}" --dynamic "${PROGRAM}"
                OUTPUT_VARIABLE dynamic ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed OR NOT dynamic MATCHES "NEEDED")
    message(FATAL_ERROR "${READELF} could not read the dynamic section of ${PROGRAM}: ${errors}")
endif()
if(dynamic MATCHES "\\((RPATH|RUNPATH)\\)[^\n]*\\[([^]\n]*)\\]")
    message(FATAL_ERROR "${PROGRAM} sets a library search path (${CMAKE_MATCH_1}): "
                        "[${CMAKE_MATCH_2}]")
endif()
