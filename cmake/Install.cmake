# What `cmake --install` puts where besides the programs (the one
# install(TARGETS) line in CMakeLists.txt, which every new program joins):
# every man page of man/ (compressed, as Debian ships them) in
# share/man/man1, the demo folder as the examples in share/doc/tav, and the
# package's copyright and changelog there too.
include(GNUInstallDirs)

file(GLOB TAV_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(TAV_MAN_PAGES_GZ)
foreach(page ${TAV_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  # -n: no name or time stamp inside, so the same page gives the same bytes.
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9n -c ${page} > ${compressed}
                     DEPENDS ${page} VERBATIM)
  list(APPEND TAV_MAN_PAGES_GZ ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${TAV_MAN_PAGES_GZ})
add_dependencies(programs man_pages)  # a package of the programs holds their pages
install(FILES ${TAV_MAN_PAGES_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# tav-list's maps: the coastlines beside the programs (bin/../share/tav).
install(FILES ${CMAKE_SOURCE_DIR}/share/tav/coastlines.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/tav)

# The copyright and the changelog (compressed, as Debian wants it) of the
# package, beside the examples.
set(TAV_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${TAV_CHANGELOG_GZ}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${TAV_CHANGELOG_GZ}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${TAV_CHANGELOG_GZ})
add_dependencies(programs package_docs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${TAV_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The systemd user units of a daily tav-update, in lib/systemd/user. The
# service names tav-update by its installed path, which is known only when
# installing (CPack installs under its own prefix whatever the build's), so
# the service is written then, into a folder of the build tree per prefix.
set(TAV_UNIT_DIR lib/systemd/user)
set(TAV_SERVICE_SOURCE ${CMAKE_SOURCE_DIR}/packaging/tav-update.service.in)
set(TAV_TIMER_SOURCE ${CMAKE_SOURCE_DIR}/packaging/tav-update.timer)
install(
  CODE "
  set(bindir bin)  # the programs' folder of install(TARGETS)
  if(NOT IS_ABSOLUTE \"\${bindir}\")
    set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
  endif()
  set(TAV_UPDATE_PROGRAM \"\${bindir}/tav-update\")
  string(MD5 prefixKey \"\${CMAKE_INSTALL_PREFIX}\")
  set(service \"${CMAKE_BINARY_DIR}/packaging/units-\${prefixKey}/tav-update.service\")
  configure_file(\"${TAV_SERVICE_SOURCE}\" \"\${service}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${TAV_UNIT_DIR}\" TYPE FILE
       FILES \"\${service}\" \"${TAV_TIMER_SOURCE}\")
")
