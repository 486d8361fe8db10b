// The SDL edge's record of library handles, alive for the whole run.
#include "platform/sdl/platform_sdl.h"

SdlHandles sdl;
