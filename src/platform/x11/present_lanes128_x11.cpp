// The window's conversion of present_lanes_x11.h in 128-bit lanes.
#include "platform/x11/present_ways_x11.h"

#if defined(__x86_64__)
#include "platform/x11/present_lanes_x11.h"

// A count of 12 goes as one group of eight, then one of four.
void convertRun128(const uint16_t* from, int count, uint32_t* out, uint32_t alpha) {
    convertRunInLanes(from, count, out, alpha);
}

bool convertChangedRun128(const uint16_t* from, uint16_t* old, int count, uint32_t* out,
                          uint32_t alpha, uint32_t* blocks) {
    // Groups at x 16 and 24 both set bit 1; *blocks is overwritten, not added to.
    return convertChangedRunInLanes(from, old, count, out, alpha, blocks);
}
#endif
