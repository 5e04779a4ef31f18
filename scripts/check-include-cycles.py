#!/usr/bin/env python3
"""Fails when folders of src/ include each other in a circle.

Each folder (counter, counter/ui, widgets, ...) is a node; a file's
#include "a/b/c.h" is an edge from the file's folder to a/b. A circle means
two families can no longer be read, built or moved apart.
"""
import os
import re
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
edges = {}
for folder, _, files in os.walk(root):
    here = os.path.relpath(folder, root)
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                m = include.match(line)
                if not m:
                    continue
                target = os.path.dirname(m.group(1))
                if target and target != here and os.path.isdir(os.path.join(root, target)):
                    edges.setdefault(here, {}).setdefault(target, name)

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

for circle in circles:
    print("folders include each other in a circle: " + ", ".join(circle))
    for a in circle:
        for b, via in sorted(edges.get(a, {}).items()):
            if b in circle:
                print(f"  {a} -> {b} (first in {a}/{via})")
sys.exit(1 if circles else 0)
