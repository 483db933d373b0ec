#!/usr/bin/env python3
"""Cuts DXF drawings into well-formed pieces to seed the DXF fuzz target.

    fuzz/cut_seeds.py [--max BYTES] OUT_DIR DRAWING...

A whole drawing is too large for the fuzzer to mutate usefully (it takes
inputs of at most 64 KB), but its parts are what real files hold: each piece
is one section, one table, one or more blocks, or a run of entities or
objects, wrapped in what the reader needs around it (a HEADER with the
drawing's version and code page, the section, the table or the block it
stood in, 0/EOF). A part larger than the limit is split into runs of its
records; an entity stays with its vertices and attributes. Values are kept
byte for byte, in the drawing's code page.
"""

import argparse
import os
import sys


def tags_of(data):
    """The (code, value) pairs of an ASCII DXF file; stops at the first malformed tag."""
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    lines = data.split(b"\n")
    tags = []
    for i in range(0, len(lines) - 1, 2):
        try:
            code = int(lines[i].strip())
        except ValueError:
            break
        tags.append((code, lines[i + 1].rstrip(b"\r")))
    return tags


def records(tags):
    """Splits tags into records, each starting with its 0 group."""
    out = []
    for t in tags:
        if t[0] == 0 or not out:
            out.append([t])
        else:
            out[-1].append(t)
    return out


def text(recs):
    parts = []
    for rec in recs:
        for code, value in rec:
            parts.append(b"%3d\n" % code + value + b"\n")
    return b"".join(parts)


def rec(*pairs):
    return [(c, v) for c, v in pairs]


SECTION_END = rec((0, b"ENDSEC"))
EOF = rec((0, b"EOF"))


def section(name, body, head=()):
    return [rec((0, b"SECTION"), (2, name), *head)] + body + [SECTION_END]


def sections(tags):
    """{name: [records between SECTION and ENDSEC]} in file order; the header's tags as one record."""
    out = []
    recs = records(tags)
    i = 0
    while i < len(recs):
        r = recs[i]
        if r[0] == (0, b"SECTION") and len(r) > 1 and r[1][0] == 2:
            name = r[1][1].strip()
            body = []
            i += 1
            while i < len(recs) and recs[i][0] != (0, b"ENDSEC"):
                body.append(recs[i])
                i += 1
            out.append((name, r[2:], body))
        i += 1
    return out


def header_vars(head_tags, names):
    """The tags of the named header variables, each from its 9 group to the next."""
    out, keep = [], False
    for code, value in head_tags:
        if code == 9:
            keep = value.strip() in names
        if keep:
            out.append((code, value))
    return out


def group_entities(recs):
    """Entities with their followers (VERTEX, ATTRIB, SEQEND) as one item each."""
    items = []
    for r in recs:
        kind = r[0][1].strip()
        if items and kind in (b"VERTEX", b"ATTRIB", b"SEQEND"):
            items[-1].append(r)
        else:
            items.append([r])
    return items


def runs(items, room):
    """Consecutive items, as many to a run as fit in `room` bytes (an item larger than it alone)."""
    run, size = [], 0
    for it in items:
        n = len(text(it))
        if run and size + n > room:
            yield run
            run, size = [], 0
        run.append(it)
        size += n
    if run:
        yield run


def pieces(data, limit):
    tags = tags_of(data)
    secs = sections(tags)
    head_tags = next((h + [t for r in b for t in r] for n, h, b in secs if n == b"HEADER"), [])
    keep = header_vars(head_tags, {b"$ACADVER", b"$DWGCODEPAGE", b"$HANDSEED"})
    header = section(b"HEADER", [], keep) if keep else []

    def wrap(body):
        return text(header + body + [EOF])

    room = limit - len(wrap([])) - 256
    for name, head, body in secs:
        if name == b"HEADER":
            whole = text(section(name, body, head) + [EOF])
            if len(whole) <= limit:
                yield "header", whole
        elif name == b"TABLES":
            # One table at a time, with its TABLE record and ENDTAB.
            tables, cur = [], None
            for r in body:
                kind = r[0][1].strip()
                if kind == b"TABLE":
                    cur = [r]
                elif kind == b"ENDTAB" and cur:
                    tables.append((cur[0], cur[1:], r))
                    cur = None
                elif cur is not None:
                    cur.append(r)
            for head_rec, entries, end in tables:
                table = head_rec[1][1].strip().decode("latin-1") if len(head_rec) > 1 else "table"
                for k, run in enumerate(runs([[e] for e in entries], room - len(text([head_rec, end])))):
                    recs_ = [r for it in run for r in it]
                    yield "table-%s-%d" % (table, k), wrap(section(b"TABLES", [head_rec] + recs_ + [end]))
        elif name == b"BLOCKS":
            blocks, cur = [], None
            for r in body:
                kind = r[0][1].strip()
                if kind == b"BLOCK":
                    cur = [r]
                elif kind == b"ENDBLK" and cur:
                    blocks.append(cur + [r])
                    cur = None
                elif cur is not None:
                    cur.append(r)
            small = [b for b in blocks if len(text(b)) <= room]
            for k, run in enumerate(runs(small, room)):
                yield "blocks-%d" % k, wrap(section(b"BLOCKS", [r for it in run for r in it]))
            # A block too large for a piece: its entities in runs, each in the block's BLOCK and ENDBLK.
            for b in blocks:
                if len(text(b)) > room:
                    inner = room - len(text([b[0], b[-1]]))
                    for k, run in enumerate(runs(group_entities(b[1:-1]), inner)):
                        recs_ = [r for it in run for r in it]
                        yield "block-part-%d" % k, wrap(section(b"BLOCKS", [b[0]] + recs_ + [b[-1]]))
        elif name in (b"ENTITIES", b"OBJECTS", b"CLASSES"):
            items = group_entities(body) if name == b"ENTITIES" else [[r] for r in body]
            for k, run in enumerate(runs(items, room)):
                recs_ = [r for it in run for r in it]
                yield "%s-%d" % (name.decode().lower(), k), wrap(section(name, recs_))
        else:
            whole = wrap(section(name, body, head))
            if len(whole) <= limit:
                yield "section-" + name.decode("latin-1").lower(), whole


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--max", type=int, default=65536, help="largest piece in bytes")
    ap.add_argument("out")
    ap.add_argument("drawings", nargs="+")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    count = 0
    for path in a.drawings:
        with open(path, "rb") as f:
            data = f.read()
        stem = os.path.splitext(os.path.basename(path))[0]
        for what, piece in pieces(data, a.max):
            if len(piece) > a.max:
                continue  # a single record larger than a piece
            count += 1
            with open(os.path.join(a.out, "%s-%s-%d.dxf" % (stem, what, count)), "wb") as f:
                f.write(piece)
    print("%d pieces" % count, file=sys.stderr)


if __name__ == "__main__":
    main()
