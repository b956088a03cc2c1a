"""Packages with an entry that inflates far beyond any real one, for the fixture scripts: a few MB
of archive that hold GBs of zeros. Python's zipfile would have to deflate all those zeros (and
cannot write a size that differs from the data); this module repeats one deflated block of
zeros instead and writes the headers itself.

write_package(path, entries)  entries: (name, bytes) pairs, deflated normally, or
                              (name, Bomb(...)) for an entry of zeros
"""
import functools
import struct
import zlib

# One MiB of zeros, deflated and ended with a full flush, so that copies of it can follow each
# other in one stream: each starts on a byte boundary and refers to nothing before it.
_BLOCK_SIZE = 1 << 20
_deflater = zlib.compressobj(9, zlib.DEFLATED, -15)
_BLOCK = _deflater.compress(bytes(_BLOCK_SIZE)) + _deflater.flush(zlib.Z_FULL_FLUSH)
_END = _deflater.flush(zlib.Z_FINISH)  # the final, empty block


class Bomb:
    """`mib` MiB of zeros. When `stated_size` is given, the central directory states it as the
    uncompressed size (a header that lies); the local header keeps the true size. The 7-Zip
    library reports and inflates by the local header's size when the entry is the first of the
    archive (a later one whose headers disagree gives no bytes)."""

    def __init__(self, mib, stated_size=None):
        self.mib = mib
        self.stated_size = stated_size

    def deflated(self):
        """The deflated bytes, the CRC, the true size and the size that the central directory
        states."""
        size = self.mib * _BLOCK_SIZE
        stated = size if self.stated_size is None else self.stated_size
        return _BLOCK * self.mib + _END, _zeros_crc(self.mib), size, stated


@functools.lru_cache
def _zeros_crc(mib):
    crc = 0
    zeros = bytes(_BLOCK_SIZE)
    for _ in range(mib):
        crc = zlib.crc32(zeros, crc)
    return crc


def _deflate(data):
    deflater = zlib.compressobj(9, zlib.DEFLATED, -15)
    return deflater.compress(data) + deflater.flush(), zlib.crc32(data), len(data), len(data)


def write_package(path, entries):
    """Writes a ZIP archive of deflated entries in the order given (sizes below 4 GiB)."""
    central = b""
    with open(path, "wb") as out:
        for name, content in entries:
            data, crc, size, stated = content.deflated() if isinstance(content, Bomb) else _deflate(content)
            encoded = name.encode()
            offset = out.tell()
            # version 2.0, no flags, deflate, 2020-01-01 00:00
            fields = struct.pack("<HHHHHII", 20, 0, 8, 0, 0x5021, crc, len(data))
            out.write(b"PK\3\4" + fields + struct.pack("<IHH", size, len(encoded), 0) + encoded + data)
            central += (b"PK\1\2" + struct.pack("<H", 20) + fields + struct.pack("<I", stated) +
                        struct.pack("<HHHHHII", len(encoded), 0, 0, 0, 0, 0, offset) + encoded)
        start = out.tell()
        out.write(central)
        out.write(b"PK\5\6" + struct.pack("<HHHHIIH", 0, 0, len(entries), len(entries), len(central),
                                          start, 0))
