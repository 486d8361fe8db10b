# What `cmake --install` puts where; debian/ makes the Debian package of the same tree.
include(GNUInstallDirs)

# The game's identity, set here once: its homepage, and from it the reverse-domain AppStream id
# that the metainfo, the menu entry and the icons are named after (velmora.github.io gives
# io.github.velmora.velmora). debian/control's Homepage is the same address.
set(VELMORA_HOMEPAGE https://velmora.github.io/ CACHE STRING "The game's homepage, ending in /")
set(VELMORA_DEVELOPER "the velmora developers")
string(REGEX REPLACE "^https?://([^/]+).*$" "\\1" homepageHost "${VELMORA_HOMEPAGE}")
string(REPLACE "." ";" homepageLabels "${homepageHost}")
list(REVERSE homepageLabels)
list(JOIN homepageLabels "." homepageReversed)
set(VELMORA_APPSTREAM_ID ${homepageReversed}.velmora)
# packaging/screenshot.png, as published beside the homepage.
set(VELMORA_SCREENSHOT_URL ${VELMORA_HOMEPAGE}screenshot.png)

# Releases: every upstream version in debian/changelog, newest first, with the day of its first
# entry. The version of the project must be the newest one there.
set(changelogFile ${CMAKE_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelogFile})
file(STRINGS ${changelogFile} changelogLines REGEX "^(velmora \\(| -- )")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(releaseVersions "")
foreach(line IN LISTS changelogLines)
  if(line MATCHES "^velmora \\(([^)-]+)(-[^)]*)?\\)")
    set(entryVersion ${CMAKE_MATCH_1})
  elseif(line MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
    string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
    if(NOT entryVersion IN_LIST releaseVersions)
      list(APPEND releaseVersions ${entryVersion})
    endif()
    set(releaseDate_${entryVersion} ${year}-${month}-${day})
  endif()
endforeach()
list(GET releaseVersions 0 newestVersion)
if(NOT newestVersion STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest version is ${newestVersion}, "
                      "the project's ${PROJECT_VERSION}: give them both the same")
endif()
set(VELMORA_RELEASE_DATE ${releaseDate_${PROJECT_VERSION}})
set(VELMORA_RELEASES "")
foreach(version IN LISTS releaseVersions)
  string(APPEND VELMORA_RELEASES
         "    <release version=\"${version}\" date=\"${releaseDate_${version}}\"/>\n")
endforeach()
string(STRIP "${VELMORA_RELEASES}" VELMORA_RELEASES)

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
foreach(file velmora.metainfo.xml velmora.desktop velmora.6 velmora-levels.1)
  configure_file(${PACKAGING_DIR}/${file}.in ${PACKAGING_OUT}/${file} @ONLY)
endforeach()

# Debian keeps a game's programs in /usr/games: the package build sets this to games.
set(VELMORA_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the two programs go")
option(VELMORA_INSTALL_LICENSE "Install LICENSE into the documentation folder" ON)
install(TARGETS velmora velmora-levels RUNTIME DESTINATION ${VELMORA_GAME_BINDIR})
install(FILES ${PACKAGING_OUT}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${VELMORA_APPSTREAM_ID}.desktop)
foreach(size 16 32 48 64 128 256)
  install(FILES ${VELMORA_ASSET_DIR}/icons/velmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELMORA_APPSTREAM_ID}.png)
endforeach()
install(FILES ${PACKAGING_OUT}/velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${VELMORA_APPSTREAM_ID}.metainfo.xml)
install(FILES ${PACKAGING_OUT}/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_OUT}/velmora-levels.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(VELMORA_INSTALL_LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
