# What `cmake --install` puts where (GNUInstallDirs layout):
#   bin/holidef, bin/holiday-editor
#   share/holiday-editor/Holiday.def                 the shipped holidays (HOLIDAY_INSTALL_DATADIR)
#   share/applications/<id>.desktop                  the menu entry
#   share/icons/hicolor/scalable/apps/<id>.svg       its icon
#   share/metainfo/<id>.metainfo.xml                 the AppStream description for software centres
# The programs find Holiday.def from their own folder (common/data_folder.h), so a prefix given
# only at install time (`cmake --install build --prefix DIR`) works too. The names and the
# licence are set in the top CMakeLists.txt.

install(TARGETS holidef RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/Holiday.def DESTINATION ${HOLIDAY_INSTALL_DATADIR})

if(HOLIDAY_BUILD_UI)
  install(TARGETS holiday-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/holiday-editor.desktop.in
                 ${desktop_out}/${HOLIDAY_APP_ID}.desktop @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/holiday-editor.metainfo.xml.in
                 ${desktop_out}/${HOLIDAY_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${desktop_out}/${HOLIDAY_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/holiday-editor.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${HOLIDAY_APP_ID}.svg)
  install(FILES ${desktop_out}/${HOLIDAY_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
