// Drawing of the title screen.
#pragma once

// Backdrop, logo, credit strip, the two buttons with their hover sound, the Pal Mode toggle.
void drawMenu();
