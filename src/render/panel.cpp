#include "render/panel.h"

void updatePanel() {}
void drawPanel() {}
