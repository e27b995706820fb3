#!/usr/bin/env python3
"""The includes of the tree by folder, as a Graphviz graph: each folder of src/ and of
tools/lanwev-data/ a box, an arrow for each folder whose files include another's, ranked from
the layers below (text) to the programs above. `tools/include_graph.py | dot -Tpng -o
doc/layers.png` draws the picture the README shows; it also says, on standard error, of any
include that points from a folder to one that includes it back (a circle), and exits 1."""
import collections
import pathlib
import re
import sys

top = pathlib.Path(__file__).resolve().parent.parent
roots = {"src": top / "src", "lanwev-data": top / "tools" / "lanwev-data"}
edges = collections.defaultdict(set)
for name, root in roots.items():
    for path in root.rglob("*"):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).parts
        here = (name, rel[0] if len(rel) > 1 else ".")
        for target in re.findall(r'#include "([^"/]+)/', path.read_text()):
            there = ("src", target) if (top / "src" / target).is_dir() else (name, target)
            if there != here:
                edges[here].add(there)


def label(node):
    return node[1] if node[0] == "src" else "lanwev-data/" + node[1]


circles = [(a, b) for a in edges for b in edges[a] if a in edges.get(b, ())]
for a, b in circles:
    print(f"{label(a)} and {label(b)} include each other", file=sys.stderr)
print("digraph layers {\n  rankdir=TB; node [shape=box, fontname=Helvetica];")
for group, colour in (("src", "lightblue"), ("lanwev-data", "lightyellow")):
    nodes = sorted({n for n in edges} | {m for s in edges.values() for m in s})
    for n in nodes:
        if n[0] == group:
            print(f'  "{label(n)}" [style=filled, fillcolor={colour}];')
for a in sorted(edges):
    # Only the edges that a longer path does not already imply, so the picture shows layers.
    for b in sorted(edges[a]):
        implied = any(b in reach for c in edges[a] if c != b
                      for reach in [set().union(*[{c}] + [edges.get(c, set())])])
        if not implied:
            print(f'  "{label(a)}" -> "{label(b)}";')
print("}")
sys.exit(1 if circles else 0)
