# What `cmake --install` puts where, and the Debian package that CPack makes of it.
#
#   bin/hanashi
#   share/hanashi/novels/         the demo novels, linked into the reader's folder on first start
#   share/applications/hanashi.desktop, share/metainfo/hanashi.metainfo.xml
#   share/icons/hicolor/SIZE/apps/hanashi.png
#   share/man/man1/hanashi.1
#   share/doc/hanashi/copyright

include(GNUInstallDirs)

# The installed program finds the demo novels from its own folder, so an installed tree works
# wherever its prefix is.
file(RELATIVE_PATH HANASHI_DEMO_NOVELS_FROM_PROGRAM
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/hanashi/novels)
target_compile_definitions(hanashi_app PRIVATE
    HANASHI_DEMO_NOVELS_FROM_PROGRAM="${HANASHI_DEMO_NOVELS_FROM_PROGRAM}")
