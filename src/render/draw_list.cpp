// Recording a frame's drawing and handing it to the platform. Most frames of an idle screen
// draw what the frame before drew (the backdrops drift one pixel every second frame), and
// drawing is most of what a frame costs, so such a frame is not drawn again.
#include "render/draw_list.h"

#include "input/screen_rects.h"
#include "render/primitives.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

static DrawList& recordedList() {
    return game.drawLists[game.drawListNow];
}

static const DrawList& shownList() {
    return game.drawLists[1 - game.drawListNow];
}

// The platform is told a sheet's alpha only when a blit needs another one than it has.
static void useAlpha(int sheet, int alpha) {
    if (game.platformAlpha[sheet] != alpha && game.platform.setSheetAlpha) {
        game.platform.setSheetAlpha(sheet, alpha);
    }
    game.platformAlpha[sheet] = alpha;
}

// One step to the platform; false for a refused blit.
static bool draw(const DrawCommand& c) {
    switch (c.kind) {
    case DrawKind::FillDraw:
        if (game.platform.fillScreen) {
            game.platform.fillScreen();
        }
        return true;
    case DrawKind::DarkenDraw:
        if (game.platform.darkenRect) {
            game.platform.darkenRect(c.sx, c.sy, c.w, c.h, c.alpha);
        }
        return true;
    default:
        if (!game.platform.blit) {
            return true;
        }
        useAlpha(c.sheet, c.alpha);
        if (game.platform.blit(c.sheet, c.sx, c.sy, c.w, c.h, c.dx, c.dy) >= 0) {
            return true;
        }
        if (c.reported) {
            std::fprintf(stderr, "BlitSurface error: %s\n",
                         game.platform.errorText ? game.platform.errorText() : "");
        }
        return false;
    }
}

// How many commands from `first` on, before `end`, blit the same opaque picture side by side
// along a row, each its width right of the one before, as a tiled backdrop's row does; 1 where
// the platform has no way to draw such a row at once, or the command is any other.
static int sameAcross(const DrawList& list, int first, int end) {
    const DrawCommand& c = list.commands[first];
    if (!game.platform.blitAcross || c.kind != DrawKind::BlitDraw || c.alpha < Opaque) {
        return 1;
    }
    int n = 1;
    for (; first + n < end; n++) {
        const DrawCommand& d = list.commands[first + n];
        if (d.kind != DrawKind::BlitDraw || d.sheet != c.sheet || d.alpha != c.alpha ||
            d.sx != c.sx || d.sy != c.sy || d.w != c.w || d.h != c.h || d.dy != c.dy ||
            d.reported != c.reported || (long)d.dx != (long)c.dx + (long)n * c.w) {
            break;
        }
    }
    return n;
}

// The rows of the screen a command draws on, [top, bottom); empty when it draws none.
struct RowSpan {
    int top, bottom;
};

static RowSpan rowsOf(const DrawCommand& c) {
    if (c.kind == DrawKind::FillDraw) {
        return {0, WindowHeight};
    }
    long y = c.kind == DrawKind::DarkenDraw ? c.sy : c.dy;
    long top = std::max(y, 0L), bottom = std::min(y + c.h, (long)WindowHeight);
    return {(int)std::min(top, (long)WindowHeight), (int)std::max(bottom, 0L)};
}

// Draws the commands first .. end - 1 in order, a row of one picture at once where the
// platform can; false when a blit was refused, after which it stops when `untilRefused`. With
// `band` set, only the commands that reach its rows are drawn (the platform cuts them to it).
static bool drawRange(const DrawList& list, int first, int end, bool untilRefused,
                      const RowSpan* band = nullptr) {
    bool allDrawn = true;
    for (int i = first; i < end;) {
        int n = sameAcross(list, i, end);
        const DrawCommand& c = list.commands[i];
        if (band) {
            RowSpan rows = rowsOf(c); // a row of one picture lies on the same rows
            if (rows.bottom <= band->top || rows.top >= band->bottom) {
                i += n;
                continue;
            }
        }
        if (n > 1) {
            useAlpha(c.sheet, c.alpha);
            if (game.platform.blitAcross(c.sheet, c.sx, c.sy, c.w, c.h, c.dx, c.dy, n)) {
                i += n;
                continue;
            }
        }
        for (int k = 0; k < n; k++) {
            allDrawn = draw(list.commands[i + k]) && allDrawn;
            if (!allDrawn && untilRefused) {
                return false;
            }
        }
        i += n;
    }
    return allDrawn;
}

