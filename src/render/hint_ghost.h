// The hint as a ghost over the grid: a pale wash over the cells of the shown runs, a ring on
// the cell where the path starts and an arrow along the path in each cell.
#pragma once

void drawHintGhost();
