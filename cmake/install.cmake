# What `cmake --install` puts where, and the Debian package that CPack makes of it
# (`cpack -G DEB` in the build folder, or tools/make-deb).
#
#   bin/hanashi                          (games/hanashi in the Debian package)
#   share/hanashi/novels/                the demo novels
#   share/applications/hanashi.desktop   the menu entry
#   share/metainfo/                      the AppStream description
#   share/icons/hicolor/SIZE/apps/       the icon, drawn by tools/make-icons
#   share/man/man6/hanashi.6.gz          the manual page
#   share/doc/hanashi/                   copyright and changelog
#   share/hanashi/web/                   the web player that `hanashi publish` copies

include(GNUInstallDirs)

set(HANASHI_APPSTREAM_ID io.github.hanashi.Hanashi)
# Debian keeps the programs of its games section in /usr/games; tools/make-deb sets this to games.
set(HANASHI_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "The folder of the prefix that the program goes to")
set(HANASHI_MAINTAINER "The Hanashi developers <hanashi@example.org>"
    CACHE STRING "The maintainer that the Debian package names")
set(desktop ${CMAKE_SOURCE_DIR}/desktop)
set(generated ${CMAKE_BINARY_DIR}/generated)

# The installed program finds the demo novels from its own folder, so an installed tree works
# wherever its prefix is.
cmake_path(ABSOLUTE_PATH HANASHI_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE datadir)
file(RELATIVE_PATH HANASHI_DEMO_NOVELS_FROM_PROGRAM ${bindir} ${datadir}/hanashi/novels)
file(RELATIVE_PATH HANASHI_WEB_PLAYER_FROM_PROGRAM ${bindir} ${datadir}/hanashi/web)
target_compile_definitions(hanashi_app PRIVATE
    HANASHI_DEMO_NOVELS_FROM_PROGRAM="${HANASHI_DEMO_NOVELS_FROM_PROGRAM}"
    HANASHI_WEB_PLAYER_FROM_PROGRAM="${HANASHI_WEB_PLAYER_FROM_PROGRAM}")

# The files that name the version, and the compressed pages that Debian's tools expect;
# configure_file makes the build configure again when their sources change.
configure_file(${desktop}/hanashi.6 ${generated}/hanashi.6 @ONLY)
configure_file(${desktop}/${HANASHI_APPSTREAM_ID}.metainfo.xml
    ${generated}/${HANASHI_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${desktop}/changelog ${generated}/changelog @ONLY)
foreach(page hanashi.6 changelog)
    execute_process(COMMAND gzip -9 --no-name --stdout ${generated}/${page}
        OUTPUT_FILE ${generated}/${page}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS hanashi RUNTIME DESTINATION ${HANASHI_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/novels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hanashi/novels)
install(FILES ${desktop}/hanashi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${HANASHI_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${desktop}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${generated}/hanashi.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${desktop}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The web player that `hanashi publish` copies, where tools/build-web has built it (tools/make-deb
# builds it first, so that the package carries it).
set(HANASHI_WEB_PLAYER ${CMAKE_SOURCE_DIR}/build-web/player CACHE PATH "The web player's files, as tools/build-web writes them")
if(EXISTS ${HANASHI_WEB_PLAYER}/hanashi.wasm)
    install(FILES ${HANASHI_WEB_PLAYER}/index.html ${HANASHI_WEB_PLAYER}/hanashi.js ${HANASHI_WEB_PLAYER}/hanashi.wasm
        DESTINATION ${CMAKE_INSTALL_DATADIR}/hanashi/web)
else()
    message(STATUS "No web player in ${HANASHI_WEB_PLAYER}: an install leaves it out (tools/build-web builds it)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hanashi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HANASHI_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary; the font it draws text in is no library it links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-user-dirs)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "visual-novel player made for a handheld console")
set(CPACK_PACKAGE_DESCRIPTION "Hanashi plays visual novels made for a handheld games console with a 480 x 272
screen and a button pad, in a desktop window that keeps every pixel sharp or
headless, with the keyboard, the mouse or a game controller as the pad.

A novel is a folder of plain files: a title, a script of one command per
line, and PNG, JPEG or GIF pictures. Three demo novels come with it.")
include(CPack)
