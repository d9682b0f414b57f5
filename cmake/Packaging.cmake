# The Debian package: `cpack -G DEB` in a build tree (scripts/package makes a Release one) packs
# what the install rules put under /usr, with Debian's own documents beside it. Included after
# every install rule, so that each component (any jar in share/zephlyn/ among them) is packed.
include(GNUInstallDirs)
set(debian_dir ${PROJECT_SOURCE_DIR}/packaging/debian)
set(ZEPHLYN_PACKAGE_MAINTAINER
    "Zephlyn maintainers <maintainers@users.noreply.c-seed-f1b3f139.example>"
    CACHE STRING "Maintainer field of the Debian package")

# Debian wants a copyright file and a changelog in every package's documentation folder; an
# install from the source tree has no use for them, so they go into the package only.
zephlyn_gzip(debian_changelog ${debian_dir}/changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${debian_dir}/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zephlyn COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/lintian-overrides RENAME zephlyn
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zephlyn)
set(CPACK_PACKAGE_VENDOR "The Zephlyn developers")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/zephlyn/zephlyn)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fast editor for Java source files that drives the JDK")
file(READ ${debian_dir}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package holding every component, the Debian documents included.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_PACKAGE_NAME zephlyn)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # zephlyn_2.53-1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZEPHLYN_PACKAGE_MAINTAINER})
# Debian's "editors" section: software to edit files, programming environments.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries by their package names, as dpkg-shlibdeps finds them from the program. It
# cannot see the plugins the program loads: the window system's and the printers' come with
# the Qt libraries, but the icons, all SVG, need the SVG plugins of libqt6svg6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# Editing works without a JDK; compiling, running and the applet viewer need one, the help keys
# a browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-jdk | java-sdk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "default-jdk-doc, x-terminal-emulator")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
