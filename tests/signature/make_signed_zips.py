#!/usr/bin/env python3
"""Writes the packages that the signature tests fingerprint, into the folder given as the first
argument, using the openssl program given as the second to make two self-signed certificates.

certs.txt   one line per certificate: its letter and the MD5 of its DER bytes, upper case
            (computed here with hashlib, apart from openssl's fingerprint printing)
<name>.apk  the packages of PACKAGES, entries in the order listed
not-a-zip.apk  plain text with an .apk name
<name>.apk  the packages of BOMBS: a few MB that inflate to GBs (see zip_bombs.py)

Signature entry contents: "A" and "B" are PKCS#7 blocks (DER) carrying certificate A or B;
"empty" has no bytes; "garbage" is no PKCS#7 block, so the conversion writes no certificate
file; "nocert" is a PKCS#7 block without certificates, so the conversion writes an empty
certificate file and the fingerprint run prints an error.
"""
import hashlib
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import zip_bombs  # noqa: E402

MANIFEST = ("AndroidManifest.xml", b"<manifest/>")

PACKAGES = {
    "one_rsa": [("META-INF/MANIFEST.MF", b"Manifest-Version: 1.0\n"), ("META-INF/CERT.RSA", "A")],
    "one_rsa_b": [("META-INF/MANIFEST.MF", b"Manifest-Version: 1.0\n"), ("META-INF/CERT.RSA", "B")],
    "one_dsa": [("META-INF/CERT.DSA", "B")],
    "unsigned": [],
    "elsewhere_only": [("META-INF/sub/X.RSA", "A"), ("CERT.RSA", "A"), ("other/Y.DSA", "B")],
    "lower_case": [("meta-inf/cert.rsa", "B")],
    "rsa_and_sub": [("META-INF/sub/X.RSA", "B"), ("META-INF/CERT.RSA", "A")],
    "two_rsa": [("META-INF/A.RSA", "A"), ("META-INF/B.RSA", "B")],
    "three_rsa": [("META-INF/ONE.RSA", "B"), ("META-INF/TWO.RSA", "A"), ("META-INF/THREE.RSA", "B")],
    "two_rsa_sub_root": [("META-INF/A.RSA", "B"), ("META-INF/sub/C.RSA", "A"), ("D.RSA", "A"),
                         ("META-INF/B.RSA", "A")],
    "dsa_then_rsa": [("META-INF/CERT.DSA", "B"), ("META-INF/CERT.RSA", "A")],
    "rsa_then_dsa": [("META-INF/CERT.RSA", "A"), ("META-INF/CERT.DSA", "B")],
    "two_dsa": [("META-INF/A.DSA", "B"), ("META-INF/B.DSA", "A")],
    "empty_rsa": [("META-INF/CERT.RSA", "empty")],
    "empty_dsa": [("META-INF/CERT.DSA", "empty")],
    "empty_rsa_and_dsa": [("META-INF/CERT.RSA", "empty"), ("META-INF/CERT.DSA", "B")],
    "three_rsa_second_empty": [("META-INF/A.RSA", "A"), ("META-INF/B.RSA", "empty"),
                               ("META-INF/C.RSA", "B")],
    "two_dsa_one_empty": [("META-INF/A.DSA", "A"), ("META-INF/B.DSA", "empty")],
    "rsa_and_empty_dsa": [("META-INF/CERT.RSA", "A"), ("META-INF/CERT.DSA", "empty")],
    "garbage_rsa": [("META-INF/CERT.RSA", "garbage")],
    "garbage_then_rsa": [("META-INF/A.RSA", "garbage"), ("META-INF/B.RSA", "A")],
    "all_garbage": [("META-INF/A.RSA", "garbage"), ("META-INF/B.RSA", "garbage")],
    "nocert_rsa": [("META-INF/CERT.RSA", "nocert")],
}

# 2 GiB of zeros as the signature entry: the headers stating that size, or the central
# directory stating 4 KB.
BOMB_MIB = 2048
BOMBS = {
    "bomb_rsa": zip_bombs.Bomb(BOMB_MIB),
    "bomb_rsa_lying": zip_bombs.Bomb(BOMB_MIB, stated_size=4096),
}


def run(openssl, *args):
    subprocess.run([openssl, *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_blocks(openssl, work):
    blocks, digests = {}, {}
    for letter in "AB":
        key, pem, der, p7 = (os.path.join(work, letter + ext) for ext in (".key", ".pem", ".der", ".p7b"))
        run(openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-subj", f"/CN=Signer {letter}", "-days", "3650", "-keyout", key, "-out", pem)
        run(openssl, "x509", "-in", pem, "-outform", "DER", "-out", der)
        run(openssl, "crl2pkcs7", "-nocrl", "-certfile", pem, "-outform", "DER", "-out", p7)
        with open(der, "rb") as f:
            digests[letter] = hashlib.md5(f.read()).hexdigest().upper()
        with open(p7, "rb") as f:
            blocks[letter] = f.read()
    nocert = os.path.join(work, "nocert.p7b")
    run(openssl, "crl2pkcs7", "-nocrl", "-outform", "DER", "-out", nocert)
    with open(nocert, "rb") as f:
        blocks["nocert"] = f.read()
    blocks["empty"] = b""
    blocks["garbage"] = b"this is not a signature block\n"
    return blocks, digests


def main():
    out, openssl = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        blocks, digests = make_blocks(openssl, work)
    for name, entries in PACKAGES.items():
        with zipfile.ZipFile(os.path.join(out, name + ".apk"), "w", zipfile.ZIP_DEFLATED) as archive:
            archive.writestr(MANIFEST[0], MANIFEST[1])
            for path, content in entries:
                archive.writestr(path, blocks[content] if isinstance(content, str) else content)
    for name, bomb in BOMBS.items():
        zip_bombs.write_package(os.path.join(out, name + ".apk"), [("META-INF/CERT.RSA", bomb), MANIFEST])
    with open(os.path.join(out, "not-a-zip.apk"), "w") as f:
        f.write("This is a text file, not an archive.\n")
    with open(os.path.join(out, "certs.txt"), "w") as f:
        for letter, digest in digests.items():
            f.write(f"{letter} {digest}\n")


if __name__ == "__main__":
    main()
