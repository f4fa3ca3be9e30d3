#!/usr/bin/env python3
"""Finds include circles among the units of a source folder.

A unit is a header and its source counted as one (game/pick/StagePanel.h and .cpp). Every
#include "<folder>/..." line is an edge from the including unit to the included one. Prints each
strongly connected component of more than one unit, with one circle through it, and exits 1 if
there is any.

    tools/include_cycles.py [--root DIR] [folder ...]
        folders relative to DIR (default: the repository root); default folder: game
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")


def unit_of(path):
    return os.path.splitext(path)[0]


def read_graph(root, folders):
    graph = {}
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith(EXTENSIONS):
                    continue
                path = os.path.join(dirpath, name)
                unit = unit_of(os.path.relpath(path, root))
                edges = graph.setdefault(unit, set())
                with open(path, encoding="utf-8") as f:
                    for included in INCLUDE.findall(f.read()):
                        if any(included.startswith(d + "/") for d in folders):
                            target = unit_of(included)
                            if target != unit:
                                edges.add(target)
    for edges in list(graph.values()):
        for target in edges:
            graph.setdefault(target, set())
    return graph


def components(graph):
    """Tarjan's algorithm, iterative so a deep graph does not hit the recursion limit."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                found.append(sorted(members))
    return found


def one_circle(graph, members):
    """A shortest path from the first member back to itself, inside the component."""
    inside = set(members)
    start = members[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for child in sorted(graph[node]):
            if child not in inside:
                continue
            if child == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if child not in previous:
                previous[child] = node
                queue.append(child)
    return [start]


def main():
    args = sys.argv[1:]
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if args[:1] == ["--root"] and len(args) > 1:
        root = os.path.abspath(args[1])
        args = args[2:]
    folders = [f.rstrip("/") for f in args] or ["game"]
    missing = [f for f in folders if not os.path.isdir(os.path.join(root, f))]
    if missing:
        print(f"no such folder under {root}: {', '.join(missing)}")
        return 2
    graph = read_graph(root, folders)
    circles = [c for c in components(graph) if len(c) > 1]
    for members in sorted(circles, key=lambda c: (-len(c), c)):
        print(f"circle of {len(members)} units:")
        for member in members:
            inner = sorted(e for e in graph[member] if e in members)
            print(f"  {member} -> {', '.join(inner)}")
        print("  e.g. " + " -> ".join(one_circle(graph, members)))
    if circles:
        return 1
    print(f"no include circle among {len(graph)} units of {', '.join(folders)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
