// stb_vorbis (Debian's libstb-dev) compiled once: the browser build's Ogg Vorbis decoder.
#include <stb/stb_vorbis.h>
