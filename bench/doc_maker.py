#!/usr/bin/env python3
"""Word 97-2003 documents of what the office suite never writes, made from the published format
description, for the comparison of our .doc reader with the suite (bench/suite_compare.py --doc)
and for the hostile test documents.

The suite's own export always stores a document's text as one UTF-16 piece, in file order, with
no property modifiers. Word stores 8-bit ("compressed") pieces, many pieces out of file order
when it saves fast, and property modifiers (Prc entries) before the piece table. repiece() takes a
document the suite saved and stores the same text that way: it cuts the text into pieces at
random places (mid-paragraph, mid-field, between a surrogate pair's halves never), stores each
8-bit where every character allows it (at random), lays the pieces out in shuffled order, and
writes new paragraph and character property pages for the new file offsets, so that the document
reads as before.

usage: doc_maker.py repiece SOURCE.doc TARGET.doc [SEED]
       doc_maker.py hostile SOURCE.doc FOLDER      (the damaged documents of the tests)
       doc_maker.py recoverable SOURCE.doc FOLDER  (damaged documents whose text is still intact)
"""
import random
import struct
import sys

END_OF_CHAIN = 0xFFFFFFFE
FREE = 0xFFFFFFFF
FAT_SECTOR = 0xFFFFFFFD
NO_ENTRY = 0xFFFFFFFF
SECTOR = 512
MINI = 64
CUTOFF = 4096

# FibRgFcLcb97 indexes
CHPX_PAGES, PAPX_PAGES, CLX = 12, 13, 33


# ---------------------------------------------------------------------------------------------
# The compound file


