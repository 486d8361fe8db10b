// Handing frames to an X window directly. The media library's own path converts the whole
// 16-bit surface to 32 bits and copies it twice more on every frame, about 1.5 M instructions;
// here only the rows that changed are converted, in vector lanes by the library's own integers
// where they give the pixel of a table of 65536 colours filled by the library's own conversion
// for every colour, else through that table (so every pixel on screen is what it would have
// shown), and sent in bands of rows through memory shared with the X server (MIT-SHM), as the
// library does, so no frame is copied through the connection; bands a few unchanged rows apart
// go as one put, which costs the server less than a put each.
// The presenter talks to the X server on an XCB connection of its own, where it asks to hear
// when the server has read a frame's pixels and the library's event pump never takes that word
// away. It waits for the word only just before it writes the pixels again, by which time it
// has long come, so presenting costs no round trip: a frame is one write, and taking in the
// word one read (Xlib reads again after every flush and every look at its queue).
// Scaled windows (SDL12COMPAT_WINDOW_SCALING from 2 to 5 with nearest pixels, the method the game
// asks for) are drawn here as the library draws them, each screen pixel a square of window
// pixels: a changed run of a row is converted once, unscaled, into a copy of the frame kept
// beside the screen, and from there made squares in vector lanes (each lane's pixels stored in
// every window row the screen row covers), or repeated across and that row copied below.
// Used only where the window is an X window of 24-bit colour (a visual of depth 24, or of 32
// with an alpha byte, which every pixel fills); anywhere else the caller presents through the
// library.
#include "app/platform.h"
#include "input/screen_rects.h"
#include "platform/sdl/platform_sdl.h"
#include "platform/x11/present_ways_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// After SDL: Xlib's macros (None, Bool, Status) would clash with names above. Xlib is here only
// for the name of the library's display.
#include <X11/Xlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

struct WindowPresenter {
    xcb_connection_t* connection; // the presenter's own
    uint8_t completionType;       // the event that says the server has read a put's pixels
    xcb_window_t window;
    xcb_gcontext_t context;
    xcb_shm_seg_t segment;
    PresentTarget target; // the shared pixels, WindowWidth * scale a row, and the frame unscaled
    uint8_t depth;        // the window's: 24, or 32 with an alpha byte
    bool reading;         // the server may still be reading the shared pixels
    bool open;
};

static WindowPresenter presenter;
static uint32_t wideColours[65536];
static uint32_t wideFrame[WindowWidth * WindowHeight]; // the frame unscaled, when scaled

// The same conversion the library makes when it presents the screen.
bool fillWideColours() {
    SDL_Surface* narrow =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xf800, 0x07e0, 0x001f, 0);
    SDL_Surface* wide =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 32, 0xff0000, 0xff00, 0xff, 0);
    bool filled = false;
    if (narrow && wide && SDL_LockSurface(narrow) == 0) {
        for (int value = 0; value < 65536; value++) {
            uint8_t* row = static_cast<uint8_t*>(narrow->pixels) + (value >> 8) * narrow->pitch;
            reinterpret_cast<uint16_t*>(row)[value & 255] = (uint16_t)value;
        }
        SDL_UnlockSurface(narrow);
        if (SDL_BlitSurface(narrow, nullptr, wide, nullptr) == 0 && SDL_LockSurface(wide) == 0) {
            for (int value = 0; value < 65536; value++) {
                const uint8_t* row =
                    static_cast<const uint8_t*>(wide->pixels) + (value >> 8) * wide->pitch;
                wideColours[value] = reinterpret_cast<const uint32_t*>(row)[value & 255] & 0xffffff;
            }
            SDL_UnlockSurface(wide);
            filled = true;
        }
    }
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(wide);
    return filled;
}

bool convertWayRuns(ConvertWay way) {
#if defined(__x86_64__)
    __builtin_cpu_init();
    return way != ConvertWay::Lanes256Convert || __builtin_cpu_supports("avx2");
#else
    return way == ConvertWay::TableConvert;
#endif
}

// Four screen pixels from x on, one for one, by the table.
static void convertFour(const uint16_t* row, int x, uint32_t* out, uint32_t alpha) {
    for (int i = x; i < x + 4; i++) {
        out[i] = wideColours[row[i]] | alpha;
    }
}

// `count` pixels (a multiple of 4) in the lanes of the way given; false for the table's way,
// which has none.
static bool convertInLanes([[maybe_unused]] const uint16_t* from, [[maybe_unused]] int count,
                           [[maybe_unused]] uint32_t* out, [[maybe_unused]] uint32_t alpha,
                           [[maybe_unused]] ConvertWay way) {
#if defined(__x86_64__)
    if (way == ConvertWay::Lanes128Convert || way == ConvertWay::Lanes256Convert) {
        (way == ConvertWay::Lanes256Convert ? convertRun256 : convertRun128)(from, count, out,
                                                                             alpha);
        return true;
    }
#endif
    return false;
}

