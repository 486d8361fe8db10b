// The outline of a refused action (input/refuse.h sets where and for how long).
#pragma once

#include "app/game_state.h"

// The outline while the moment lasts; drawn over everything but the corner marks.
void drawRefusal();
