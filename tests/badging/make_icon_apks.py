#!/usr/bin/env python3
"""Writes packages whose icon entry is unusual, made from the APK fixtures, into the folder given
as the first argument; the fixtures folder is the second. aapt reads only their manifest and
resources, so the badging stays that of icon_png.apk (icon res/drawable/icon.png).

bad_icon.apk    the icon entry holds bytes that are no picture
empty_icon.apk  the icon entry is empty
case_twins.apk  RES/Drawable/ICON.PNG (the JPEG icon of icon_jpeg.apk, 32 x 24) stands before
                res/drawable/icon.png (the PNG icon, 64 x 40): the two differ only in case
bomb_icon.apk, bomb_icon_lying.apk
                the icon entry is 2 GiB of zeros in a few MB, first in the package; the headers
                state that size, or the central directory states 4 KB (see zip_bombs.py)
"""
import os
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import zip_bombs  # noqa: E402

BOMB_MIB = 2048

ICON = "res/drawable/icon.png"


def rewrite(source, target, replace):
    """Copies `source` to `target` entry by entry; `replace(info, data)` gives the list of
    (name, data) pairs that stand in for each entry."""
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w") as zout:
        for info in zin.infolist():
            for name, data in replace(info, zin.read(info)):
                zout.writestr(zipfile.ZipInfo(name, info.date_time), data, info.compress_type)


def main():
    out, fixtures = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    png = os.path.join(fixtures, "icon_png.apk")
    with zipfile.ZipFile(os.path.join(fixtures, "icon_jpeg.apk")) as z:
        jpeg = z.read("res/drawable/icon.jpg")

    def icon_as(data):
        return lambda info, old: [(info.filename, data if info.filename == ICON else old)]

    rewrite(png, os.path.join(out, "bad_icon.apk"), icon_as(b"these bytes are no picture\n"))
    rewrite(png, os.path.join(out, "empty_icon.apk"), icon_as(b""))

    def twins(info, old):
        if info.filename != ICON:
            return [(info.filename, old)]
        return [("RES/Drawable/ICON.PNG", jpeg), (info.filename, old)]

    rewrite(png, os.path.join(out, "case_twins.apk"), twins)

    with zipfile.ZipFile(png) as z:
        others = [(info.filename, z.read(info)) for info in z.infolist() if info.filename != ICON]
    for name, stated in (("bomb_icon", None), ("bomb_icon_lying", 4096)):
        zip_bombs.write_package(os.path.join(out, name + ".apk"),
                                [(ICON, zip_bombs.Bomb(BOMB_MIB, stated))] + others)


if __name__ == "__main__":
    main()
