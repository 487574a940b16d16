#!/usr/bin/env python3
"""Checks that every include in engine/ and game/ points down the layer table.

The description file (written by CMake from the layer table and the library list) has
lines "layer <folder> <folder> ..." from the bottom up and "library <name> <folder> : <deps>".
A folder may include its own headers and those of lower layers. Folders on one layer may
include each other only when they are one library or the includer's library links the
other's through its DEPS. Any other include, or a source folder missing from the table, is
reported as "<file>:<line>: ..." and the check exits with 1.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SCANNED = ("engine", "game")


def read_description(path):
    layers = {}  # folder -> layer number, from 0 at the bottom
    libraries = {}  # folder -> library name
    deps = {}  # library name -> names it links
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words:
                continue
            if words[0] == "layer":
                level = len(set(layers.values()))
                for folder in words[1:]:
                    if folder in layers:
                        sys.exit(f"{path}:{number}: {folder} is in the layer table twice")
                    layers[folder] = level
            elif words[0] == "library" and len(words) >= 4 and words[3] == ":":
                name, folder = words[1], words[2]
                libraries[folder] = name
                deps.setdefault(name, set()).update(words[4:])
            else:
                sys.exit(f"{path}:{number}: unreadable line")
    return layers, libraries, deps


def linked(deps, library):
    """Every library that `library` links, directly or through others."""
    seen = set()
    stack = [library]
    while stack:
        for dep in deps.get(stack.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                stack.append(dep)
    return seen


def library_of(libraries, folder):
    # A folder without a library of its own builds into its nearest parent's.
    probe = folder
    while probe:
        if probe in libraries:
            return libraries[probe]
        probe = os.path.dirname(probe)
    return folder


def target_folder(root, folder, kind, name):
    """The repository folder an include names, or None for a header outside engine/ and game/."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.normpath(os.path.join(folder, name)))
    candidates.append(os.path.normpath(name))
    for path in candidates:
        if path.split(os.sep)[0] in SCANNED and os.path.isfile(os.path.join(root, path)):
            return os.path.dirname(path)
    # A repository header that does not exist still names its folder.
    path = os.path.normpath(name)
    if path.split(os.sep)[0] in SCANNED:
        return os.path.dirname(path)
    return None


def check(root, layers, libraries, deps):
    problems = []
    includes = 0
    for top in SCANNED:
        for directory, subdirectories, files in os.walk(os.path.join(root, top)):
            subdirectories.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, file_name)
                relative = os.path.relpath(path, root)
                folder = os.path.dirname(relative)
                if folder not in layers:
                    problems.append(f"{relative}:1: its folder {folder} is not in the layer table")
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        other = target_folder(root, folder, match.group(1), match.group(2))
                        if other is None or other == folder:
                            continue
                        includes += 1
                        where = f"{relative}:{number}: includes {match.group(2)}"
                        if other not in layers:
                            problems.append(f"{where}: {other} is not in the layer table")
                        elif layers[other] > layers[folder]:
                            problems.append(f"{where}: {other} is above {folder}")
                        elif layers[other] == layers[folder]:
                            own, theirs = library_of(libraries, folder), library_of(libraries, other)
                            if own != theirs and theirs not in linked(deps, own):
                                problems.append(
                                    f"{where}: {other} is beside {folder} on one layer and {own} does not link {theirs}")
    return problems, includes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layers", required=True, help="the description file CMake writes")
    parser.add_argument("--root", required=True, help="the repository root")
    arguments = parser.parse_args()
    layers, libraries, deps = read_description(arguments.layers)
    problems, includes = check(arguments.root, layers, libraries, deps)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layer table")
        return 1
    print(f"{includes} includes between folders point down the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
