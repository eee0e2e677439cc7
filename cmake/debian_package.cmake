# The Debian package: `cpack -G DEB` in the build folder. It holds what `cmake --install`
# installs (the three programs, the help, the desktop entry, icon and AppStream metadata, the
# manual pages, the bash completion, the copyright file and the changelog) under /usr. The
# shared libraries the programs link are found by dpkg-shlibdeps; what they load at run
# time, which no linker sees, is named. The package must pass lintian (see README).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelko developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "horse race prediction by principal component analysis")
# The extended description as the package shows it, each line behind one space: at most 79
# columns here.
set(CPACK_PACKAGE_DESCRIPTION [=[
Pelko imports Japanese race data delivered as LZH archives of KOL record
files, predicts a race by principal component analysis of its runners and
proposes bets; pelko-cli does the same from the shell and backtests the bets
against past payouts. PelkoSetup sets up an installation.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pelko developers <pelko@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts for the windows' Japanese texts, Qt's Japanese button texts and the
# icon engine for the SVG icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont, qt6-translations-l10n, libqt6svg6")
include(CPack)
