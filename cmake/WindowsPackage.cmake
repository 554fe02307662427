# Windows packages of the command line (the editor's need Qt for Windows and
# windeployqt: README, "Windows"): a zip to unpack anywhere and an installer
# built with NSIS (makensis), which installs silently with /S.
#   cpack --config build-win/CPackConfig.cmake -G ZIP   (or -G NSIS)
install(TARGETS chanforge-cli RUNTIME DESTINATION .)
# Windows editors want CR LF and a .txt name.
file(READ ${CMAKE_SOURCE_DIR}/cli/README.md _readme)
string(REPLACE "\n" "\r\n" _readme "${_readme}")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/README.txt "${_readme}")
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME chanforge-cli)
set(CPACK_PACKAGE_VENDOR "Chanforge developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel list editor for satellite receivers: command line")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Chanforge)
set(CPACK_NSIS_PACKAGE_NAME "Chanforge command line")
set(CPACK_NSIS_DISPLAY_NAME "Chanforge command line ${PROJECT_VERSION}")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit program: NSIS builds a 32-bit one unless
# told otherwise, and a system without 32-bit support (a 64-bit-only Wine,
# for one) cannot start that.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
