#include "menu/menu_screen.h"

void drawMenu() {}
