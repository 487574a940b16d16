#!/usr/bin/env python3
"""The layer check, run on small trees with one planted include each, against the real table:
includes up and sideways fail naming the file and line, allowed ones pass."""

import argparse
import os
import subprocess
import sys
import tempfile

# (file planted, the include on its line 2, what the check must say; None: it passes)
CASES = [
    ("engine/foundation/planted.h", "engine/templates/mm_queue.h", "engine/templates is above engine/foundation"),
    ("engine/templates/planted.cpp", "game/data/any.h", "game/data is above engine/templates"),
    ("engine/physics/planted.h", "engine/render/any.h", "engine/render is beside engine/physics"),
    ("engine/render/planted.h", "engine/physics/any.h", "engine/physics is beside engine/render"),
    ("engine/ui/planted.h", "engine/physics/debug/any.h", "engine/physics/debug is beside engine/ui"),
    ("engine/physics/planted.h", "engine/physics/debug/any.h", "engine/physics/debug is above engine/physics"),
    ("game/world/planted.h", "game/script/any.h", "game/script is above game/world"),
    ("game/vehicle/definitions/planted.h", "game/world/any.h", "game/world is above game/vehicle/definitions"),
    ("game/world/characters/planted.h", "game/render/any.h", "game/render is above game/world/characters"),
    ("game/session/host/planted.h", "game/render/frame/any.h", "game/render/frame is above game/session/host"),
    ("game/session/host/planted.h", "game/session/events/any.h", None),
    ("game/render/materials/planted.h", "game/services/any.h", None),
    ("engine/unlisted/planted.h", "engine/foundation/any.h", "engine/unlisted is not in the layer table"),
    ("engine/ui/planted.h", "engine/platform/any.h", None),
    ("game/logic/planted.h", "game/vehicle/any.h", None),
    ("game/vehicle/body/planted.h", "game/vehicle/components/seat/any.h", None),
    ("game/logic/lua/planted.h", "game/vehicle/framework/any.h", None),
    ("game/app/planted.cpp", "engine/foundation/any.h", None),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--layers", required=True)
    arguments = parser.parse_args()
    checker = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")
    failures = 0
    for planted, include, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, planted)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write(f'#pragma once\n#include "{include}"\n')
            run = subprocess.run([sys.executable, checker, "--layers", arguments.layers, "--root", root],
                                 capture_output=True, text=True, timeout=60)
            said = run.stdout + run.stderr
            if expected is None:
                ok = run.returncode == 0
            elif "not in the layer table" in expected:
                ok = run.returncode == 1 and f"{planted}:1: its folder {expected}" in said
            else:
                ok = run.returncode == 1 and f"{planted}:2: includes {include}: {expected}" in said
            if not ok:
                failures += 1
                print(f"{planted} including {include}: expected {expected or 'a pass'}, "
                      f"got exit {run.returncode}:\n{said}")
    print(f"{len(CASES) - failures} of {len(CASES)} planted cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
