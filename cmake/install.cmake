# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it.
include(GNUInstallDirs)

set(VELMORA_RELEASE_DATE 2026-12-22)
set(VELMORA_RELEASE_TIME "Tue, 22 Dec 2026 12:00:00 +0000")
set(VELMORA_MAINTAINER "velmora developers <velmora@example.org>"
    CACHE STRING "Maintainer of the Debian package, as name <address>")
set(VELMORA_APPSTREAM_ID org.example.velmora CACHE STRING "AppStream id, in reverse-DNS form")
set(VELMORA_SCREENSHOT_URL https://velmora.example.org/screenshot.png
    CACHE STRING "Where software centres find the screenshot (packaging/screenshot.png)")

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PACKAGING_DIR}/velmora.metainfo.xml.in ${PACKAGING_OUT}/velmora.metainfo.xml
               @ONLY)
configure_file(${PACKAGING_DIR}/velmora.6.in ${PACKAGING_OUT}/velmora.6 @ONLY)
configure_file(${PACKAGING_DIR}/velmora-levels.1.in ${PACKAGING_OUT}/velmora-levels.1 @ONLY)
configure_file(${PACKAGING_DIR}/changelog.in ${PACKAGING_OUT}/changelog @ONLY)
# gzip -n leaves out the name and time, so the same sources give the same bytes.
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${PACKAGING_OUT}/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${PACKAGING_OUT}/changelog
  VERBATIM)
add_custom_target(velmora_changelog ALL DEPENDS ${PACKAGING_OUT}/changelog.gz)

# Debian keeps game binaries in /usr/games: the package build sets this to games.
set(VELMORA_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game binary goes")
install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_GAME_BINDIR})
install(TARGETS velmora-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_DIR}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${VELMORA_ASSET_DIR}/icons/velmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME velmora.png)
endforeach()
install(FILES ${PACKAGING_OUT}/velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_OUT}/velmora-levels.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: flip one path of animals and clear every row")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Each level of velmora is a small grid of animals of two kinds inside a\n"
       "one-cell frame. Draw one path of straight runs through the grid and flip\n"
       "it: every animal on the path turns into the other kind, and every row left\n"
       "holding a single kind clears. 100 built-in levels open ten at a time, and\n"
       "the built-in editor shares levels as 30-digit codes. The package also\n"
       "holds velmora-levels, the level designer's tool.")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the packages of the libraries the binaries link: SDL 1.2, SDL_mixer, X11
# and the C runtime. SDL 1.2 is asked for as sdl12-compat, which the game is made and tested
# on; its shim provides the library that shlibdeps names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libsdl1.2-compat-shim)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PACKAGING_DIR}/gzip-manpages.cmake)
include(CPack)
