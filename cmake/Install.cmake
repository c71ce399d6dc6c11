# What `cmake --install` puts where (any prefix; `./run install` uses ~/.local):
#   bin/turnery, bin/turnery-puzzle                     the games (their targets install themselves)
#   share/turnery/assets/                               the content both games read, found from the
#                                                       executable as ../share/turnery/assets
#   share/applications/ID.desktop                       launcher entries
#   share/icons/hicolor/NxN/apps/ID.png                 icons at the desktop's sizes
#   share/metainfo/ID.metainfo.xml                      AppStream metadata for software centres

set(TURNERY_CONTENT_DESTINATION ${CMAKE_INSTALL_DATADIR}/turnery/assets)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${TURNERY_CONTENT_DESTINATION})
# Content the build makes: the synthesised sound clips and the window icons.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${TURNERY_CONTENT_DESTINATION})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

foreach(id com.brisvane.turnery com.brisvane.turnery.puzzle)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The launcher names the executable by its full path, which is known only when installing (the prefix
  # can be given to `cmake --install`), so the entry is written then.
  install(CODE "
    set(TURNERY_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/${id}.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/${id}.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/${id}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")
endforeach()