// The changed groups of a row converted and copied in lanes, where they run; false otherwise.
static bool changedInLanes([[maybe_unused]] const uint16_t* from, [[maybe_unused]] uint16_t* old,
                           [[maybe_unused]] uint32_t* out, [[maybe_unused]] uint32_t alpha,
                           [[maybe_unused]] ConvertWay way, [[maybe_unused]] uint32_t* blocks) {
#if defined(__x86_64__)
    if (way == ConvertWay::Lanes128Convert || way == ConvertWay::Lanes256Convert) {
        (way == ConvertWay::Lanes256Convert ? convertChangedRun256 : convertChangedRun128)(
            from, old, WindowWidth, out, alpha, blocks);
        return true;
    }
#endif
    return false;
}

bool convertWayMatchesTable(ConvertWay way) {
    if (way == ConvertWay::TableConvert) {
        return true;
    }
    if (!convertWayRuns(way)) {
        return false;
    }
    uint16_t values[256];
    uint32_t converted[256];
    for (int high = 0; high < 256; high++) {
        for (int low = 0; low < 256; low++) {
            values[low] = (uint16_t)(high << 8 | low);
        }
        if (!convertInLanes(values, 256, converted, 0, way) ||
            std::memcmp(converted, wideColours + high * 256, sizeof converted) != 0) {
            return false;
        }
    }
    return true;
}

static bool screenIsPlainRgb565() {
    const SDL_Surface* screen = sdl.screen;
    return screen && screen->w == WindowWidth && screen->h == WindowHeight &&
           screen->pitch == WindowWidth * 2 && screen->format->BytesPerPixel == 2 &&
           screen->format->Rmask == 0xf800 && screen->format->Gmask == 0x07e0 &&
           screen->format->Bmask == 0x001f;
}

// Whether the server lays the window's pixels out as the conversion writes them: 32-bit words
// of 0x00rrggbb (the top byte alpha at depth 32), low byte first, rows without padding, for the
// window's visual.
static bool windowTakesWideWords(const xcb_setup_t* setup, xcb_visualid_t visual, uint8_t depth) {
    const uint32_t one = 1;
    if (*reinterpret_cast<const uint8_t*>(&one) != 1 ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32)) {
        return false;
    }
    bool wordPixels = false;
    for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem;
         xcb_format_next(&f)) {
        if (f.data->depth == depth) {
            wordPixels = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
        }
    }
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(s.data); d.rem;
             xcb_depth_next(&d)) {
            for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem;
                 xcb_visualtype_next(&v)) {
                if (v.data->visual_id == visual) {
                    return wordPixels && d.data->depth == depth && v.data->red_mask == 0xff0000 &&
                           v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
                }
            }
        }
    }
    return false;
}

// The window's pixels in a new shared segment the X server attaches; a server that cannot
// (another machine's) refuses, which is caught here rather than ending the program.
static bool attachShared(xcb_connection_t* connection, size_t size, xcb_shm_seg_t* segment,
                         uint32_t** pixels) {
    int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0) {
        return false;
    }
    void* address = shmat(id, nullptr, 0);
    shmctl(id, IPC_RMID, nullptr); // freed once both sides let go
    if (address == reinterpret_cast<void*>(-1)) {
        return false;
    }
    *segment = xcb_generate_id(connection);
    xcb_generic_error_t* refused = xcb_request_check(
        connection, xcb_shm_attach_checked(connection, *segment, (uint32_t)id, 0));
    if (refused) {
        std::free(refused);
        shmdt(address);
        return false;
    }
    *pixels = static_cast<uint32_t*>(address);
    return true;
}

// Lets go of the last window's connection and shared pixels; that window may be gone already,
// and the server's word of it is never read.
static void closeWindowPresenter() {
    if (presenter.connection) {
        if (presenter.target.pixels) {
            xcb_shm_detach(presenter.connection, presenter.segment);
            xcb_free_gc(presenter.connection, presenter.context);
            xcb_flush(presenter.connection);
        }
        xcb_disconnect(presenter.connection);
        if (presenter.target.pixels) {
            shmdt(presenter.target.pixels);
        }
    }
    presenter = {};
}

