#!/usr/bin/env python3
"""Measures the routines against their peers side by side and prints the figures with their
ratios and targets. Run by bench/run, which builds the programs and makes the data first.

The two sides of a figure take turns, round after round (after one warm-up round that is not
counted), so that what else this machine is doing weighs on both alike; each side's figure is
the median of its rounds. In-process figures come from the bench programs' own clocks; the
peers' command lines are timed by hyperfine.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROUNDS = 5


def run_bench(program, *args):
    """Runs a bench program; returns its "key value" lines as a dict of floats."""
    out = subprocess.run([program, *args], check=True, stdout=subprocess.PIPE, text=True).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines())}


def hyperfine_seconds(command):
    """One timed run of a command line (no shell between hyperfine and it)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run(["hyperfine", "--style", "none", "-N", "--warmup", "0", "--runs", "1",
                        "--export-json", report.name, command],
                       check=True, stdout=subprocess.DEVNULL)
        return json.load(open(report.name))["results"][0]["median"]


def rounds(sides):
    """`sides` maps a name to a function giving one round's seconds. Returns each side's median."""
    for measure in sides.values():
        measure()  # the warm-up round
    times = {name: [] for name in sides}
    for _ in range(ROUNDS):
        for name, measure in sides.items():
            times[name].append(measure())
    return {name: statistics.median(values) for name, values in times.items()}


def ms(seconds):
    return "%.1f ms" % (seconds * 1000)


def line(figure, ours, theirs, ratio, target, met):
    verdict = "" if met is None else "met" if met else "MISSED"
    print("  %-52s %12s %12s %8.2f   %-16s %s" % (figure, ours, theirs, ratio, target, verdict))


def checker_figures(prog, peer, listing, label, targets):
    """The checker on one set of packages against the bare route and apksigner, per package."""
    rows = [row.rstrip("\n").split("\t") for row in open(listing) if row.strip()]
    count = len(rows)
    entries = sum(len(row) - 1 for row in rows) / count
    t = rounds({
        "ours": lambda: run_bench(prog("bench_checker"), "--warmup", "0", "--runs", "1", listing)["median_s_per_apk"],
        "bare": lambda: hyperfine_seconds("bash %s bare %s" % (peer, listing)) / count,
        "apksigner": lambda: hyperfine_seconds("bash %s apksigner %s" % (peer, listing)) / count,
    })
    name = "checker, %s (%.1f entries)" % (label, entries)
    r = t["ours"] / t["bare"]
    line(name + " / bare", ms(t["ours"]), ms(t["bare"]), r, *targets(r, "bare"))
    r = t["apksigner"] / t["ours"]
    line(name + ": apksigner /", ms(t["ours"]), ms(t["apksigner"]), r, *targets(r, "apksigner"))


def main():
    benchbin, data, peer = sys.argv[1:4]
    prog = lambda name: os.path.join(benchbin, name)
    small = os.path.join(data, "small.tsv")
    large = os.path.join(data, "large.tsv")
    digest_file = os.path.join(data, "digest.bin")
    large_apk = open(large).read().split("\t")[0]
    large_size = os.path.getsize(large_apk)
    small_apk = open(small).read().split("\t")[0]

    print("bench: %d cores (nproc), load average %.1f at the start, %d rounds after one warm-up round, medians"
          % (os.cpu_count(), os.getloadavg()[0], ROUNDS))
    print("  %-52s %12s %12s %8s   %-16s" % ("figure (per APK; entries: signature entries per APK)", "ours", "peer",
                                             "ratio", "target"))

    # 1. The checker per package: the one-entry set against the targets, the mixed set as it is.
    checker_figures(prog, peer, os.path.join(data, "one.tsv"), "one-entry set",
                    lambda r, peer: ("<= 0.35", r <= 0.35) if peer == "bare" else (">= 15 (faster)", r >= 15))
    checker_figures(prog, peer, os.path.join(data, "apks.tsv"), "mixed set", lambda r, peer: ("(reported)", None))

    # 2. The inspector per package, small and large; several inspections per round.
    for name, tsv, times, target in (("small", small, 10, 0.6), ("large", large, 5, 1.2)):
        apk = open(tsv).read().split("\t")[0]
        t = rounds({
            "ours": lambda: run_bench(prog("bench_inspector"), "--warmup", "1", "--runs", str(times), apk)["median_s"],
            "peer": lambda: hyperfine_seconds("bash %s inspect %s %d" % (peer, tsv, times)) / times,
        })
        r = t["ours"] / t["peer"]
        size = "%.1f MiB" % (os.path.getsize(apk) / 2**20) if name == "large" else "%d B" % os.path.getsize(apk)
        line("inspector (%s, %s) / aapt+bare" % (name, size), ms(t["ours"]), ms(t["peer"]), r, "<= %g" % target,
             r <= target)

    # 3. The file digest.
    size = os.path.getsize(digest_file)
    t = rounds({
        "ours": lambda: run_bench(prog("bench_digest"), "--warmup", "0", "--runs", "1", digest_file)["median_s"],
        "md5sum": lambda: hyperfine_seconds("md5sum %s" % digest_file),
    })
    r = t["md5sum"] / t["ours"]
    line("file digest (%d MiB) throughput / md5sum" % (size >> 20), "%.0f MiB/s" % (size / 2**20 / t["ours"]),
         "%.0f MiB/s" % (size / 2**20 / t["md5sum"]), r, ">= 0.95", r >= 0.95)

    # 4. Memory of the in-process runs: the growth of the resident set during one run in a fresh
    # process, over what it held just before (the program's own start-up excluded). An inspection
    # grows by a fixed share whatever the package: the libraries it loads (7z.dll, Qt's image
    # reader). What grows with the package is the large inspection's growth beyond the small
    # one's.
    print("  memory of one in-process run (growth of the resident set over the one before it; peak in all):")
    growth = {}
    for key, label, program, arg in (
            ("checker", "checker, mixed set", "bench_checker", os.path.join(data, "apks.tsv")),
            ("small", "inspector, small APK", "bench_inspector", small_apk),
            ("large", "inspector, large APK (%.1f MiB)" % (large_size / 2**20), "bench_inspector", large_apk),
            ("digest", "file digest, %d MiB" % (size >> 20), "bench_digest", digest_file)):
        m = run_bench(prog(program), "--memory", arg)
        growth[key] = m["peak_growth_kib"] * 1024
        print("    %-42s %8.2f MiB (peak %.1f MiB)" % (label, growth[key] / 2**20, m["peak_kib"] / 1024))
    print("    %-42s %8.2f MiB" % ("fixed share (the small inspection's growth)", growth["small"] / 2**20))
    extra = growth["large"] - growth["small"]
    share = extra / large_size
    print("    %-42s %8.2f MiB   %.2f%% of the APK, target <= 1%%: %s"
          % ("share that grows with the package", extra / 2**20, 100 * share, "met" if share <= 0.01 else "MISSED"))


if __name__ == "__main__":
    main()
