# Installation under the prefix and the Debian package.
include(GNUInstallDirs)

set(_programs chanforge-cli chanforge-boxsim)
if(CHANFORGE_BUILD_GUI)
  list(PREPEND _programs chanforge)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The painting half of chanforge-cli's print verb.
if(CHANFORGE_BUILD_GUI)
  install(TARGETS chanforge-print RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/chanforge)
endif()

# Help pages, found by the editor at <prefix>/share/chanforge/help.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/chanforge/help)

# Desktop entry, file type, AppStream metadata and the icon.
set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${_pkg}/linux/org.chanforge.Chanforge.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/org.chanforge.Chanforge.metainfo.xml @ONLY)
install(FILES ${_pkg}/linux/org.chanforge.Chanforge.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.chanforge.Chanforge.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg}/linux/chanforge.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/gui/resources/icons/chanforge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size 16 22 24 32 48 64 128 256)
  install(FILES ${_pkg}/icons/${_size}x${_size}/chanforge.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()

# Man pages: a written head plus each program's own --help.
foreach(_prog IN LISTS _programs)
  set(_page ${CMAKE_BINARY_DIR}/man/${_prog}.1)
  add_custom_command(OUTPUT ${_page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${_prog}> -DHEAD=${CMAKE_SOURCE_DIR}/docs/man/${_prog}.1.head
            -DOUT=${_page} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${_prog} ${CMAKE_SOURCE_DIR}/docs/man/${_prog}.1.head ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Man page of ${_prog}" VERBATIM)
  list(APPEND _man_pages ${_page})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian package: cpack -G DEB in the build directory. The library
# dependencies come from dpkg-shlibdeps on the installed programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chanforge)
set(CPACK_PACKAGE_VENDOR "Chanforge developers")
set(CPACK_PACKAGE_CONTACT "Chanforge developers <chanforge@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel list editor for satellite receivers")
set(CPACK_PACKAGE_DESCRIPTION
    "Edits the channel, transponder and satellite tables of the receiver, saves them as files and talks to the receiver over a serial line: list transfer, channel switching, remote control, teletext, system settings and software update. Includes a command-line tool and a receiver stand-in.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The print support and the platform plugin are loaded at run time, so
# dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