// Prepares presenting to the window on the presenter's own connection.
static bool openOnConnection(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    bool usable =
        geometry && attributes &&
        windowTakesWideWords(xcb_get_setup(connection), attributes->visual, geometry->depth);
    int width = geometry ? geometry->width : 0, height = geometry ? geometry->height : 0;
    uint8_t depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    std::free(attributes);
    // Any other scale or method is left to the library's scaler.
    int scale = width / WindowWidth;
    const char* method = std::getenv("SDL12COMPAT_SCALE_METHOD");
    bool nearest = method && std::strcmp(method, "nearest") == 0;
    if (!usable || scale < 1 || scale > LargestScale || (scale > 1 && !nearest) ||
        width != WindowWidth * scale || height != WindowHeight * scale) {
        return false;
    }
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    xcb_shm_query_version_reply_t* version =
        shm && shm->present
            ? xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr)
            : nullptr;
    std::free(version);
    if (!version || !fillWideColours()) {
        return false;
    }
    // The widest lanes that give the table's every pixel.
    ConvertWay way =
        convertWayMatchesTable(ConvertWay::Lanes256Convert)   ? ConvertWay::Lanes256Convert
        : convertWayMatchesTable(ConvertWay::Lanes128Convert) ? ConvertWay::Lanes128Convert
                                                              : ConvertWay::TableConvert;
    xcb_shm_seg_t segment;
    uint32_t* pixels;
    if (!attachShared(connection, (size_t)width * (size_t)height * 4, &segment, &pixels)) {
        return false;
    }
    xcb_gcontext_t context = xcb_generate_id(connection);
    const uint32_t noExposures = 0; // no events on this connection but the puts' word
    xcb_create_gc(connection, context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    uint8_t completionType = (uint8_t)(shm->first_event + XCB_SHM_COMPLETION);
    // At depth 32 the library's pixels are opaque.
    uint32_t alpha = depth == 32 ? 0xff000000 : 0;
    PresentTarget target = {pixels, scale == 1 ? pixels : wideFrame, scale, alpha, way};
    presenter = {connection, completionType, window, context, segment, target, depth, false, true};
    return true;
}

bool openWindowPresenter() {
    closeWindowPresenter();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!screenIsPlainRgb565() || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display) {
        return false;
    }
    presenter.connection = xcb_connect(DisplayString(info.info.x11.display), nullptr);
    if (xcb_connection_has_error(presenter.connection) ||
        !openOnConnection(presenter.connection, (xcb_window_t)info.info.x11.window)) {
        closeWindowPresenter();
        return false;
    }
    return true;
}

bool windowPresenterOpen() {
    return presenter.open;
}

// The last band asks for word when the server has read it, and so all before it. Bands go
// whole rows wide: puts of the changed columns alone (a drifting margin each side of the
// board) cost the server more than the rows whole, in more and shorter copies.
static void sendRows(int first, int end, bool last) {
    int scale = presenter.target.scale;
    xcb_shm_put_image(presenter.connection, presenter.window, presenter.context,
                      (uint16_t)(WindowWidth * scale), (uint16_t)(WindowHeight * scale), 0,
                      (uint16_t)(first * scale), (uint16_t)(WindowWidth * scale),
                      (uint16_t)((end - first) * scale), 0, (int16_t)(first * scale),
                      presenter.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, last ? 1 : 0, presenter.segment,
                      0);
}

// Takes in what came until the word: read from the connection (once, when nothing waits in
// the queue), or only what was read already.
static bool takeCompletion(bool read) {
    bool taken = false;
    while (!taken) {
        xcb_generic_event_t* event = read ? xcb_poll_for_event(presenter.connection)
                                          : xcb_poll_for_queued_event(presenter.connection);
        if (!event) {
            break;
        }
        taken = (event->response_type & 0x7f) == presenter.completionType;
        std::free(event); // else a refused put's error
    }
    return taken;
}

void finishWindowPresent() {
    if (presenter.reading) {
        // Usually the word came long ago and is read without waiting. Otherwise a round trip
        // shows the server has done with the puts (a put it refused sends no word), and takes
        // in the word if it came, so the next frame's word is not mistaken for this one's.
        if (!takeCompletion(true)) {
            std::free(xcb_get_input_focus_reply(
                presenter.connection, xcb_get_input_focus(presenter.connection), nullptr));
            takeCompletion(false);
        }
        presenter.reading = false;
    }
}

// Every column block of a row.
const uint32_t AllColumns = (1u << ColumnBlocks) - 1;

// The window's pixels from..end of a screen row repeated `Scale` times across.
template <int Scale> static void repeatAcross(const uint32_t* from, int count, uint32_t* out) {
    for (int x = 0; x < count; x++) {
        for (int i = 0; i < Scale; i++) {
            out[x * Scale + i] = from[x];
        }
    }
}