// Recorded while a frame is drawn, drawn at once otherwise (and when the list is full).
static bool add(const DrawCommand& c) {
    if (!game.recordingFrame) {
        return draw(c);
    }
    DrawList& list = recordedList();
    if (list.overflowed || list.count == MaxDrawCommands) {
        if (!list.overflowed) { // what was recorded goes first, in order
            list.overflowed = true;
            for (int i = 0; i < list.count; i++) {
                draw(list.commands[i]);
            }
        }
        return draw(c);
    }
    list.commands[list.count++] = c;
    return true;
}

void beginFrameDrawing() {
    DrawList& list = recordedList();
    list.count = 0;
    list.overflowed = false;
    game.recordingFrame = true;
}

// Whether the command is an opaque blit that draws every pixel of its rectangle, and where
// that rectangle lies on the screen (empty when off it). The platform is asked again only for
// another picture than the one `asked` last.
static bool opaqueOnScreen(const DrawCommand& c, const DrawCommand** asked, Rect* r) {
    if (c.kind != DrawKind::BlitDraw || c.alpha < Opaque) {
        return false;
    }
    const DrawCommand* last = *asked;
    bool same = last && c.sheet == last->sheet && c.sx == last->sx && c.sy == last->sy &&
                c.w == last->w && c.h == last->h;
    if (!same && !game.platform.rectOpaque(c.sheet, c.sx, c.sy, c.w, c.h)) {
        return false;
    }
    *asked = &c;
    r->x = std::max(c.dx, 0);
    r->y = std::max(c.dy, 0);
    r->w = std::min(c.dx + c.w, WindowWidth) - r->x;
    r->h = std::min(c.dy + c.h, WindowHeight) - r->y;
    return true;
}

// Sets which rows of the screen the rectangles cover from edge to edge, pixel by pixel: a bit
// each, 64 to a word. Rectangles on the same rows that meet or overlap along them, as a tiled
// row's do, are taken as one.
static void rowsCovered(const Rect* given, int count, bool covered[WindowHeight]) {
    std::fill(covered, covered + WindowHeight, false);
    static Rect rects[MaxDrawCommands];
    int joined = 0, top = WindowHeight, bottom = 0;
    for (int i = 0; i < count; i++) {
        const Rect& r = given[i];
        if (r.w <= 0 || r.h <= 0) {
            continue;
        }
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + r.h);
        Rect* before = joined > 0 ? &rects[joined - 1] : nullptr;
        if (before && before->y == r.y && before->h == r.h && r.x >= before->x &&
            r.x <= before->x + before->w) {
            before->w = std::max(before->w, r.x + r.w - before->x);
        } else {
            rects[joined++] = r;
        }
    }
    count = joined;
    const int Words = (WindowWidth + 63) / 64;
    static uint64_t bits[WindowHeight][Words];
    for (int y = top; y < bottom; y++) {
        std::fill(bits[y], bits[y] + Words, 0);
    }
    // Each rectangle's bits in every word of a row, none outside it, or'ed into all its rows.
    for (int i = 0; i < count; i++) {
        const Rect& r = rects[i];
        uint64_t masks[Words];
        for (int word = 0; word < Words; word++) {
            int from = std::max(r.x - word * 64, 0), to = std::min(r.x + r.w - word * 64, 64);
            masks[word] =
                from >= to ? 0 : (to == 64 ? ~0ull : (1ull << to) - 1) & ~((1ull << from) - 1);
        }
        for (int y = r.y; y < r.y + r.h; y++) {
#pragma GCC unroll 8
            for (int word = 0; word < Words; word++) {
                bits[y][word] |= masks[word];
            }
        }
    }
    const uint64_t lastWord = (1ull << (WindowWidth % 64)) - 1;
    for (int y = top; y < bottom; y++) {
        uint64_t full = ~0ull;
#pragma GCC unroll 8
        for (int word = 0; word < Words - 1; word++) {
            full &= bits[y][word];
        }
        covered[y] = full == ~0ull && bits[y][Words - 1] == lastWord;
    }
}

