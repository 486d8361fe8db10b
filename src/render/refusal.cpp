// The outline of a refused click: strips of red, white and red cut from the UI sheet, the
// white line on the inside, laid along the rectangle's own edges.
#include "render/refusal.h"

#include "render/primitives.h"
#include "render/sheet_rects.h"

const int EdgeWidth = 2;

// An edge as long as `length`, in blits of at most a strip's length; the strip's rows (or
// columns) from `skip` on.
static void drawEdge(const Picture& strip, bool across, int skip, Point at, int length) {
    int most = across ? strip.rect.w : strip.rect.h;
    for (int done = 0; done < length; done += most) {
        int piece = length - done < most ? length - done : most;
        Picture cut = strip;
        if (across) {
            cut.rect = {strip.rect.x, strip.rect.y + skip, piece, EdgeWidth};
            drawPicture(cut, {at.x + done, at.y});
        } else {
            cut.rect = {strip.rect.x + skip, strip.rect.y, EdgeWidth, piece};
            drawPicture(cut, {at.x, at.y + done});
        }
    }
}

void drawRefusal() {
    if (game.refusalFrames == 0) {
        return;
    }
    const Rect& r = game.refusedRect;
    drawEdge(UiRefusalAcross, true, 0, {r.x, r.y}, r.w);
    drawEdge(UiRefusalAcross, true, 1, {r.x, r.y + r.h - EdgeWidth}, r.w);
    drawEdge(UiRefusalDown, false, 0, {r.x, r.y}, r.h);
    drawEdge(UiRefusalDown, false, 1, {r.x + r.w - EdgeWidth, r.y}, r.h);
}
