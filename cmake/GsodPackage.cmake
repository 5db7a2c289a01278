# `cpack -G DEB` in the build folder: a Debian package whose library
# dependencies dpkg-shlibdeps works out from the program itself.
set(CPACK_PACKAGE_NAME gs-od-editor)
set(CPACK_PACKAGE_VENDOR "The gs-od-editor developers")
set(CPACK_PACKAGE_CONTACT "The gs-od-editor developers <gs-od-editor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live editor for the OD1/OD2 effect of Roland GS sound modules")
set(CPACK_PACKAGE_DESCRIPTION
  "Edits the OD1/OD2 insertion effect of Roland GS sound modules (SC-8850,
SC-88Pro, SC-88, SC-55) over one MIDI output port (JACK or ALSA).")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform
# plugin, Qt's own texts in Japanese (its dialogs' buttons), and the fonts
# the window's Japanese texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd2")

include(CPack)
