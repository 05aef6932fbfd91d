# What `cmake --install` puts in place, and the Debian package CPack builds from it.
#
# Paths are relative to the install prefix; the udev rule's folder is lib/udev/rules.d under it,
# which udev reads when the prefix is /usr (the package's). A /usr/local install must copy the
# rule to /etc/udev/rules.d by hand (zeltctl prints the command when the mouse cannot be opened).

include(GNUInstallDirs)

set(ZELT_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING "Where the udev rule goes, under the prefix")
set(ZELT_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/zelt-config")
set(ZELT_LINUX_RES "${PROJECT_SOURCE_DIR}/res/linux")
set(ZELT_GENERATED "${PROJECT_BINARY_DIR}/install")

set(zelt_programs zeltctl)
if(TARGET zelt-config)
  list(APPEND zelt_programs zelt-config)
endif()
install(TARGETS ${zelt_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${ZELT_LINUX_RES}/70-zelt507k.rules DESTINATION ${ZELT_UDEV_RULES_DIR})
install(FILES ${ZELT_LINUX_RES}/zelt-config.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZELT_LINUX_RES}/io.github.zelt507k.ZeltConfig.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZELT_LINUX_RES}/zelt-config.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Made from the built programs, so they always list what the programs accept: the man pages from
# each program's --help (help2man), the shell completions from `zeltctl completion`.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(zelt_generated_files)

function(zelt_man_page program description)
  set(page "${ZELT_GENERATED}/${program}.1.gz")
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELT_GENERATED}
    # A window program answers --help without a display on the offscreen platform.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
            --name=${description} --output=${ZELT_GENERATED}/${program}.1 $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -n -9 -f ${ZELT_GENERATED}/${program}.1
    DEPENDS ${program}
    VERBATIM)
  set(zelt_generated_files ${zelt_generated_files} ${page} PARENT_SCOPE)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

zelt_man_page(zeltctl "configure the ZELT507K gaming mouse from the command line")
if(TARGET zelt-config)
  zelt_man_page(zelt-config "configure the ZELT507K gaming mouse in a window")
endif()

foreach(shell bash zsh fish)
  set(script "${ZELT_GENERATED}/zeltctl.${shell}")
  add_custom_command(
    OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELT_GENERATED}
    COMMAND $<TARGET_FILE:zeltctl> completion ${shell} > ${script}
    DEPENDS zeltctl
    VERBATIM)
  list(APPEND zelt_generated_files ${script})
endforeach()
install(FILES ${ZELT_GENERATED}/zeltctl.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zeltctl)
install(FILES ${ZELT_GENERATED}/zeltctl.zsh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions RENAME _zeltctl)
install(FILES ${ZELT_GENERATED}/zeltctl.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d RENAME zeltctl.fish)

# The package's documents: the copyright statement and the change log, compressed as Debian
# wants it.
set(changelog "${ZELT_GENERATED}/changelog.gz")
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELT_GENERATED}
  COMMAND ${GZIP} -n -9 -c ${ZELT_LINUX_RES}/changelog > ${changelog}
  DEPENDS ${ZELT_LINUX_RES}/changelog
  VERBATIM)
list(APPEND zelt_generated_files ${changelog})
install(FILES ${changelog} ${ZELT_LINUX_RES}/copyright DESTINATION ${ZELT_DOC_DIR})

add_custom_target(zelt_install_files ALL DEPENDS ${zelt_generated_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelt-config)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The zelt-config developers")
set(CPACK_PACKAGE_CONTACT "The zelt-config developers <developers@zelt507k.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration utility for the ZELT507K gaming mouse")
# The synopsis is the summary above; these are the lines below it.
set(CPACK_PACKAGE_DESCRIPTION "Reads the whole configuration of the ZELT507K USB gaming mouse (button
functions, DPI levels, lighting, macros and fire macros), lets you change
it in one window or from the command line (zeltctl), and writes it back
verified. A udev rule lets the user at the local seat use the mouse
without root.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelt507k.example.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
include(CPack)
