# The Debian packages that scripts/package builds with CPack, with dependencies computed from
# the libraries their files link (dpkg-shlibdeps).

set(ORVELLA_MAINTAINER "Orvella developers <orvella@orvella.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvella)
set(CPACK_PACKAGE_VENDOR "Orvella developers")
set(CPACK_PACKAGE_CONTACT ${ORVELLA_MAINTAINER})
# Each package's description: its summary, then lines under 80 characters, as Debian wants.
string(JOIN "\n" CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
       "presenter for a PC with two displays"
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
# Two packages: the program with its data files, and the network output's module with the
# GStreamer libraries and plug-ins it needs, so that the program installs without GStreamer.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME orvella)
# Qt finds its X11 platform plugin at run time, so no linked library names it.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Likewise its Wayland platform plugin, and the desktop's screen sharing is a separate service.
set(recommends)
if(ORVELLA_WAYLAND)
  list(APPEND recommends qt6-wayland xdg-desktop-portal)
endif()
# The network output loads its module, and the module GStreamer's plug-ins, at run time: the
# conversion, the payloaders and VP8, and x264. The module is built for this very version.
if(ORVELLA_NETOUT)
  list(APPEND CPACK_COMPONENTS_ALL rtsp)
  list(APPEND recommends orvella-rtsp)
  set(CPACK_DEBIAN_RTSP_PACKAGE_NAME orvella-rtsp)
  string(CONCAT CPACK_DEBIAN_RTSP_PACKAGE_DEPENDS "orvella (= ${PROJECT_VERSION}), "
         "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly")
  string(JOIN "\n" CPACK_DEBIAN_RTSP_DESCRIPTION
         "network output for the Orvella presenter"
         "Publishes the audience picture of Orvella as an RTSP stream, for an overflow"
         "room, a screen the PC has no output for, or a recording; any RTSP player"
         "(ffplay, mpv, VLC) can watch it. Without this package Orvella runs as ever"
         "and its options say that the network output is unavailable.")
endif()
list(JOIN recommends ", " CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS)
include(CPack)
