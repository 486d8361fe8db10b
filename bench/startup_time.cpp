// Start-up time of the real game in a real X window: from exec to the window mapped, and to
// its first frame on screen (the title screen's first picture, seen by reading the window's
// pixels back). Each run starts the game afresh and ends it; the median of the runs is printed.
//
//   DISPLAY=:N velmora_startup_time [runs] game [other game ...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

static double secondsNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + now.tv_nsec / 1e9;
}

// The game's mapped top-level window, or 0.
static Window findWindow(Display* display) {
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && !found; i++) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && std::strcmp(name, "velmora") == 0 &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = children[i];
        }
        XFree(name);
    }
    XFree(children);
    return found;
}

static int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Whether the window shows a picture: the title screen is drawn over the whole window, so
// a frame has arrived once its middle row is no longer a single colour.
static bool showsAPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return false;
    }
    XImage* row = XGetImage(display, window, 0, attributes.height / 2, attributes.width, 1,
                            AllPlanes, ZPixmap);
    if (!row) {
        return false;
    }
    bool varied = false;
    unsigned long first = XGetPixel(row, 0, 0);
    for (int x = 1; x < attributes.width && !varied; x++) {
        varied = XGetPixel(row, x, 0) != first;
    }
    XDestroyImage(row);
    return varied;
}

struct Run {
    double mapped, drawn; // milliseconds after the exec
};

static bool timeOneStart(Display* display, const char* game, Run* run) {
    char directory[] = "/tmp/velmora-startup-XXXXXX";
    if (!mkdtemp(directory)) {
        return false;
    }
    double start = secondsNow();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory) == 0) {
            execl(game, game, (char*)nullptr);
        }
        _exit(127);
    }
    run->mapped = run->drawn = -1;
    while (secondsNow() - start < 30) {
        // Looked for anew each time: a window can be replaced by another while it opens.
        Window window = findWindow(display);
        if (window && run->mapped < 0) {
            run->mapped = (secondsNow() - start) * 1000;
        }
        if (window && showsAPicture(display, window)) {
            run->drawn = (secondsNow() - start) * 1000;
            break;
        }
        usleep(200);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::string config = std::string(directory) + "/velmora.cfg";
    unlink(config.c_str());
    rmdir(directory);
    return run->drawn >= 0;
}

static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int main(int argc, char** argv) {
    int first = 1;
    int runs = 10;
    if (argc > 1 && std::atoi(argv[1]) > 0) {
        runs = std::atoi(argv[1]);
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: velmora_startup_time [runs] game...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velmora_startup_time: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors); // the window may go while it is looked at
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("%-44s %14s %14s   (median of %d, ms after exec)\n", "game", "window mapped",
                "first frame", runs);
    // The games take turns, so that a slow minute of the machine falls on all of them.
    std::vector<std::vector<double>> mapped(argc), drawn(argc);
    for (int i = 0; i < runs; i++) {
        for (int g = first; g < argc; g++) {
            Run run;
            if (!timeOneStart(display, argv[g], &run)) {
                std::fprintf(stderr, "velmora_startup_time: %s showed no frame\n", argv[g]);
                return 1;
            }
            mapped[g].push_back(run.mapped);
            drawn[g].push_back(run.drawn);
        }
    }
    for (int g = first; g < argc; g++) {
        std::printf("%-44s %14.1f %14.1f\n", argv[g], median(mapped[g]), median(drawn[g]));
    }
    XCloseDisplay(display);
    return 0;
}
