// Drawing of the title screen.
#pragma once

// Backdrop, logo, credit strip, the two buttons as hovered, the Pal Mode toggle.
void drawMenu();
