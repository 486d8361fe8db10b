#!/bin/sh
# The committed level catalogue is what `velmora-levels list` gives for the built-in list, so
# that a change to a level, the solver or the rating shows as a difference in review.
set -u
tool="$1"
catalogue="$2"
if ! "$tool" list | diff -u "$catalogue" -; then
    echo "FAIL the level catalogue differs from velmora-levels list (- committed, + now);"
    echo "after an intended change run scripts/levels-catalogue and commit the result"
    exit 1
fi
echo "level catalogue: matches velmora-levels list"
