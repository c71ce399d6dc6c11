#!/usr/bin/env bash
# Builds the C libraries the games use for the browser (WebAssembly, emscripten) from Debian's own
# source packages, into build/web-deps/prefix: zlib, libpng, FreeType, SDL2, SDL2_ttf and CaDiCaL.
# Emscripten's own ports would download from the internet; Debian's sources come from its archive
# like every other package here. A library already in the prefix is not built again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/build/web-deps"
src="$deps/src"
prefix="$deps/prefix"
jobs=$(nproc)
mkdir -p "$src" "$prefix/include" "$prefix/lib"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The header-only libraries come from the host's packages; the prefix points at just those folders
# (the rest of /usr/include is the host's C library and must not be seen by emcc).
for h in boost glm nlohmann stb; do
  [[ -e "$prefix/include/$h" || -L "$prefix/include/$h" ]] || ln -s "/usr/include/$h" "$prefix/include/$h"
done

# Source tarballs (the upstream sources Debian ships) are fetched once into build/web-deps/src.
fetch() {
  local package=$1
  if ! compgen -G "$src/${package}_*.orig.tar.*" >/dev/null; then
    (cd "$src" && apt-get source --download-only "$package" >/dev/null 2>&1) || {
      echo "web: cannot fetch the source package $package (is a deb-src entry configured? ./run web adds one)" >&2
      exit 1
    }
  fi
}

# Unpacks a package's upstream tarball into build/web-deps/src/NAME (fresh each time it is built).
unpack() {
  local package=$1 name=$2
  local tarball
  tarball=$(compgen -G "$src/${package}_*.orig.tar.*" | grep -v -e ft2demos -e ft2docs -e '\.asc$' | head -1)
  rm -rf "${src:?}/$name"
  mkdir -p "$src/$name"
  tar xf "$tarball" -C "$src/$name" --strip-components=1
}

step() { echo "web: building $1 for WebAssembly"; }

if [[ ! -f "$prefix/lib/libz.a" ]]; then
  step zlib
  fetch zlib
  unpack zlib zlib
  (cd "$src/zlib" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j"$jobs" libz.a >/dev/null && emmake make install >/dev/null)
fi

# cmake_library LIBRARY PACKAGE NAME [CMAKE OPTIONS...]: a CMake project built once into the prefix (its
# configure checks run under node, without the flag emcmake would give it, which this node refuses).
cmake_library() {
  local library=$1 package=$2 name=$3
  shift 3
  [[ -f "$prefix/lib/$library" ]] && return 0
  step "$name"
  fetch "$package"
  unpack "$package" "$name"
  emcmake cmake -S "$src/$name" -B "$src/$name/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
    "$@" >/dev/null
  cmake --build "$src/$name/build" -j"$jobs" >/dev/null
  cmake --install "$src/$name/build" >/dev/null
}

zlib_found=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
cmake_library libpng16.a libpng1.6 libpng "${zlib_found[@]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF
# FreeType on the zlib above (its own copy of zlib would clash with that one at link time).
cmake_library libfreetype.a freetype freetype -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON "${zlib_found[@]}" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library libSDL2.a libsdl2 sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

if [[ ! -f "$prefix/lib/libSDL2_ttf.a" ]]; then
  step SDL2_ttf
  fetch libsdl2-ttf
  unpack libsdl2-ttf sdl2-ttf
  # One source file: compiled directly against the FreeType and SDL2 just built (no HarfBuzz).
  emcc -O2 -c "$src/sdl2-ttf/SDL_ttf.c" -o "$src/sdl2-ttf/SDL_ttf.o" \
    -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -DTTF_USE_HARFBUZZ=0
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$src/sdl2-ttf/SDL_ttf.o"
  cp "$src/sdl2-ttf/SDL_ttf.h" "$prefix/include/SDL2/"
fi

if [[ ! -f "$prefix/lib/libcadical.a" ]]; then
  step CaDiCaL
  fetch cadical
  unpack cadical cadical
  # Its configure script runs test programs; the library's sources are compiled directly instead
  # (the two programs' mains left out), with the build facts its makefile would generate.
  c="$src/cadical"
  printf '%s\n' '#define VERSION "1.5.3"' '#define IDENTIFIER "debian"' \
    '#define COMPILER "emcc"' '#define FLAGS "-O2"' '#define DATE "n/a"' >"$c/src/build.hpp"
  mkdir -p "$c/obj"
  objs=()
  for f in "$c"/src/*.cpp; do
    case "$(basename "$f")" in cadical.cpp | mobical.cpp) continue ;; esac
    o="$c/obj/$(basename "${f%.cpp}").o"
    objs+=("$o")
    echo "em++ -O2 -DNDEBUG -DNBUILD -DNUNLOCKED -DNTRACING -fexceptions -c '$f' -o '$o' -I'$c/src'"
  done | xargs -P "$jobs" -I{} sh -c '{}'
  emar rcs "$prefix/lib/libcadical.a" "${objs[@]}"
  cp "$c/src/cadical.hpp" "$prefix/include/"
fi
echo "web: the libraries are in $prefix"
