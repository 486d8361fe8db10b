// Links every object of the core library, and no platform library: a core routine that calls
// into the platform edge (a POSIX file routine, the SDL edge) fails this program's link.
int main() {
    return 0;
}
