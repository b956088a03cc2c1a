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
    print("  %-48s %12s %12s %8.2f   %-18s %s" % (figure, ours, theirs, ratio, target, "met" if met else "MISSED"))


def main():
    benchbin, data, peer = sys.argv[1:4]
    prog = lambda name: os.path.join(benchbin, name)
    apks = os.path.join(data, "apks.tsv")
    count = sum(1 for row in open(apks) if row.strip())
    small = os.path.join(data, "small.tsv")
    large = os.path.join(data, "large.tsv")
    digest_file = os.path.join(data, "digest.bin")
    large_apk = open(large).read().split("\t")[0]
    large_size = os.path.getsize(large_apk)
    small_apk = open(small).read().split("\t")[0]

    print("bench: %d cores (nproc), %d rounds after one warm-up round, medians" % (os.cpu_count(), ROUNDS))
    print("  %-48s %12s %12s %8s   %-18s" % ("figure", "ours", "peer", "ratio", "target"))

    # 1. The checker per package.
    t = rounds({
        "ours": lambda: run_bench(prog("bench_checker"), "--warmup", "0", "--runs", "1", apks)["median_s_per_apk"],
        "bare": lambda: hyperfine_seconds("bash %s bare %s" % (peer, apks)) / count,
        "apksigner": lambda: hyperfine_seconds("bash %s apksigner %s" % (peer, apks)) / count,
    })
    r = t["ours"] / t["bare"]
    line("checker per APK / bare route", ms(t["ours"]), ms(t["bare"]), r, "<= 1.15", r <= 1.15)
    r = t["apksigner"] / t["ours"]
    line("apksigner loop / checker per APK", ms(t["ours"]), ms(t["apksigner"]), r, ">= 6 (faster)", r >= 6)

    # 2. The inspector per package, small and large; several inspections per round.
    for name, tsv, times in (("small", small, 10), ("large", large, 5)):
        apk = open(tsv).read().split("\t")[0]
        t = rounds({
            "ours": lambda: run_bench(prog("bench_inspector"), "--warmup", "1", "--runs", str(times), apk)["median_s"],
            "peer": lambda: hyperfine_seconds("bash %s inspect %s %d" % (peer, tsv, times)) / times,
        })
        r = t["ours"] / t["peer"]
        size = "%.1f MiB" % (os.path.getsize(apk) / 2**20) if name == "large" else "%d B" % os.path.getsize(apk)
        line("inspector per APK (%s, %s) / aapt+bare" % (name, size), ms(t["ours"]), ms(t["peer"]), r, "<= 1.2", r <= 1.2)

    # 3. The file digest.
    size = os.path.getsize(digest_file)
    t = rounds({
        "ours": lambda: run_bench(prog("bench_digest"), "--warmup", "0", "--runs", "1", digest_file)["median_s"],
        "md5sum": lambda: hyperfine_seconds("md5sum %s" % digest_file),
    })
    r = t["md5sum"] / t["ours"]
    line("file digest (%d MiB) throughput / md5sum" % (size >> 20), "%.0f MiB/s" % (size / 2**20 / t["ours"]),
         "%.0f MiB/s" % (size / 2**20 / t["md5sum"]), r, ">= 0.9", r >= 0.9)

    # 4. Peak memory of the in-process runs: the growth of the resident set during one run in a
    # fresh process, over what it held just before (the program's own start-up excluded). The
    # growth holds the libraries the run loads (7z.dll, Qt's image reader) whatever the package;
    # the large inspection's growth beyond the small one's is what depends on the package's size.
    print("  peak memory of one in-process run (growth over the resident set before it; peak in all):")
    growth = {}
    for key, label, program, arg in (
            ("checker", "checker, %d APKs" % count, "bench_checker", apks),
            ("small", "inspector, small APK", "bench_inspector", small_apk),
            ("large", "inspector, large APK (%.1f MiB)" % (large_size / 2**20), "bench_inspector", large_apk),
            ("digest", "file digest, %d MiB" % (size >> 20), "bench_digest", digest_file)):
        m = run_bench(prog(program), "--memory", arg)
        growth[key] = m["peak_growth_kib"] * 1024
        text = "    %-42s %8.1f MiB (peak %.1f MiB)" % (label, growth[key] / 2**20, m["peak_kib"] / 1024)
        if key == "large":
            share = growth[key] / large_size
            text += "   %4.1f%% of the APK, target < 10%%: %s" % (100 * share, "met" if share < 0.1 else "MISSED")
        print(text)
    extra = growth["large"] - growth["small"]
    print("    %-42s %8.1f MiB   %4.1f%% of the APK" % ("large inspection beyond the small one", extra / 2**20,
                                                       100.0 * extra / large_size))

if __name__ == "__main__":
    main()
