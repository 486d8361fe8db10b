// The design's verdict, worked out beside the frame loop by the verdict's solver worker
// (worker/solver_worker.h): rating a board of mostly one kind takes about a second, and no frame
// may wait for it. The game stays a function of its input events wherever the verdict is
// awaited after each frame, as the tests do.
#pragma once

#include "solver/solver.h"

// Asks for the verdict on a level: a new verdictSerial, stage 0 (deciding). An older request
// not yet taken up is dropped.
void askVerdict(const SolverLevel& level);
// Takes what has been worked out for the latest request into the verdict fields of game; stage
// -1 when no verdict can be worked out (no memory for the solver).
void collectVerdict();
// Waits until the latest request is rated (or found lost), then collects it.
void awaitVerdict();