// The opaque blits right after the clear draw over every pixel of the rows they cover before
// anything reads them, so the clear is needed only on the other rows (none under the title's
// tiled backdrop, the band above the play screen's). Returns how many commands from the start
// the clear and those blits are, and sets which rows they cover.
static int coveringRun(const DrawList& list, bool covered[WindowHeight]) {
    std::fill(covered, covered + WindowHeight, false);
    if (!game.platform.rectOpaque || list.count == 0 ||
        list.commands[0].kind != DrawKind::FillDraw) {
        return 1;
    }
    static Rect onScreen[MaxDrawCommands];
    int end = 1;
    const DrawCommand* asked = nullptr;
    while (end < list.count && opaqueOnScreen(list.commands[end], &asked, &onScreen[end - 1])) {
        end++;
    }
    rowsCovered(onScreen, end - 1, covered);
    return end;
}

// Which rows a list draws differently from the list the screen shows whole: the rows of every
// command that differs between the two, where either draws it, but for rows that opaque blits
// after the last differing command, the same in both lists, cover from edge to edge (below
// them, whatever differs is drawn over alike). False when the frame is to be drawn whole: the
// lists differ in length (nothing tells which steps match), too many steps differ, or every
// row changed.
static bool changedRows(const DrawList& now, const DrawList& shown, bool changed[WindowHeight]) {
    if (now.count != shown.count || !game.platform.rectOpaque) {
        return false;
    }
    // Each differing command's rows, counted where they start and end, from the last on. A frame
    // where many steps differ (the panel sliding) changes nearly every row: it is drawn whole
    // without looking further.
    const int MostDiffering = 256;
    static int starts[WindowHeight + 1];
    std::fill(starts, starts + WindowHeight + 1, 0);
    int last = -1, differing = 0;
    for (int i = now.count - 1; i >= 0; i--) {
        if (std::memcmp(&now.commands[i], &shown.commands[i], sizeof now.commands[i]) == 0) {
            continue;
        }
        if (++differing > MostDiffering) {
            return false;
        }
        if (last < 0) {
            last = i; // the first found, going backwards
        }
        for (const DrawCommand* c : {&now.commands[i], &shown.commands[i]}) {
            RowSpan rows = rowsOf(*c);
            if (rows.top < rows.bottom) {
                starts[rows.top]++;
                starts[rows.bottom]--;
            }
        }
    }
    // Only wide pictures are looked at as covers: narrow ones (cells, letters) would take many
    // to cover a row, and looking at each costs more than the rows they might spare.
    const int CoverWidth = 48;
    static Rect onScreen[MaxDrawCommands];
    int opaque = 0;
    const DrawCommand* asked = nullptr;
    for (int i = last + 1; i < now.count; i++) {
        const DrawCommand& c = now.commands[i];
        opaque += c.w >= CoverWidth && opaqueOnScreen(c, &asked, &onScreen[opaque]);
    }
    static bool hidden[WindowHeight];
    rowsCovered(onScreen, opaque, hidden);
    int reaching = 0, count = 0;
    for (int y = 0; y < WindowHeight; y++) {
        reaching += starts[y];
        changed[y] = reaching > 0 && !hidden[y];
        count += changed[y];
    }
    return count < WindowHeight;
}

// Clears the rows of top .. bottom - 1 that the covering blits leave, band by band.
static void clearRowsLeft(const bool covered[WindowHeight], int top, int bottom) {
    for (int y = top; y < bottom;) {
        if (covered[y]) {
            y++;
            continue;
        }
        int band = y;
        while (y < bottom && !covered[y]) {
            y++;
        }
        game.platform.clearRows(band, y);
    }
}

// Clears the rows the covering blits leave. False when the platform cannot clear rows and the
// whole screen is to be cleared.
static bool clearUncovered(const bool covered[WindowHeight]) {
    int bare = (int)std::count(covered, covered + WindowHeight, false);
    if (bare == 0) {
        return true;
    }
    if (!game.platform.clearRows || bare == WindowHeight) {
        return false;
    }
    clearRowsLeft(covered, 0, WindowHeight);
    return true;
}

