/* The Ogg Vorbis decoder's implementation, for the audio_clip fuzz target. */
#include <stb_vorbis.h>
