#!/usr/bin/env python3
"""Makes the benchmark's input files in one folder (kept between runs; remade when missing):

- apks/NNN_<fixture>.apk: 100 copies of the signed fixtures, cycling through their signature
  layouts (one .RSA, one .DSA, .RSA and .DSA in both orders, two .RSA, three files, the sample):
  the mixed set, 1.7 signature entries per package;
- apks/one_NNN_<fixture>.apk: 100 copies of the fixtures with one signature entry (one .RSA,
  one .DSA, the sample), as most packages are signed: the one-entry set;
- apks.tsv and one.tsv: per package of each set its path and, tab-separated, the signature
  entries directly in META-INF that the checker fingerprints (what the bare route runs on);
- large.apk: the sample fixture with stored (uncompressed) incompressible assets added,
  re-signed with jarsigner, at least 50 MiB; large.tsv as above for it, and small.tsv for the
  sample fixture itself;
- digest.bin: 512 MiB of pseudo-random bytes for the file digest.
"""
import json
import os
import random
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "fixtures")
KEYS = os.path.join(FIXTURES, "keys")
STOREPASS = "fixtures"  # the test-only keystores' password
SIGNED = ["rsa", "dsa", "rsa_then_dsa", "dsa_then_rsa", "two_rsa", "three_sigs", "sample"]
ONE_ENTRY = ["rsa", "dsa", "sample"]
SET_SIZE = 100
LARGE_ASSETS = 7          # stored assets of 8 MiB each: 56 MiB in all
ASSET_BYTES = 8 << 20
DIGEST_BYTES = 512 << 20


def checker_entries(names):
    """The entries directly in META-INF with a .rsa or .dsa extension, .rsa first."""
    def kind(name, ext):
        folder, _, file = name.rpartition("/")
        return folder.upper() == "META-INF" and file.lower().endswith(ext)
    return [n for n in names if kind(n, ".rsa")] + [n for n in names if kind(n, ".dsa")]


def write_if_changed(path, text):
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as out:
            out.write(text)


def make_set(out, facts, layouts, prefix, listing):
    folder = os.path.join(out, "apks")
    os.makedirs(folder, exist_ok=True)
    rows = []
    for i in range(SET_SIZE):
        name = layouts[i % len(layouts)]
        path = os.path.join(folder, "%s%03d_%s.apk" % (prefix, i, name))
        source = os.path.join(FIXTURES, name + ".apk")
        data = open(source, "rb").read()
        if not os.path.exists(path) or open(path, "rb").read() != data:
            with open(path, "wb") as copy:
                copy.write(data)
        entries = checker_entries([e["path"] for e in facts[name]["signature_entries"]])
        rows.append("\t".join([path] + entries))
    write_if_changed(os.path.join(out, listing), "\n".join(rows) + "\n")


def make_sets(out):
    facts = {f["name"]: f for f in json.load(open(os.path.join(FIXTURES, "fixtures.json")))["fixtures"]}
    make_set(out, facts, SIGNED, "", "apks.tsv")
    make_set(out, facts, ONE_ENTRY, "one_", "one.tsv")
    sample = os.path.abspath(os.path.join(FIXTURES, "sample.apk"))
    entries = checker_entries([e["path"] for e in facts["sample"]["signature_entries"]])
    write_if_changed(os.path.join(out, "small.tsv"), "\t".join([sample] + entries) + "\n")


def make_large(out):
    path = os.path.join(out, "large.apk")
    if not os.path.exists(path):
        unsigned = path + ".unsigned"
        rng = random.Random(20240901)
        with zipfile.ZipFile(os.path.join(FIXTURES, "sample.apk")) as zin, \
                zipfile.ZipFile(unsigned, "w") as zout:
            for info in zin.infolist():
                if not info.filename.upper().startswith("META-INF/"):
                    zout.writestr(info, zin.read(info))
            for n in range(LARGE_ASSETS):
                asset = zipfile.ZipInfo("assets/bench/blob%02d.bin" % n, (1980, 1, 1, 0, 0, 0))
                asset.compress_type = zipfile.ZIP_STORED
                zout.writestr(asset, rng.randbytes(ASSET_BYTES))
        subprocess.run(["jarsigner", "-keystore", os.path.join(KEYS, "rsa1.p12"), "-storepass", STOREPASS,
                        "-sigfile", "CERT", "-digestalg", "SHA-256", "-sigalg", "SHA256withRSA",
                        unsigned, "rsa1"], check=True, stdout=subprocess.DEVNULL)
        os.replace(unsigned, path)
    with zipfile.ZipFile(path) as z:
        entries = checker_entries(z.namelist())
    write_if_changed(os.path.join(out, "large.tsv"), "\t".join([path] + entries) + "\n")


def make_digest_file(out):
    path = os.path.join(out, "digest.bin")
    if os.path.exists(path) and os.path.getsize(path) == DIGEST_BYTES:
        return
    rng = random.Random(512)
    with open(path + ".part", "wb") as f:
        for _ in range(DIGEST_BYTES // (16 << 20)):
            f.write(rng.randbytes(16 << 20))
    os.replace(path + ".part", path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_data.py <folder>")
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)
    make_sets(out)
    make_large(out)
    make_digest_file(out)


if __name__ == "__main__":
    main()