// Each band walks the whole list, so bands less than this many rows apart are drawn as one,
// the unchanged rows between them drawn again.
const int BandGap = 16;

// Draws the list on the changed rows only, band by band, each band as the whole screen is
// drawn: the rows the covering run leaves cleared, then the run, then the rest; a covering
// blit refused clears the band and draws it all again. False when a blit was refused.
static bool drawChangedRows(const DrawList& list, const bool changed[WindowHeight],
                            const bool covered[WindowHeight], int from) {
    bool allDrawn = true;
    for (int y = 0; y < WindowHeight;) {
        if (!changed[y]) {
            y++;
            continue;
        }
        RowSpan band = {y, y + 1};
        for (int next = band.bottom; next < WindowHeight && next < band.bottom + BandGap; next++) {
            if (changed[next]) {
                band.bottom = next + 1;
            }
        }
        y = band.bottom;
        game.platform.clipRows(band.top, band.bottom);
        clearRowsLeft(covered, band.top, band.bottom);
        int first = from;
        if (from > 1 && !drawRange(list, 1, from, true, &band)) {
            game.platform.clearRows(band.top, band.bottom);
            first = 1;
        }
        allDrawn = drawRange(list, first, list.count, false, &band) && allDrawn;
    }
    game.platform.clipRows(0, WindowHeight);
    return allDrawn;
}

static bool sameLists(const DrawList& a, const DrawList& b) {
    return a.count == b.count &&
           std::memcmp(a.commands, b.commands, (size_t)a.count * sizeof a.commands[0]) == 0;
}

bool endFrameDrawing() {
    game.recordingFrame = false;
    DrawList& list = recordedList();
    // Only a list that starts by clearing the screen, on a platform that clears it, decides
    // the whole picture: anything else is drawn over what the screen held before.
    bool whole = !list.overflowed && list.count > 0 &&
                 list.commands[0].kind == DrawKind::FillDraw && game.platform.fillScreen;
    bool drawn = true;
    if (whole && game.shownListWhole && !game.platform.drawEveryFrame &&
        sameLists(list, shownList())) {
        drawn = false;
    } else if (!list.overflowed) {
        static bool covered[WindowHeight], changed[WindowHeight];
        int from = coveringRun(list, covered);
        // Over a list the screen shows whole, only the rows that come out otherwise are drawn.
        if (whole && game.shownListWhole && game.platform.clipRows && game.platform.clearRows &&
            changedRows(list, shownList(), changed)) {
            whole = drawChangedRows(list, changed, covered, from);
        } else {
            if (from == 1 || !clearUncovered(covered)) {
                from = 0;
            }
            // A covering blit refused leaves pixels uncovered: the frame is drawn again, cleared.
            if (from > 0 && !drawRange(list, 1, from, true)) {
                from = 0;
            }
            whole = drawRange(list, from, list.count, false) && whole;
        }
    }
    // The platform ends the frame with the alphas drawing set last, as if told each time.
    for (int sheet = 0; sheet < SheetCount; sheet++) {
        useAlpha(sheet, game.sheetAlpha[sheet]);
    }
    if (drawn) {
        game.shownListWhole = whole;
        game.drawListNow = 1 - game.drawListNow;
    }
    return drawn;
}

void forgetDrawnFrame() {
    game.shownListWhole = false;
}

Result drawBlit(SheetId sheet, int sx, int sy, int w, int h, int dx, int dy, bool reported) {
    DrawCommand c = {DrawKind::BlitDraw,
                     sheetIndex(sheet),
                     game.sheetAlpha[sheetIndex(sheet)],
                     sx,
                     sy,
                     w,
                     h,
                     dx,
                     dy,
                     reported};
    return add(c) ? Result::Done : Result::Refused;
}

void drawFill() {
    add({DrawKind::FillDraw, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

void drawDarken(int x, int y, int w, int h, int alpha) {
    add({DrawKind::DarkenDraw, 0, alpha, x, y, w, h, 0, 0, 0});
}

void drawSheetAlpha(SheetId sheet, int alpha) {
    game.sheetAlpha[sheetIndex(sheet)] = alpha;
    if (!game.recordingFrame) {
        useAlpha(sheetIndex(sheet), alpha);
    }
}
