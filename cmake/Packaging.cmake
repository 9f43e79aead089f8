# SPDX-FileCopyrightText: 2026 Morvane
# SPDX-License-Identifier: MIT

# Installing the program on a Linux desktop, and its Debian package.
#
#   cmake --install build --prefix /usr/local        (DESTDIR honoured)
#   scripts/package                                  (build/tindrel_<version>_<arch>.deb)
#
# Included at the end of the top-level CMakeLists.txt, once the targets tindrel and tindrel_core
# exist.

# One name for the program on the desktop: the desktop entry's file name, the AppStream id, the
# icon's name in the icon theme and the Wayland app id (app/main.cpp sets the same).
set(TINDREL_APP_ID io.github.morvane.Tindrel)

# The hardening Debian builds its own packages with: fortified C library calls, a stack
# protector, stack clash protection, a position-independent executable and full RELRO.
option(TINDREL_HARDENING "Build the program with the usual hardening flags" ON)
if(TINDREL_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32 AND NOT APPLE)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set_target_properties(tindrel tindrel_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
    foreach(target tindrel tindrel_core)
        # Fortified calls need the optimiser; a Debug build goes without them.
        target_compile_options(${target} PRIVATE
            $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
            $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
            -fstack-protector-strong -fstack-clash-protection
            -Wformat -Werror=format-security)
    endforeach()
    target_link_options(tindrel PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

if(NOT UNIX OR APPLE)
    return()
endif()

include(GNUInstallDirs)
set(tindrel_linux ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux)
set(tindrel_docdir ${CMAKE_INSTALL_DATADIR}/doc/tindrel)

install(TARGETS tindrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${tindrel_linux}/${TINDREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tindrel_linux}/${TINDREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/tindrel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TINDREL_APP_ID}.png)
endforeach()
# The notification-area icon, which the program takes from the icon theme by this name once
# installed (main_window.ui's trayIconName), so the desktop can find it by name too.
foreach(size 16 22 24 32 48 64)
    if(size EQUAL 16)
        set(tray resources/tray.png)
    else()
        set(tray resources/tray-${size}.png)
    endif()
    install(FILES ${tray}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/status
            RENAME ${TINDREL_APP_ID}-tray.png)
endforeach()
# The licence, in the machine-readable form Debian reads.
install(FILES ${tindrel_linux}/copyright DESTINATION ${tindrel_docdir})

# The manual page and the changelog go compressed, without a time stamp in the gzip header so
# that the same sources give the same package. The manual page names the project's version; the
# changelog keeps its history in the tree, and the test version_agrees checks its newest entry.
find_program(TINDREL_GZIP gzip REQUIRED)
set(tindrel_packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${tindrel_linux}/man/tindrel.1.in ${tindrel_packaging}/man/tindrel.1 @ONLY)
configure_file(${tindrel_linux}/changelog ${tindrel_packaging}/doc/changelog COPYONLY)
set(tindrel_compressed)
foreach(file man/tindrel.1 doc/changelog)
    add_custom_command(OUTPUT ${tindrel_packaging}/${file}.gz
        COMMAND ${TINDREL_GZIP} -9nkf ${tindrel_packaging}/${file}
        DEPENDS ${tindrel_packaging}/${file}
        COMMENT "Compressing ${file}"
        VERBATIM)
    list(APPEND tindrel_compressed ${tindrel_packaging}/${file}.gz)
endforeach()
add_custom_target(tindrel_install_files ALL DEPENDS ${tindrel_compressed})
install(FILES ${tindrel_packaging}/man/tindrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tindrel_packaging}/doc/changelog.gz DESTINATION ${tindrel_docdir})

# The Debian package: cpack -G DEB, run by scripts/package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tindrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Morvane)
set(CPACK_PACKAGE_CONTACT "Morvane <morvane@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop alarm clock in Simplified Chinese")
# The extended description, as lines of at most 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tindrel shows the date and time each second. Pick an hour and a minute,\n"
    "type a note and confirm: at that minute an alarm window opens with the\n"
    "note, flashing a new colour and beeping until it is answered, either back\n"
    "to the clock or to quit. Minimised, the clock waits as an icon in the\n"
    "notification area; a click on the icon brings it back.\n"
    "\n"
    "The interface is in Simplified Chinese; the date and time follow the\n"
    "desktop's regional format. The alarm sounds the desktop's bell through\n"
    "libcanberra.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Then, as Debian's own packages: without the .comment and .note sections that strip leaves.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/strip_sections.cmake CONTENT [[
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
                            "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]] @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/packaging/strip_sections.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/morvane/tindrel)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries it links, from dpkg-shlibdeps; then what it loads at run time, which
# dpkg-shlibdeps cannot see: Qt's platform plugins, a font with the Chinese characters of its
# windows, libcanberra's module for the sound server and the sound theme the bell comes from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-wqy-microhei | fonts-noto-cjk, libcanberra-pulse, sound-theme-freedesktop")
# "计算器" starts the first of these it finds.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
    "gnome-calculator | kcalc | galculator | qalculate-gtk | mate-calc | x11-apps")
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/__pycache__/" "/\\\\.cache/")
include(CPack)
