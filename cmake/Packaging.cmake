# `make package`: a Debian package of what cmake/Install.cmake installs, made
# by CPack. The version is the project's; the dependencies come from the
# shared libraries the programs link (dpkg-shlibdeps).
set(TAV_MAINTAINER "TAV maintainers <maintainers@users.noreply.c-seed-79d76c51.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TAV")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite pass predictor for radio amateurs, text mode")
set(CPACK_PACKAGE_DESCRIPTION
    "TAV predicts when satellites pass over a station. It reads Keplerian element
files in four formats: the NASA two-line format, the AMSAT verbose format and
the OMM (Orbit Mean-Elements Message) CSV and JSON forms. It lists one row per
pass: date, satellite, AOS and LOS, duration, maximum elevation and the azimuth
at AOS, on the screen, to the printer or to a file. It is an interactive
program driven by single keys in a terminal of at least 80 x 25, with a status
clock in UTC or local time.
.
tav-list writes the same listing without the screen, for scripts and cron,
and the passes from SGP4/SDP4 as a table, CSV, JSON or iCalendar, tracks of
azimuth, elevation and Doppler along a pass, and pictures: SVG sky plots and
timelines, and one self-contained HTML page.
.
tav-track follows the satellites live in the terminal and steers a rotator and
a radio through hamlib (rotctld, rigctld).
.
tav-update keeps the element files current: it downloads each source and
replaces the old file only with one that holds sets TAV can predict.")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own tree only: no test programs, no benchmarks.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")

include(CPack)
