// A platform that draws nothing and remembers every blit with the alpha its sheet had then, and
// every darkened rectangle.
#pragma once

#include "app/game_state.h"
#include "render/sheet_rects.h"

#include <vector>

struct RecordedBlit {
    SheetId sheet;
    int sx, sy, w, h, dx, dy;
    int alpha; // the sheet's alpha when it was drawn
};

struct RecordedDarken {
    int x, y, w, h, alpha;
};

struct RecordingPlatform {
    std::vector<RecordedBlit> blits;
    std::vector<RecordedDarken> darkens;
    int alpha[SheetCount];
    int blitResult; // what every blit returns; negative plays a failing library
};

inline RecordingPlatform recording;

inline int recordBlit(int sheet, int sx, int sy, int w, int h, int dx, int dy) {
    recording.blits.push_back(
        {static_cast<SheetId>(sheet), sx, sy, w, h, dx, dy, recording.alpha[sheet]});
    return recording.blitResult;
}

inline void recordAlpha(int sheet, int alpha) {
    recording.alpha[sheet] = alpha;
}

// The alpha the platform was last told for a sheet.
inline int recordedAlpha(SheetId sheet) {
    return recording.alpha[sheetIndex(sheet)];
}

inline void recordDarken(int x, int y, int w, int h, int alpha) {
    recording.darkens.push_back({x, y, w, h, alpha});
}

inline const char* recordedErrorText() {
    return "surface lost";
}

// Installs the recorder into the (fresh) game: every sheet opaque, no blits or darkening yet.
inline void recordBlits() {
    recording = RecordingPlatform{};
    for (int& alpha : recording.alpha) {
        alpha = 255;
    }
    game.platform.blit = recordBlit;
    game.platform.setSheetAlpha = recordAlpha;
    game.platform.darkenRect = recordDarken;
    game.platform.errorText = recordedErrorText;
}

// The blits of one sheet, in drawing order.
inline std::vector<RecordedBlit> blitsOf(SheetId sheet) {
    std::vector<RecordedBlit> found;
    for (const RecordedBlit& blit : recording.blits) {
        if (blit.sheet == sheet) {
            found.push_back(blit);
        }
    }
    return found;
}

// The blits of one source rectangle's corner, in drawing order.
inline std::vector<RecordedBlit> blitsFrom(SheetId sheet, int sx, int sy) {
    std::vector<RecordedBlit> found;
    for (const RecordedBlit& blit : recording.blits) {
        if (blit.sheet == sheet && blit.sx == sx && blit.sy == sy) {
            found.push_back(blit);
        }
    }
    return found;
}

// The blits of one named picture, in drawing order.
inline std::vector<RecordedBlit> blitsOf(const Picture& picture) {
    return blitsFrom(picture.sheet, picture.rect.x, picture.rect.y);
}

inline bool everySheetOpaque() {
    for (int alpha : recording.alpha) {
        if (alpha != 255) {
            return false;
        }
    }
    return true;
}