// The unscaled pixels first..end of row y into the window, as squares of `scale` pixels: in
// lanes where the way has them, else repeated across and that row copied below.
static void scaleRun(const PresentTarget& target, int y, int first, int end) {
    int scale = target.scale, width = WindowWidth * scale, count = end - first;
    const uint32_t* from = target.wide + y * WindowWidth + first;
    uint32_t* out = target.pixels + (size_t)y * (size_t)scale * (size_t)width + first * scale;
#if defined(__x86_64__)
    if (target.way == ConvertWay::Lanes256Convert) {
        repeatSquares256(from, count, out, scale);
        return;
    }
#endif
    switch (scale) {
    case 2:
        repeatAcross<2>(from, count, out);
        break;
    case 3:
        repeatAcross<3>(from, count, out);
        break;
    case 4:
        repeatAcross<4>(from, count, out);
        break;
    default:
        repeatAcross<5>(from, count, out);
        break;
    }
    for (int below = 1; below < scale; below++) {
        std::memcpy(out + below * width, out, (size_t)(count * scale) * sizeof *out);
    }
}

// The blocks' pixels of row y into the window, each run of consecutive blocks at once (a
// drifting backdrop's row is one run, found in one step).
static void scaleBlocks(const PresentTarget& target, int y, uint32_t blocks) {
    while (blocks != 0) {
        int first = __builtin_ctz(blocks);
        int end = first + __builtin_ctz(~(blocks >> first)); // the run's blocks are all set
        scaleRun(target, y, first * ColumnBlock, std::min(end * ColumnBlock, WindowWidth));
        blocks &= ~((1u << end) - 1);
    }
}

int convertChangedRows(const uint16_t* now, uint16_t* shown, bool whole,
                       const PresentTarget& target, RowBands* bands) {
    const int Step = 4; // pixels compared at once; the width is a multiple
    int changedRows = 0;
    bands->count = 0;
    for (int y = 0; y < WindowHeight; y++) {
        const uint16_t* row = now + y * WindowWidth;
        uint16_t* old = shown + y * WindowWidth;
        uint32_t* out = target.wide + y * WindowWidth;
        uint32_t blocks = AllColumns;
        bool differs;
        if (!whole && changedInLanes(row, old, out, target.alpha, target.way, &blocks)) {
            // In lanes, the groups that changed are found, converted and copied in one pass
            // over the row.
            differs = blocks != 0;
            if (!differs) {
                continue;
            }
        } else {
            differs = std::memcmp(row, old, WindowWidth * 2) != 0;
            if (!differs && !whole) {
                continue;
            }
            // A whole frame is converted whole, in lanes where they run. By the table, only the
            // 4-pixel groups that changed are converted.
            if (whole) {
                if (!convertInLanes(row, WindowWidth, out, target.alpha, target.way)) {
                    for (int x = 0; x < WindowWidth; x += Step) {
                        convertFour(row, x, out, target.alpha);
                    }
                }
            } else {
                blocks = 0;
                for (int x = 0; x < WindowWidth; x += Step) {
                    uint64_t a, b;
                    std::memcpy(&a, row + x, sizeof a);
                    std::memcpy(&b, old + x, sizeof b);
                    if (a != b) {
                        convertFour(row, x, out, target.alpha);
                        blocks |= 1u << (x / ColumnBlock);
                    }
                }
            }
            std::memcpy(old, row, WindowWidth * 2);
        }
        if (target.scale > 1) {
            scaleBlocks(target, y, blocks);
        }
        changedRows += differs;
        if (bands->count > 0 && bands->end[bands->count - 1] == y) {
            bands->end[bands->count - 1] = y + 1;
        } else {
            bands->first[bands->count] = y;
            bands->end[bands->count] = y + 1;
            bands->count++;
        }
    }
    return changedRows;
}

void joinBands(RowBands* bands, int scale) {
    int joined = 0;
    for (int band = 1; band < bands->count; band++) {
        int gap = bands->first[band] - bands->end[joined];
        if (gap * WindowWidth * scale * scale <= PutCostInPixels) {
            bands->end[joined] = bands->end[band];
        } else {
            joined++;
            bands->first[joined] = bands->first[band];
            bands->end[joined] = bands->end[band];
        }
    }
    bands->count = bands->count > 0 ? joined + 1 : 0;
}

// Converts the rows of `now` that differ from `shown` (all of them when `whole`), sends the
// bands of converted rows to the window, those with few rows between them as one (the shared
// pixels hold the whole frame shown, so the rows between are sent as they are), and copies
// them into `shown`. Returns the number of rows that differed.
int presentToWindow(const uint16_t* now, uint16_t* shown, bool whole) {
    finishWindowPresent(); // before the pixels are written again
    RowBands bands;
    int changedRows = convertChangedRows(now, shown, whole, presenter.target, &bands);
    joinBands(&bands, presenter.target.scale);
    for (int band = 0; band < bands.count; band++) {
        sendRows(bands.first[band], bands.end[band], band == bands.count - 1);
    }
    if (bands.count > 0) {
        xcb_flush(presenter.connection);
        presenter.reading = true;
    }
    return changedRows;
}
