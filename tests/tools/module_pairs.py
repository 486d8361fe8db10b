#!/usr/bin/env python3
"""Fails when two modules call each other: one module's object file uses a symbol another's
defines, and the other uses one of the first's. A module is a source file, or with --folders a
folder of src/. The process-wide record `game` (app/game_state.cpp) is everyone's data, not a
call, and is left out.

    module_pairs.py [--folders] OBJECT...
"""
import collections
import re
import subprocess
import sys


def module(path, folders):
    m = re.search(r"/src/(.*)\.cpp\.o$", path)
    name = m.group(1) if m else path
    return name.split("/")[0] if folders else name


def main():
    folders = "--folders" in sys.argv[1:]
    objects = [a for a in sys.argv[1:] if a != "--folders"]
    defined, used = {}, collections.defaultdict(set)
    for path in objects:
        if path.endswith("/app/game_state.cpp.o"):
            continue
        me = module(path, folders)
        out = subprocess.run(["nm", "-C", path], capture_output=True, text=True, check=True)
        for line in out.stdout.splitlines():
            m = re.match(r"\s*[0-9a-f]*\s+([A-Za-z])\s+(.*)$", line)
            if not m:
                continue
            kind, symbol = m.groups()
            if kind == "U":
                used[me].add(symbol)
            elif kind in "TDBR":
                defined[symbol] = me
    calls = collections.defaultdict(dict)
    for me, symbols in used.items():
        for symbol in sorted(symbols):
            other = defined.get(symbol)
            if other and other != me:
                calls[me].setdefault(other, symbol)
    pairs = sorted(
        (a, b) for a in calls for b in calls[a] if a < b and a in calls.get(b, {})
    )
    for a, b in pairs:
        print(f"{a} and {b} call each other: {calls[a][b]}, {calls[b][a]}")
    print(f"{len(pairs)} pairs of {'folders' if folders else 'files'} call each other")
    return 1 if pairs else 0


if __name__ == "__main__":
    sys.exit(main())
