// Running frames ahead of their ticks. The game is a function of its input events, so a frame
// run before its tick with no events is the frame its tick would have run, as long as no event
// comes before that tick. The loop keeps the record before it runs frames ahead; an event that
// comes takes the game back to it, and the frames whose ticks had passed run again, with no
// events.
//
// Going back restores the record as it was, but for what the frames ahead could not have
// changed or what stays with the platform: the level table (changed by a click, or by the end
// of a committed path, when nothing runs ahead), and the drawing's lists and the sheets' alpha
// as the platform holds it (the frame after is drawn whole).
#pragma once

// Keeps the record as it is now, for restoreRecord.
void keepRecord();
// Back to the record kept last.
void restoreRecord();
// Runs the next frame (stepFrame) as it runs when no input event comes.
void stepWithoutInput();
