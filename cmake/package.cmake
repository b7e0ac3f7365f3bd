# `cpack -G DEB` in the build folder: a Debian package of what cmake/install.cmake installs, under
# /usr, with its library dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holiday-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Japanese holiday and event definition files")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop editor for holiday and event definition files (.def, Shift-JIS) with a month
calendar that shows substitute holidays, the old lunisolar date, the rokuyo and the 24 solar
terms, and holidef, its command-line companion. The national holidays of Japan are included.")
set(CPACK_PACKAGE_CONTACT "Holiday Editor developers <holiday-editor@example.invalid>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (standard buttons and dialogs) in Japanese; the libraries are added by shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The windows ask for the IPA P Gothic face; any Japanese font does, this one matches the design.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic")
include(CPack)
