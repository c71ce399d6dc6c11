# The browser build's pages: build/web/<game>/index.html with its .js, .wasm and .data. The .data holds
# the content (assets/ with the window icons and the sound clips as Ogg Vorbis from the desktop build)
# and the fonts the style sheet names, at the same paths as on the desktop. DejaVu is cut down to the
# scripts and symbols a player can meet (Latin, Greek, Cyrillic, punctuation, arrows, shapes), which
# takes a megabyte off the download.
set(TURNERY_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build's pages go")
set(TURNERY_HOST_BUILD "${PROJECT_SOURCE_DIR}/build/release" CACHE PATH
  "The desktop build whose generated content (icons, Ogg clips) the pages take")

set(web_stage ${CMAKE_BINARY_DIR}/web-content)
set(web_stamp ${web_stage}/packed.stamp)
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(web_fonts_kept
  /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
  /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)
set(web_fonts_cut
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_unicodes "U+0000-024F,U+02B0-036F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-23FF,U+2460-24FF,U+2500-27BF")

set(web_font_commands)
set(web_preload)
foreach(font ${web_fonts_kept})
  get_filename_component(name ${font} NAME)
  list(APPEND web_font_commands COMMAND ${CMAKE_COMMAND} -E copy ${font} ${web_stage}/fonts/${name})
  list(APPEND web_preload "SHELL:--preload-file ${web_stage}/fonts/${name}@${font}")
endforeach()
foreach(font ${web_fonts_cut})
  get_filename_component(name ${font} NAME)
  list(APPEND web_font_commands COMMAND /usr/bin/python3 -m fontTools.subset ${font} --unicodes=${web_unicodes}
    --layout-features=* --output-file=${web_stage}/fonts/${name})
  list(APPEND web_preload "SHELL:--preload-file ${web_stage}/fonts/${name}@${font}")
endforeach()
list(APPEND web_preload "SHELL:--preload-file ${web_stage}/assets@/assets")

add_custom_command(
  OUTPUT ${web_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_stage}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${web_stage}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TURNERY_HOST_BUILD}/assets/icons ${web_stage}/assets/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TURNERY_HOST_BUILD}/web-audio ${web_stage}/assets/audio
  ${web_font_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_stamp}
  DEPENDS ${web_sources} ${TURNERY_HOST_BUILD}/web-audio/main.ogg
  COMMENT "Gathering the browser build's content into ${web_stage}"
  VERBATIM)
add_custom_target(turnery_web_content DEPENDS ${web_stamp})

set(web_link_options
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_turnery_dump_json','_turnery_frame_times_json']" "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  -sMINIFY_HTML=0 -sENVIRONMENT=web
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js")

# turnery_web_page(TARGET TITLE): TARGET's page in build/web/TARGET.
function(turnery_web_page target title)
  set(TURNERY_WEB_TITLE ${title})
  set(TURNERY_WEB_SCRIPT index.js)
  set(shell ${CMAKE_BINARY_DIR}/web-shell/${target}.html)
  configure_file(${PROJECT_SOURCE_DIR}/web/shell.html ${shell} @ONLY)
  add_dependencies(${target} turnery_web_content)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${TURNERY_WEB_OUT}/${target}
    LINK_DEPENDS "${web_stamp};${PROJECT_SOURCE_DIR}/web/pre.js;${shell}")
  target_link_options(${target} PRIVATE ${web_link_options} ${web_preload} "SHELL:--shell-file ${shell}")
endfunction()

turnery_web_page(turnery "Turnery")
turnery_web_page(turnery-puzzle "Turnery Puzzle")
