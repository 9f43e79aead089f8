# SPDX-FileCopyrightText: 2026 Morvane
# SPDX-License-Identifier: MIT

# Fails when the newest entry of the changelog or of the AppStream releases names another version
# than project() does. Both files keep their history in the tree, so they are checked rather
# than generated.
#
#   cmake -DVERSION=1.0 -DCHANGELOG=<file> -DMETAINFO=<file> -P check_version.cmake

file(STRINGS "${CHANGELOG}" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tindrel \\(([^)]+)\\)")
    message(FATAL_ERROR "${CHANGELOG}: the first line names no version: ${changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}: the newest entry is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
    message(FATAL_ERROR "${METAINFO}: no <release> entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${METAINFO}: the newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
