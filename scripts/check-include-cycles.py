#!/usr/bin/env python3
"""Fails when the top folders of src/ include each other against the layers.

Each top folder (counter, widgets, ...) is a node and its ui/ folder belongs
to it; a file's #include "a/b/c.h" is an edge from the file's top folder to
a. The floors run one way: a folder includes folders on its own floor or
below, never above, and the folders of one floor never in a circle. Files
directly in src/ (main.cpp) belong to the program, the top floor.
"""
import os
import re
import sys

# Lowest first.
FLOORS = [
    ["store"],
    ["session"],
    ["catalogue", "devices", "print"],
    ["widgets"],
    ["documents"],
    ["counter", "stock", "records", "reports", "masterdata", "admin"],
    ["app"],
]
floor_of = {folder: n for n, floor in enumerate(FLOORS) for folder in floor}

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
edges = {}
problems = []
for folder, _, files in os.walk(root):
    here = os.path.relpath(folder, root).split(os.sep)[0]
    if here == ".":
        here = "app"
    if here not in floor_of:
        problems.append(f"src/{here} is on no floor: add it to FLOORS in {os.path.basename(__file__)}")
        continue
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                m = include.match(line)
                if not m or "/" not in m.group(1):
                    continue
                target = m.group(1).split("/")[0]
                if target != here and os.path.isdir(os.path.join(root, target)):
                    edges.setdefault(here, {}).setdefault(target, os.path.relpath(os.path.join(folder, name), root))

for a in sorted(edges):
    for b, via in sorted(edges[a].items()):
        if b in floor_of and floor_of[b] > floor_of[a]:
            problems.append(f"{a} includes {b}, a folder above it (first in src/{via})")

# Tarjan's strongly connected components.
index, low, stack, on_stack, circles = {}, {}, [], set(), []
counter = [0]


def visit(v):
    index[v] = low[v] = counter[0]
    counter[0] += 1
    stack.append(v)
    on_stack.add(v)
    for w in edges.get(v, {}):
        if w not in index:
            visit(w)
            low[v] = min(low[v], low[w])
        elif w in on_stack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        component = []
        while True:
            w = stack.pop()
            on_stack.discard(w)
            component.append(w)
            if w == v:
                break
        if len(component) > 1:
            circles.append(sorted(component))


sys.setrecursionlimit(10000)
for v in sorted(edges):
    if v not in index:
        visit(v)

for problem in problems:
    print(problem)
for circle in circles:
    print("folders include each other in a circle: " + ", ".join(circle))
    for a in circle:
        for b, via in sorted(edges.get(a, {}).items()):
            if b in circle:
                print(f"  {a} -> {b} (first in src/{via})")
sys.exit(1 if problems or circles else 0)
