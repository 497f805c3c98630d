# The Debian package of Scrivlet: `cpack -G DEB` in the build folder. Its dependencies are read
# from the built programs by dpkg-shlibdeps, so they name run-time libraries only.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scrivlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Scrivlet developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn text and HTML files into a small HTML e-book")
set(CPACK_PACKAGE_DESCRIPTION
    "Scrivlet makes one styled HTML page from every text or HTML file it is given, and an index page that links them. Colours, fonts, pictures and HTML blocks go on every page; hard-wrapped lines can be joined, the title line cut and long runs of one character dropped. A live preview shows every change at once. scrivlet-make makes books from scripts and the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Scrivlet developers <maintainers@scrivlet.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the windows are drawn in, the desktop's way of opening the help pages, and the picture
# readers that make WebP, TIFF and other pictures PNG for the EPUB.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-comic-neue, xdg-utils, qt6-image-formats-plugins")
include(CPack)
