# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#   bin/trelm
#   share/trelm/...                         the game's data (data/ of the source tree, whole)
#   share/applications/trelm.desktop        the desktop's menu entry
#   share/icons/hicolor/{64x64,128x128,256x256}/apps/trelm.png, scalable/apps/trelm.svg
#   share/metainfo/example.trelm.Trelm.metainfo.xml   AppStream: description and screenshot
#   share/man/man6/trelm.6.gz               the manual page, made from --help
# The binary finds share/trelm beside its own folder (DataFolder.h), so any prefix works.
include(GNUInstallDirs)

set(TRELM_APPSTREAM_ID example.trelm.Trelm)
set(dist ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS trelm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Levels and anything else the game reads at run time live in data/; a tree without it yet
# installs none.
if(EXISTS ${PROJECT_SOURCE_DIR}/data)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/trelm)
endif()
install(FILES ${dist}/trelm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${dist}/icons/trelm-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME trelm.png)
endforeach()
install(FILES ${dist}/icons/trelm.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The release in the metadata carries the project's version.
configure_file(${dist}/${TRELM_APPSTREAM_ID}.metainfo.xml ${PROJECT_BINARY_DIR}/dist/${TRELM_APPSTREAM_ID}.metainfo.xml
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${TRELM_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is the --help text, so the two never disagree; games go in section 6.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(HELP2MAN AND GZIP)
  set(man ${PROJECT_BINARY_DIR}/dist/trelm.6)
  add_custom_command(
    OUTPUT ${man}.gz
    COMMAND ${HELP2MAN} --no-info --section=6 --source=Trelm
            "--name=drive a bus through the city, fly it, turn it into a robot" --output=${man} $<TARGET_FILE:trelm>
    # -n: no time stamp, so the same build makes the same package.
    COMMAND ${GZIP} -n -9 -f ${man}
    DEPENDS trelm
    COMMENT "Making the manual page from trelm --help"
    VERBATIM)
  add_custom_target(trelm_man ALL DEPENDS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man or gzip is missing: no manual page is made or installed (scripts/deps.sh play installs it)")
endif()

# ---- cpack -G DEB: trelm_VERSION_amd64.deb
set(CPACK_PACKAGE_NAME trelm)
set(CPACK_PACKAGE_VENDOR "The Trelm developers")
set(CPACK_PACKAGE_CONTACT "The Trelm developers <games@trelm.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action game: drive, fly and fight with a bus that turns into a robot")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a bus through a city, lift it into the air and fly it, or turn it into a robot, and fight enemy cars, jets and robots across twenty levels.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://trelm.example/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the linked libraries shlibdeps finds: the UI font, read from its Debian path, and Mesa's
# GL and EGL drivers, which libglvnd loads at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl-mesa0")
set(CPACK_STRIP_FILES ON)
include(CPack)
