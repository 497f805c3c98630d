#!/usr/bin/env python3
"""Checks that every include of the project's own headers names its folder and points the allowed way.

Usage: check_layers.py TOP. Prints each wrong include as FILE:LINE: reason, and exits 1 when there is one.
The layers and what each may include; a folder's own tests and benchmarks may also see its internals
(headers under a layer's detail/ folder), which no other layer may include.
"""
import pathlib
import re
import sys

ALLOWED = {
    "engine": {"engine"},
    "epub": {"engine", "epub"},
    "builder": {"engine", "epub", "builder"},
    "project": {"engine", "builder", "epub", "project"},
    "cli": {"engine", "builder", "epub", "project", "cli"},
    "controls": {"controls"},
    "ui": {"engine", "builder", "epub", "project", "controls", "ui"},
    "app": {"engine", "builder", "epub", "project", "controls", "ui", "app"},
}
NO_QT = {"engine", "builder", "epub", "project", "cli"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def main() -> int:
    top = pathlib.Path(sys.argv[1]).resolve()
    headers = {p.relative_to(top).as_posix() for layer in ALLOWED for p in (top / layer).rglob("*.h")}
    names = {pathlib.PurePosixPath(h).name: h for h in headers}
    faults = []
    for path in sorted(top.rglob("*")):
        if path.suffix not in (".h", ".cpp") or any(
            part == "build" or part.startswith(("build-", ".git")) for part in path.relative_to(top).parts
        ):
            continue
        rel = path.relative_to(top)
        layer = rel.parts[0]
        # tests/engine/... and bench/ count as users of the layer they test
        tested = rel.parts[1] if layer == "tests" and len(rel.parts) > 2 else None
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{rel}:{number}"
            if kind == "<":
                if layer in NO_QT and re.match(r"Q[A-Za-z]*(/|$)", name):
                    faults.append(f"{where}: {layer}/ uses no Qt, but includes <{name}>")
                continue
            if "/" not in name:
                if name in names:
                    faults.append(f'{where}: write "{names[name]}", naming the folder')
                continue
            target = name.split("/")[0]
            if target not in ALLOWED:
                continue
            if layer in ALLOWED and target not in ALLOWED[layer]:
                faults.append(f"{where}: {layer}/ must not include {name} ({target}/ is not below it)")
            if "/detail/" in name and target not in (layer, tested) and layer != "bench":
                faults.append(f"{where}: {name} is internal to {target}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
