# `cpack --config <build>/CPackConfig.cmake` (scripts/package.sh) turns what `cmake --install`
# puts in place into tessel-notes_<version>-1_amd64.deb. Its dependencies are computed from the
# executable and the web pages module by dpkg-shlibdeps.
include(GNUInstallDirs)

# Debian keeps manual pages and a package's changelog compressed, and compressed without a time
# stamp so that the same tree gives the same package.
function(install_compressed source destination)
    get_filename_component(name "${source}" NAME)
    set(compressed "${PROJECT_BINARY_DIR}/compressed/${name}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/compressed"
        COMMAND gzip -9 -n -c "${source}" > "${compressed}"
        DEPENDS "${source}"
        VERBATIM)
    add_custom_target("compress_${name}" ALL DEPENDS "${compressed}")
    install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()

install_compressed("${PROJECT_SOURCE_DIR}/resources/tessel-notes.1" "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/resources/debian/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessel-notes")
install_compressed("${PROJECT_SOURCE_DIR}/resources/debian/changelog.Debian"
                   "${CMAKE_INSTALL_DATADIR}/doc/tessel-notes")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessel-notes)
set(CPACK_PACKAGE_VENDOR "Tessel Notes")
set(CPACK_PACKAGE_CONTACT "Tessel Notes <hello@tesselnotes.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "notes that delete themselves once their time is up")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tessel Notes is for the notes needed only for a while: a shopping list,\n"
    "a parcel code, a number to call back. A note starts from an expiration\n"
    "option such as two hours, a day or a week. It can be read, edited, copied\n"
    "and shared, and Tessel Notes deletes it once its time is up, on every\n"
    "computer it was synchronised to.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tesselnotes.app")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Synchronisation runs Syncthing; sharing and "Contact" hand addresses to xdg-open; the
# German texts of Qt's own dialogs come from Qt's translations; a Wayland desktop is spoken to
# directly with Qt's Wayland plugin (X11's comes with Qt itself).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "syncthing, xdg-utils, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
