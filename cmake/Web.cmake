# The browser build (emscripten, the `web` preset): the libraries the games link come from the
# WebAssembly prefix that web/build-deps.sh builds from Debian's sources, the header-only ones from the
# host's packages (linked into that prefix), OpenGL ES 3 / WebGL 2 and OpenAL from emscripten itself.
set(TURNERY_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Folder of the WebAssembly libraries (web/build-deps.sh)")
# The content the host build makes (the window icons, the sound clips as Ogg Vorbis).
set(TURNERY_HOST_ASSETS "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH
  "Folder of the content a desktop build generated")
if(NOT EXISTS "${TURNERY_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${TURNERY_WEB_DEPS}: ./run web builds them")
endif()

function(turnery_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${TURNERY_WEB_DEPS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(web_include "${TURNERY_WEB_DEPS}/include")
turnery_web_library(turnery_web_zlib libz.a "${web_include}")
turnery_web_library(PNG::PNG libpng16.a "${web_include}")
set_property(TARGET PNG::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES turnery_web_zlib)
turnery_web_library(SDL2::SDL2 libSDL2.a "${web_include}/SDL2;${web_include}")
turnery_web_library(turnery_web_freetype libfreetype.a "${web_include}/freetype2")
turnery_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2")
set_property(TARGET SDL2_ttf::SDL2_ttf APPEND PROPERTY INTERFACE_LINK_LIBRARIES turnery_web_freetype SDL2::SDL2)

foreach(header_only glm::glm nlohmann_json::nlohmann_json Boost::headers)
  add_library(${header_only} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${header_only} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endforeach()
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)
set(CADICAL_INCLUDE_DIR "${web_include}" CACHE PATH "" FORCE)
set(CADICAL_LIBRARY "${TURNERY_WEB_DEPS}/lib/libcadical.a" CACHE FILEPATH "" FORCE)

# The GL entry points: emscripten's OpenGL ES 3 (WebGL 2).
add_library(turnery_gl INTERFACE)
target_link_options(turnery_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0)

# libc++ of this emscripten has the coroutine support under its pre-standard name, which clang
# accepts with a warning; C++ exceptions are thrown and caught (the JSON reader reports with them).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine
  # options some sources give for GCC alone (such as -Wno-maybe-uninitialized) are no error here
  -Wno-unknown-warning-option)
add_link_options(-fexceptions)
