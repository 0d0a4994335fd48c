# The Debian package that scripts/package builds with CPack: the program and its data files,
# with dependencies computed from the libraries it links (dpkg-shlibdeps).

set(ORVELLA_MAINTAINER "Orvella developers <orvella@orvella.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvella)
set(CPACK_PACKAGE_VENDOR "Orvella developers")
set(CPACK_PACKAGE_CONTACT ${ORVELLA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "presenter for a PC with two displays")
# Debian wants the lines of the long description under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "The operator drives a small control window on the primary display; the"
       "audience sees a display window that fills the secondary display. It shows"
       "the desktop (whole or a rectangle) or one application window mirrored live,"
       "the clipboard picture, a slide show of pictures and text files, or formatted"
       "text from the built-in editor; a scrolling ticker can run along its edge,"
       "and a system-wide hot key saves the current frame as numbered image files.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Qt finds its X11 platform plugin at run time, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Likewise its Wayland platform plugin, and the desktop's screen sharing is a separate service.
if(ORVELLA_WAYLAND)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-desktop-portal")
endif()
# The network output loads GStreamer's plug-ins at run time: the conversion, the payloaders and
# VP8, and x264.
if(ORVELLA_NETOUT)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", gstreamer1.0-plugins-base, "
         "gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly")
endif()
include(CPack)
