#include "puzzle/play.h"

void updatePlay() {}
void commitPath() {}
