// The floor the window benchmark holds the game to: a program that does no more than a window
// showing 31 pictures a second has to. It opens a window of the game's size at the given scale
// (300 x 315 window pixels a scale), wakes every 16 ms on the monotonic clock and, every second
// wake, puts a whole image of the window's size from memory shared with the X server, waiting
// for the server's word that it has read one before putting the next.
//   window_floor SCALE
// Runs until killed. Built by bench/window_cpu.sh: c++ -O2 window_floor.cpp -lxcb -lxcb-shm
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    int scale = argc > 1 ? atoi(argv[1]) : 1;
    if (scale < 1 || scale > 8) {
        fprintf(stderr, "usage: window_floor SCALE (1 to 8)\n");
        return 2;
    }
    uint16_t width = (uint16_t)(300 * scale), height = (uint16_t)(315 * scale);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t window = xcb_generate_id(c);
    uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    xcb_map_window(c, window);
    xcb_gcontext_t gc = xcb_generate_id(c);
    uint32_t noExposures = 0;
    xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

    size_t size = (size_t)width * height * 4;
    int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    void* pixels = id < 0 ? (void*)-1 : shmat(id, NULL, 0);
    if (pixels == (void*)-1) {
        fprintf(stderr, "no shared memory\n");
        return 1;
    }
    shmctl(id, IPC_RMID, NULL);
    memset(pixels, 0x40, size);
    xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* refused =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, (uint32_t)id, 0));
    if (refused) {
        fprintf(stderr, "the X server did not attach the shared memory\n");
        return 1;
    }
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    uint8_t completion = (uint8_t)(shm->first_event + XCB_SHM_COMPLETION);

    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    int reading = 0;
    for (unsigned long wake = 0;; wake++) {
        next.tv_nsec += 16000000;
        if (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            next.tv_sec++;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL) != 0) {
        }
        if (wake % 2 != 0) {
            continue;
        }
        while (reading) {
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                if (xcb_connection_has_error(c)) {
                    return 1;
                }
                event = xcb_wait_for_event(c);
                if (!event) {
                    return 1;
                }
            }
            reading = (event->response_type & 0x7f) != completion;
            free(event);
        }
        xcb_shm_put_image(c, window, gc, width, height, 0, 0, width, height, 0, 0,
                          screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, segment, 0);
        xcb_flush(c);
        reading = 1;
    }
}