def read_compound(data):
    """The streams of a compound file's root storage, by name (storages inside it are left out)."""
    shift = struct.unpack_from("<H", data, 30)[0]
    size = 1 << shift
    n_fat, first_dir, _, _, first_mini_fat, n_mini_fat, first_difat, _ = struct.unpack_from("<8I", data, 44)
    fat_sectors = list(struct.unpack_from("<109I", data, 76))
    sector = first_difat
    while sector < 0xFFFFFFFA:
        values = struct.unpack_from(f"<{size // 4}I", data, (sector + 1) * size)
        fat_sectors += values[:-1]
        sector = values[-1]
    fat = []
    for s in fat_sectors[:n_fat]:
        fat += struct.unpack_from(f"<{size // 4}I", data, (s + 1) * size)

    def chain(start, table):
        out = []
        while start < 0xFFFFFFFA:
            out.append(start)
            start = table[start]
        return out

    def read(start, length):
        return b"".join(data[(s + 1) * size:(s + 2) * size] for s in chain(start, fat))[:length]

    directory = read(first_dir, 1 << 30)
    entries = []
    for i in range(len(directory) // 128):
        e = directory[i * 128:(i + 1) * 128]
        name_length = struct.unpack_from("<H", e, 64)[0]
        entries.append(dict(name=e[:max(0, name_length - 2)].decode("utf-16-le"), type=e[66],
                            left=struct.unpack_from("<I", e, 68)[0], right=struct.unpack_from("<I", e, 72)[0],
                            child=struct.unpack_from("<I", e, 76)[0], start=struct.unpack_from("<I", e, 116)[0],
                            size=struct.unpack_from("<I", e, 120)[0]))
    root = entries[0]
    mini_stream = read(root["start"], root["size"])
    mini_fat = []
    for s in chain(first_mini_fat, fat):
        mini_fat += struct.unpack_from(f"<{size // 4}I", data, (s + 1) * size)
    streams = {}
    pending = [root["child"]]
    while pending:
        index = pending.pop()
        if index == NO_ENTRY:
            continue
        e = entries[index]
        pending += [e["left"], e["right"]]
        if e["type"] != 2:
            continue
        if e["size"] < CUTOFF:
            streams[e["name"]] = b"".join(mini_stream[s * MINI:(s + 1) * MINI]
                                          for s in chain(e["start"], mini_fat))[:e["size"]]
        else:
            streams[e["name"]] = read(e["start"], e["size"])
    return streams


def name_key(name):
    return (len(name), name.upper())


def write_compound(streams):
    """A compound file (512-byte sectors) holding `streams` in its root storage. Returns the bytes
    and where things lie: {"fat": [sector...], "directory": sector, "streams": {name: [sector...]}}."""
    names = sorted(streams, key=name_key)
    small = [n for n in names if len(streams[n]) < CUTOFF]
    large = [n for n in names if len(streams[n]) >= CUTOFF]
    mini_stream = b""
    mini_fat = []
    mini_start = {}
    for name in small:
        data = streams[name]
        count = (len(data) + MINI - 1) // MINI
        if count == 0:
            mini_start[name] = END_OF_CHAIN
            continue
        mini_start[name] = len(mini_fat)
        mini_fat += [len(mini_fat) + i + 1 for i in range(count - 1)] + [END_OF_CHAIN]
        mini_stream += data.ljust(count * MINI, b"\0")

    def sectors_for(length):
        return (length + SECTOR - 1) // SECTOR

    entries = 1 + len(names)
    blocks = [("directory", sectors_for(entries * 128)), ("minifat", sectors_for(len(mini_fat) * 4)),
              ("ministream", sectors_for(len(mini_stream)))] + [(n, sectors_for(len(streams[n]))) for n in large]
    data_sectors = sum(count for _, count in blocks)
    # The allocation table covers itself, the list of its sectors beyond the header's 109 (the
    # DIFAT, 127 a sector), and the data.
    fat_count = difat_count = 1
    while True:
        difat_count = max(0, fat_count - 109 + 126) // 127
        if fat_count * (SECTOR // 4) >= fat_count + difat_count + data_sectors:
            break
        fat_count += 1
    fat = [FAT_SECTOR] * fat_count + [0xFFFFFFFC] * difat_count  # DIFSECT
    start = {}
    for name, count in blocks:
        start[name] = len(fat) if count else END_OF_CHAIN
        fat += [len(fat) + i + 1 for i in range(count - 1)] + ([END_OF_CHAIN] if count else [])
    fat += [FREE] * (fat_count * (SECTOR // 4) - len(fat))

    def entry(name, kind, start_sector, size, child=NO_ENTRY, right=NO_ENTRY):
        encoded = name.encode("utf-16-le") + b"\0\0"
        return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1, NO_ENTRY, right, child)
                + b"\0" * 36 + struct.pack("<IQ", start_sector, size))

    # The root's streams as a tree ordered by name: each entry's right sibling is the next.
    directory = entry("Root Entry", 5, start["ministream"], len(mini_stream), child=1 if names else NO_ENTRY)
    for i, name in enumerate(names):
        begin = mini_start[name] if name in mini_start else start[name]
        directory += entry(name, 2, begin, len(streams[name]), right=i + 2 if i + 1 < len(names) else NO_ENTRY)
    in_header = min(fat_count, 109)
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, fat_count, start["directory"], 0, CUTOFF,
                            start["minifat"], sectors_for(len(mini_fat) * 4),
                            fat_count if difat_count else END_OF_CHAIN, difat_count)
              + struct.pack("<109I", *(list(range(in_header)) + [FREE] * (109 - in_header))))
    body = struct.pack(f"<{len(fat)}I", *fat)
    rest = list(range(109, fat_count))
    for i in range(difat_count):
        entries = rest[127 * i:127 * (i + 1)]
        following = fat_count + i + 1 if i + 1 < difat_count else END_OF_CHAIN
        body += struct.pack("<128I", *(entries + [FREE] * (127 - len(entries)) + [following]))
    contents = {"directory": directory, "minifat": struct.pack(f"<{len(mini_fat)}I", *mini_fat),
                "ministream": mini_stream}
    contents.update({n: streams[n] for n in large})
    for name, count in blocks:
        body += contents[name].ljust(count * SECTOR, b"\0")
    layout = {"fat": list(range(fat_count)), "directory": start["directory"],
              "streams": {n: list(range(start[n], start[n] + c)) for n, c in blocks if n in streams}}
    return header + body, layout


# ---------------------------------------------------------------------------------------------
# The Word document


