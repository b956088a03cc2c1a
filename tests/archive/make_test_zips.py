#!/usr/bin/env python3
"""Writes the ZIP archives that the archive reader tests open, into the folder given as the
only argument, with each entry's bytes beside them for comparison.

entries.zip    entries of every kind, in a known order (see ENTRIES)
entries/N.bin  the bytes of entry N of entries.zip
prefix-at-limit.zip / prefix-beyond-limit.zip
               entries.zip behind 1,048,576 and 1,048,577 zero bytes
damaged.zip    one stored entry whose data no longer matches its CRC
damaged.bin    the damaged entry's bytes as they are stored
not-a-zip.apk  plain text with an .apk name
"""
import os
import sys
import zipfile

# name in the archive, compression (None for a folder), content
ENTRIES = [
    ("AndroidManifest.xml", zipfile.ZIP_DEFLATED, b"<manifest package='x'/>\n" * 40),
    ("META-INF/", None, b""),
    ("META-INF/CERT.RSA", zipfile.ZIP_STORED, bytes(range(256)) * 3),
    ("res/drawable-hdpi/icon.png", zipfile.ZIP_STORED, b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"),
    # larger than one read of the library, so that several writes make up the entry
    ("res/raw/big.bin", zipfile.ZIP_DEFLATED,
     b"".join(i.to_bytes(4, "little") for i in range(100000))),
    ("assets/\u00fc\u4e2d\U0001F600.txt", zipfile.ZIP_DEFLATED, "ü中😀\n".encode()),
    ("lib/", None, b""),
    ("empty.txt", zipfile.ZIP_STORED, b""),
]


def write_zip(path, entries):
    with zipfile.ZipFile(path, "w") as archive:
        for name, compression, content in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            if compression is None:
                info.external_attr = 0o40755 << 16 | 0x10
                archive.writestr(info, b"")
            else:
                info.compress_type = compression
                archive.writestr(info, content)


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "entries"), exist_ok=True)

    entries_zip = os.path.join(out, "entries.zip")
    write_zip(entries_zip, ENTRIES)
    for index, (_, _, content) in enumerate(ENTRIES):
        with open(os.path.join(out, "entries", f"{index}.bin"), "wb") as f:
            f.write(content)

    with open(entries_zip, "rb") as f:
        archive = f.read()
    for name, prefix in (("prefix-at-limit.zip", 1048576), ("prefix-beyond-limit.zip", 1048577)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(prefix) + archive)

    damaged_zip = os.path.join(out, "damaged.zip")
    content = b"signature block " * 64
    write_zip(damaged_zip, [("META-INF/CERT.RSA", zipfile.ZIP_STORED, content)])
    with open(damaged_zip, "rb") as f:
        data = bytearray(f.read())
    start = data.index(content)
    data[start + 100] ^= 0xFF
    with open(damaged_zip, "wb") as f:
        f.write(data)
    with open(os.path.join(out, "damaged.bin"), "wb") as f:
        f.write(data[start:start + len(content)])

    with open(os.path.join(out, "not-a-zip.apk"), "w") as f:
        f.write("This is a text file, not an archive.\n")


if __name__ == "__main__":
    main()
