#!/usr/bin/python3
"""How often a compile killed at a random moment leaves a mixed set.

    bench/kill_window.py [BUILD_DIR] [KILLS]      (defaults: build-bench, 200)

Two versions of the 1 000 000 m line of bench/long_line.h (one 10 km
shorter, so that all three compiled files differ) are compiled in turn into
one folder that holds the other version's files. Each compile is killed
with SIGKILL at a moment drawn evenly from the length of an uninterrupted
compile. Then the folder's three files are looked at: all of the old
version (killed before its renames), all of the new (killed after them),
or a mix (killed between two renames). A mixed folder is put back to the
old version's files before the next round. Prints the counts.
"""
import filecmp
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROUTE, TRAIN = "Lunga", "B1"
FILES = [f"{ROUTE}_linea.dat", f"{ROUTE}_{TRAIN}.sim", f"{ROUTE}_{TRAIN}.dat"]


def compile_command(scenc, src, out):
    return [scenc, "compile", "--route", ROUTE, "--train", TRAIN,
            "--line", os.path.join(src, f"{ROUTE}_linea.txt"),
            "--train-file", os.path.join(src, f"{ROUTE}_{TRAIN}-.txt"), "--out", out]


def version_of(folder, name, refs):
    for v, ref in refs.items():
        if filecmp.cmp(os.path.join(folder, name), os.path.join(ref, name), shallow=False):
            return v
    return "?"


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-bench")
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    scenc = os.path.join(build, "bin", "scenc")
    make_line = os.path.join(build, "bin", "scen_make_line")
    rng = random.Random(20261212)
    with tempfile.TemporaryDirectory(prefix="scenc_kill_") as tmp:
        refs = {}
        for v, length in (("A", 1000000), ("B", 990000)):
            src, ref = os.path.join(tmp, "src_" + v), os.path.join(tmp, "ref_" + v)
            os.mkdir(src)
            os.mkdir(ref)
            subprocess.run([make_line, src, str(length), ROUTE, TRAIN], check=True)
            subprocess.run(compile_command(scenc, src, ref), check=True, stdout=subprocess.DEVNULL)
            refs[v] = ref
        for name in FILES:
            if filecmp.cmp(os.path.join(refs["A"], name), os.path.join(refs["B"], name), shallow=False):
                sys.exit(f"{name} is the same in both versions: no mix could be seen")

        out = os.path.join(tmp, "out")
        os.mkdir(out)
        for name in FILES:
            shutil.copy(os.path.join(refs["A"], name), out)
        # The length of an uninterrupted compile, over the other version's
        # files: the median of five.
        times = []
        for i in range(5):
            v = "B" if i % 2 == 0 else "A"
            t = time.perf_counter()
            subprocess.run(compile_command(scenc, os.path.join(tmp, "src_" + v), out), check=True,
                           stdout=subprocess.DEVNULL)
            times.append(time.perf_counter() - t)
        span = sorted(times)[2]
        current = "B"

        counts = {"old": 0, "new": 0, "mixed": 0}
        for _ in range(kills):
            new = "A" if current == "B" else "B"
            p = subprocess.Popen(compile_command(scenc, os.path.join(tmp, "src_" + new), out),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, span))
            p.send_signal(signal.SIGKILL)
            p.wait()
            seen = {version_of(out, name, refs) for name in FILES}
            if seen == {current}:
                counts["old"] += 1
            elif seen == {new}:
                counts["new"] += 1
                current = new
            else:
                counts["mixed"] += 1
                for name in FILES:
                    shutil.copy(os.path.join(refs[current], name), out)
        print(f"{kills} kills within {span * 1000:.1f} ms of a compile: "
              f"{counts['old']} before the renames, {counts['new']} after them, {counts['mixed']} mixed sets")


if __name__ == "__main__":
    main()
