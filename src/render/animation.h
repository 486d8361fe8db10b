// The presentation's step of each frame: the counters that the play screen and the level
// intro follow, advanced once per frame after the logic and before drawing reads them.
#pragma once

// Backdrop drift, path arrow pulse and the result banner's fade.
void animatePlayScreen();
// The level intro's timer, its sound, and the slide and alpha of its layer and the header;
// also the alpha of the dimming, which shows the timer as it was before this step.
void animateIntro();