def compressed_character(byte):
    """An 8-bit piece's byte as the suite reads it: Windows-1252, nothing (0) where that code page
    defines no character."""
    if 0x80 <= byte < 0xA0:
        mapped = bytes([byte]).decode("cp1252", errors="replace")
        return 0 if mapped == "\ufffd" else ord(mapped)
    return byte


# The byte an 8-bit piece stores for a character, where there is one.
BYTE_OF = {compressed_character(b): b for b in range(256) if compressed_character(b) or not b}


class Fib:
    def __init__(self, wd):
        self.csw = struct.unpack_from("<H", wd, 32)[0]
        self.lw = 34 + 2 * self.csw + 2  # where FibRgLw97 starts
        cslw = struct.unpack_from("<H", wd, self.lw - 2)[0]
        self.fclcb = self.lw + 4 * cslw + 2
        self.pairs = struct.unpack_from("<H", wd, self.fclcb - 2)[0]

    def get(self, wd, index):
        return struct.unpack_from("<II", wd, self.fclcb + 8 * index)

    def set(self, wd, index, fc, lcb):
        struct.pack_into("<II", wd, self.fclcb + 8 * index, fc, lcb)


def read_pieces(table, fc, lcb):
    clx = table[fc:fc + lcb]
    at = 0
    while clx[at] == 1:
        at += 3 + struct.unpack_from("<H", clx, at + 1)[0]
    length = struct.unpack_from("<I", clx, at + 1)[0]
    plc = clx[at + 5:at + 5 + length]
    n = (length - 4) // 12
    cps = struct.unpack_from(f"<{n + 1}I", plc, 0)
    pieces = []
    for k in range(n):
        raw = struct.unpack_from("<I", plc, 4 * (n + 1) + 8 * k + 2)[0]
        compressed = bool(raw & 0x40000000)
        pieces.append((cps[k], cps[k + 1], (raw & 0x3FFFFFFF) // 2 if compressed else raw, compressed))
    return pieces


def read_runs(wd, table, fc, lcb, paragraphs):
    """The property runs of the pages a PlcBte points to: (fc start, fc end, property bytes)."""
    count = (lcb - 4) // 8
    pages = struct.unpack_from(f"<{count}I", table, fc + 4 * (count + 1))
    runs = []
    for pn in pages:
        page = wd[(pn & 0x3FFFFF) * 512:(pn & 0x3FFFFF) * 512 + 512]
        crun = page[511]
        fcs = struct.unpack_from(f"<{crun + 1}I", page, 0)
        for j in range(crun):
            if paragraphs:
                offset = page[4 * (crun + 1) + 13 * j] * 2
                if offset == 0:
                    properties = b"\0\0"
                else:
                    cb = page[offset]
                    properties = page[offset + 2:offset + 2 + 2 * page[offset + 1]] if cb == 0 else \
                        page[offset + 1:offset + 2 * cb]
            else:
                offset = page[4 * (crun + 1) + j] * 2
                properties = page[offset + 1:offset + 1 + page[offset]] if offset else b""
            runs.append((fcs[j], fcs[j + 1], bytes(properties)))
    return runs


def to_cp_runs(runs, pieces):
    out = []
    for start, end, properties in runs:
        for cp_start, cp_end, fc, compressed in pieces:
            width = 1 if compressed else 2
            lo, hi = max(start, fc), min(end, fc + (cp_end - cp_start) * width)
            if lo < hi:
                out.append((cp_start + (lo - fc) // width, cp_start + (hi - fc + width - 1) // width, properties))
    return sorted(out)


def pack_pages(segments, paragraphs):
    """Property pages (FKPs) for (fc start, fc end, property bytes) segments that follow each other."""
    pages = []
    i = 0
    while i < len(segments):
        fcs = [segments[i][0]]
        entries = []
        data_top = 511
        blobs = []
        while i < len(segments):
            start, end, properties = segments[i]
            if paragraphs:
                blob = (bytes([(len(properties) + 1) // 2]) + properties if len(properties) % 2
                        else bytes([0, len(properties) // 2]) + properties)
            else:
                blob = bytes([len(properties)]) + properties
            place = (data_top - len(blob)) & ~1
            entry_size = 13 if paragraphs else 1
            if place < 4 * (len(fcs) + 1) + entry_size * (len(entries) + 1):
                break
            data_top = place
            blobs.append((place, blob))
            entries.append(place // 2)
            fcs.append(end)
            i += 1
        page = bytearray(512)
        struct.pack_into(f"<{len(fcs)}I", page, 0, *fcs)
        at = 4 * len(fcs)
        for word in entries:
            page[at] = word
            at += 13 if paragraphs else 1
        for place, blob in blobs:
            page[place:place + len(blob)] = blob
        page[511] = len(entries)
        pages.append((fcs[0], fcs[-1], page))
    return pages


def sprms(grpprl):
    """(sprm, operand) of each property modifier in a grpprl."""
    at = 0
    while at + 2 <= len(grpprl):
        code = struct.unpack_from("<H", grpprl, at)[0]
        size = {0: 1, 1: 1, 2: 2, 3: 4, 4: 2, 5: 2, 7: 3}.get(code >> 13)
        if size is None:
            if at + 3 > len(grpprl):
                return
            size = struct.unpack_from("<H", grpprl, at + 2)[0] + 1 if code == 0xD608 else grpprl[at + 2] + 1
        yield code, grpprl[at + 2:at + 2 + size]
        at += 2 + size


def deepest_table(data):
    """How deep the document's tables nest: 0 without tables, 1 for tables in the body only."""
    streams = read_compound(data)
    wd = streams["WordDocument"]
    if struct.unpack_from("<H", wd, 2)[0] < 0xC1:
        return 0  # Word 6 states no depth, and its tables do not nest
    table = streams["1Table" if struct.unpack_from("<H", wd, 10)[0] & 0x200 else "0Table"]
    deepest = 0
    for _, _, properties in read_runs(wd, table, *Fib(wd).get(wd, PAPX_PAGES), True):
        for code, operand in sprms(properties[2:]):
            if code == 0x2416 and operand[:1] == b"\1":  # in a table
                deepest = max(deepest, 1)
            elif code == 0x6649 and len(operand) == 4:  # the table depth
                deepest = max(deepest, struct.unpack("<I", operand)[0])
    return deepest


def repiece(data, rnd, shuffle=True, max_pieces=40):
    streams = read_compound(data)
    wd = bytearray(streams["WordDocument"])
    flags = struct.unpack_from("<H", wd, 10)[0]
    table_name = "1Table" if flags & 0x200 else "0Table"
    table = bytearray(streams[table_name])
    fib = Fib(wd)
    pieces = read_pieces(table, *fib.get(wd, CLX))
    text = []
    for cp_start, cp_end, fc, compressed in pieces:
        for cp in range(cp_start, cp_end):
            text.append(compressed_character(wd[fc + cp - cp_start]) if compressed
                        else struct.unpack_from("<H", wd, fc + 2 * (cp - cp_start))[0])
    total = len(text)
    paragraph_runs = to_cp_runs(read_runs(wd, table, *fib.get(wd, PAPX_PAGES), True), pieces)
    character_runs = to_cp_runs(read_runs(wd, table, *fib.get(wd, CHPX_PAGES), False), pieces)

    cuts = sorted(set(rnd.sample(range(1, total), min(total - 1, rnd.randint(1, max_pieces)))) if total > 1 else [])
    cuts = [c for c in cuts if not 0xDC00 <= text[c] <= 0xDFFF]  # never between a surrogate pair's halves
    bounds = [0] + cuts + [total]
    new_pieces = []
    for a, b in zip(bounds, bounds[1:]):
        can_compress = all(c in BYTE_OF for c in text[a:b])
        new_pieces.append([a, b, can_compress and rnd.random() < 0.6, 0])
    order = list(range(len(new_pieces)))
    if shuffle:
        rnd.shuffle(order)
    area = (len(wd) + 511) // 512 * 512
    wd.extend(b"\0" * (area - len(wd)))
    for index in order:
        piece = new_pieces[index]
        a, b, compressed, _ = piece
        piece[3] = len(wd)
        if compressed:
            wd.extend(bytes(BYTE_OF[c] for c in text[a:b]))
        else:
            wd.extend(struct.pack(f"<{b - a}H", *text[a:b]))
    if len(wd) % 2:
        wd.append(0)

    def segments(cp_runs):
        out = []
        for a, b, compressed, fc in new_pieces:
            width = 1 if compressed else 2
            for start, end, properties in cp_runs:
                lo, hi = max(start, a), min(end, b)
                if lo < hi:
                    out.append((fc + (lo - a) * width, fc + (hi - a) * width, properties))
        out.sort()
        return out

    def write_pages(cp_runs, paragraphs):
        pages = pack_pages(segments(cp_runs), paragraphs)
        wd.extend(b"\0" * ((len(wd) + 511) // 512 * 512 - len(wd)))
        bounds_fc, numbers = [], []
        for start, end, page in pages:
            numbers.append(len(wd) // 512)
            bounds_fc.append(start)
            wd.extend(page)
        bounds_fc.append(pages[-1][1])
        return struct.pack(f"<{len(bounds_fc)}I", *bounds_fc) + struct.pack(f"<{len(numbers)}I", *numbers)

    papx_plc = write_pages(paragraph_runs, True)
    chpx_plc = write_pages(character_runs, False)
    # Property modifiers that change nothing in the text: bold and italic off.
    grpprls = [bytes([0x35, 0x08, 0]), bytes([0x36, 0x08, 0, 0x35, 0x08, 0])][:rnd.randint(0, 2)]
    clx = b"".join(b"\x01" + struct.pack("<H", len(g)) + g for g in grpprls)
    pcds = b""
    for a, b, compressed, fc in new_pieces:
        prm = (rnd.randrange(len(grpprls)) << 1) | 1 if grpprls and rnd.random() < 0.5 else 0
        pcds += struct.pack("<HIH", 0, (fc * 2) | 0x40000000 if compressed else fc, prm)
    plc = struct.pack(f"<{len(new_pieces) + 1}I", *([p[0] for p in new_pieces] + [total])) + pcds
    clx += b"\x02" + struct.pack("<I", len(plc)) + plc
    for index, blob in ((CLX, clx), (PAPX_PAGES, papx_plc), (CHPX_PAGES, chpx_plc)):
        fib.set(wd, index, len(table), len(blob))
        table.extend(blob)
    if shuffle and len(new_pieces) > 1:
        struct.pack_into("<H", wd, 10, flags | 0x0004)  # fComplex: saved fast
    struct.pack_into("<I", wd, fib.lw, len(wd))  # cbMac
    streams["WordDocument"] = bytes(wd)
    streams[table_name] = bytes(table)
    return write_compound(streams)[0]


# ---------------------------------------------------------------------------------------------
# Damaged documents


def hostile(data):
    """Damaged forms of a document, each named by what is wrong with it."""
    streams = read_compound(data)
    # The main stream in sectors of its own, not in the small-stream area, so its chain can be broken.
    streams["WordDocument"] = streams["WordDocument"].ljust(CUTOFF + SECTOR, b"\0")
    out = {}
    whole, layout = write_compound(streams)
    word_sectors = layout["streams"]["WordDocument"]

    def fat_entry(file, sector, value):
        file = bytearray(file)
        struct.pack_into("<I", file, SECTOR + 4 * sector, value)
        return bytes(file)

    out["fat_cycle"] = fat_entry(whole, word_sectors[len(word_sectors) // 2], word_sectors[0])
    out["sector_out_of_range"] = fat_entry(whole, word_sectors[1], 0x00FFFFF0)
    # The DIFAT claims more allocation sectors than the header and one DIFAT sector hold; its
    # chain points to itself.
    claimed = 109 + SECTOR // 4 - 1 + 1
    padded = bytearray(whole + b"\0" * (SECTOR * (claimed + 2) - len(whole)))
    struct.pack_into("<I", padded, 44, claimed)
    last = len(padded) // SECTOR - 2
    struct.pack_into("<II", padded, 68, last, 2)
    struct.pack_into("<I", padded, (last + 1) * SECTOR + SECTOR - 4, last)
    out["difat_loop"] = bytes(padded)
    # The root's first stream names itself as its sibling.
    looped = bytearray(whole)
    first = (layout["directory"] + 1) * SECTOR + 128
    struct.pack_into("<I", looped, first + 72, 1)
    out["directory_cycle"] = bytes(looped)
    # WordDocument states 2 GB.
    huge = bytearray(whole)
    directory = (layout["directory"] + 1) * SECTOR
    for i in range(1, 16):
        at = directory + 128 * i
        name_length = struct.unpack_from("<H", huge, at + 64)[0]
        if huge[at:at + name_length - 2].decode("utf-16-le", errors="replace") == "WordDocument":
            struct.pack_into("<Q", huge, at + 120, 0x80000000)
    out["stream_claims_2gb"] = bytes(huge)
    out["truncated"] = whole[:len(whole) // 2]

    wd = bytearray(streams["WordDocument"])
    table_name = "1Table" if struct.unpack_from("<H", wd, 10)[0] & 0x200 else "0Table"
    table = bytearray(streams[table_name])
    fib = Fib(wd)
    fc, lcb = fib.get(wd, CLX)
    pieces = read_pieces(table, fc, lcb)
    total = pieces[-1][1]

    def with_pieces(cps, fcs):
        plc = struct.pack(f"<{len(cps)}I", *cps) + b"".join(struct.pack("<HIH", 0, fc, 0) for fc in fcs)
        clx = b"\x02" + struct.pack("<I", len(plc)) + plc
        changed_wd, changed_table = bytearray(wd), bytearray(table)
        Fib(changed_wd).set(changed_wd, CLX, len(changed_table), len(clx))
        changed_table.extend(clx)
        return write_compound(dict(streams, WordDocument=bytes(changed_wd), **{table_name: bytes(changed_table)}))[0]

    start = pieces[0][2]
    out["piece_past_stream"] = with_pieces([0, total], [len(wd) - total])
    # The second piece starts before the first ends.
    half = total // 2
    out["overlapping_pieces"] = with_pieces([0, half + 5, half, total], [start, start + 2 * half + 10, start + 2 * half])
    return out


def recoverable(data):
    """Damaged forms of a document whose main and table streams are intact, each named by what is
    wrong with it: the suite still reads their text, and so must we."""
    streams = read_compound(data)
    table_name = "1Table" if struct.unpack_from("<H", streams["WordDocument"], 10)[0] & 0x200 else "0Table"
    # The two streams the text needs in sectors of their own, outside the small-stream area.
    for name in ("WordDocument", table_name):
        streams[name] = streams[name].ljust(CUTOFF + SECTOR, b"\0")
    streams["Data"] = b"\0" * 100
    whole, layout = write_compound(streams)
    directory = (layout["directory"] + 1) * SECTOR
    out = {}
    # The root entry's small-stream area starts past the file's end: the small streams (Data,
    # the summaries) are lost.
    lost = bytearray(whole)
    struct.pack_into("<I", lost, directory + 116, 0x00FFFFF0)
    out["small_streams_outside"] = bytes(lost)
    # The last entry names a sibling past the directory's end.
    names = sorted(streams, key=name_key)
    pointing = bytearray(whole)
    struct.pack_into("<I", pointing, directory + 128 * len(names) + 72, 0x1000)
    out["sibling_outside"] = bytes(pointing)
    return out


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "repiece":
        seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
        with open(sys.argv[2], "rb") as f:
            made = repiece(f.read(), random.Random(seed))
        with open(sys.argv[3], "wb") as f:
            f.write(made)
    elif len(sys.argv) == 4 and sys.argv[1] == "hostile":
        with open(sys.argv[2], "rb") as f:
            for name, made in hostile(f.read()).items():
                with open(f"{sys.argv[3]}/doc-{name.replace('_', '-')}.doc", "wb") as out:
                    out.write(made)
    elif len(sys.argv) == 4 and sys.argv[1] == "recoverable":
        with open(sys.argv[2], "rb") as f:
            for name, made in recoverable(f.read()).items():
                with open(f"{sys.argv[3]}/doc-{name.replace('_', '-')}.doc", "wb") as out:
                    out.write(made)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
