#!/usr/bin/env python3
"""Names the allocation sites that bench_run's run benchmarks write with ALLOC_SITES=<file>.

Usage (from the checkout, whose build the stacks point into):
    ALLOC_SITES=/tmp/sites build/release/bench/bench_run --benchmark_filter=BM_WholeRun
    scripts/alloc_sites.py /tmp/sites.whole [--column steady|runner|unsteady] [--frames 3] [--top 40]
        [--from REGEX]

Each line is a count and a call chain: the first frame that matches --from (default: the game's
and the runner's own code) and the --frames callers after it; stacks with no such frame are shown
from their top. The totals of the stacks that pass through Instantiate and through the physics
world come first: they are the pools' growth and the collider proxies.
"""
import argparse
import collections
import re
import subprocess


def load(path):
    sites = []
    for line in open(path):
        if line.startswith("site"):
            sites.append([list(map(int, line.split()[1:])), []])
        else:
            lib, offset = line.split()
            sites[-1][1].append((lib, offset))
    wanted = collections.defaultdict(set)
    for _, frames in sites:
        for lib, offset in frames:
            wanted[lib].add(offset)
    names = {}
    for lib, offsets in wanted.items():
        if lib == "?":
            continue
        offsets = sorted(offsets)
        out = subprocess.run(["addr2line", "-a", "-f", "-C", "-e", lib] + ["0x" + o for o in offsets],
                             capture_output=True, text=True).stdout.split("\n")
        i = 0
        while i + 1 < len(out):
            if out[i].startswith("0x"):
                names[(lib, format(int(out[i], 16), "x"))] = re.sub(r"\(.*\)( const)?( \[clone.*\])?$", "", out[i + 1])
                i += 2
            else:
                i += 1
    return [(counts, [names.get(f, "?") for f in frames]) for counts, frames in sites]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("file")
    p.add_argument("--column", default="steady", choices=["steady", "runner", "unsteady"])
    p.add_argument("--frames", type=int, default=3)
    p.add_argument("--top", type=int, default=40)
    p.add_argument("--from", dest="start", default=r"^(game::|runner::)")
    a = p.parse_args()
    column = ["steady", "runner", "unsteady"].index(a.column)
    start = re.compile(a.start)
    totals = collections.Counter()
    chains = collections.Counter()
    for counts, names in load(a.file):
        n = counts[column]
        if n == 0:
            continue
        joined = " ".join(names)
        totals["all"] += n
        if "InstantiateObject" in joined:
            totals["through Instantiate"] += n
        elif "physics_detail" in joined or " bt" in joined:
            totals["through the physics world"] += n
        at = next((i for i, name in enumerate(names) if start.search(name)), None)
        chain = names[at:at + a.frames + 1] if at is not None else names[:a.frames + 1]
        chains[" < ".join(chain)] += n
    for key in ("all", "through Instantiate", "through the physics world"):
        print(f"{totals[key]:8d} {key}")
    for chain, n in chains.most_common(a.top):
        print(f"{n:8d} {chain}")


if __name__ == "__main__":
    main()
