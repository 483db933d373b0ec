"""Compares a drawing and the copy kxcad wrote of it, object by object, as
ezdxf reads both: usage ezdxf_compare.py SOURCE COPY.

Each object of the source is paired with the copy's object of the same
handle (for a source whose entities have no handles, tables by record name
and blocks entity by entity in order) and both are exported to tags by
ezdxf for the copy's version: every group ezdxf knows of the kind, subclass
markers, extended data, reactors and extension dictionaries. Header
variables the source file holds are compared by name. A line per
difference, then "ok" when there is none; objects the copy has and the
source file lacks are listed as "added TYPE" lines (the writer's layouts,
markers and default records) for the caller to judge. Numbers compare to
1e-9 of their size.

What the README says the writer may change is not reported:
- $ACADVER of an R12 source (written as R2000), $HANDSEED (never lower),
  $DWGCODEPAGE where the source has none;
- a group left out and the same group at its default value;
- the spelling of the record a name refers to (layer, linetype, style);
- handles of objects the source file does not hold (ezdxf makes up what a
  drawing lacks, the writer adds its own);
- an owner the source names wrongly or not at all;
- the first point of a justified text, which the reader computes from the
  alignment point, and the alignment point that a justified text lacking one
  gets; the unused alignment point of a left-aligned text equal to its first
  point;
- \\U+XXXX and \\M+nXXXX escapes against the characters they stand for;
- a dimension style's text style given by name (ezdxf drops it) and
  written as a handle;
- the count of a TABLE, and the order of a dictionary's entries.
"""
import difflib
import math
import re
import sys

import ezdxf
from ezdxf.lldxf.tagwriter import TagCollector

# Group codes that hold handles.
HANDLE_CODES = {5, 105, 1005} | set(range(320, 370)) | set(range(390, 400)) | {480, 481}
# Codes that name records: their case does not matter.
NAME_CODES = {6, 7, 8}
UESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")
MESCAPE = re.compile(r"\\M\+([1-5])([0-9A-Fa-f]{4})")
MBCS = {"1": "cp932", "2": "cp950", "3": "cp949", "4": "johab", "5": "gbk"}


def unescape(text):
    text = UESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)
    return MESCAPE.sub(lambda m: bytes.fromhex(m.group(2)).decode(MBCS[m.group(1)], "replace"), text)
TABLE_OF = {
    "VPORT": "viewports", "LTYPE": "linetypes", "LAYER": "layers", "STYLE": "styles", "VIEW": "views",
    "UCS": "ucs", "APPID": "appids", "DIMSTYLE": "dimstyles", "BLOCK_RECORD": "block_records",
}


def scan(path):
    """The handles the file gives its records, and the header variables it
    names (ezdxf adds what a drawing lacks: those are no part of the file)."""
    with open(path, "rb") as f:
        lines = f.read().replace(b"\r\n", b"\n").split(b"\n")
    handles, header = set(), set()
    need = False
    in_header = False
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1].strip()
        if code == b"0":
            need = True
            in_header = False
            if value == b"SECTION" and i + 3 < len(lines) and lines[i + 3].strip() == b"HEADER":
                in_header = True
        elif code == b"9" and in_header:
            header.add(value.decode("ascii", "replace"))
        elif need and code in (b"5", b"105") and not in_header:
            handles.add(value.decode("ascii", "replace").upper())
            need = False
    return handles, header


def with_defaults(entity):
    # A group left out and the same group written with its default value
    # say the same: both are compared with the defaults filled in.
    for name, attr in entity.DXFATTRIBS._attribs.items():
        if attr.default is None or (attr.xtype is not None and str(attr.xtype).endswith("callback")):
            continue
        try:
            if not entity.dxf.hasattr(name):
                entity.dxf.set(name, attr.default)
        except Exception:
            pass


def justified(e):
    if e.dxftype() not in ("TEXT", "ATTRIB", "ATTDEF"):
        return False
    h = e.dxf.get("halign", 0)
    v = e.dxf.get("valign", 0)
    return (h != 0 or v != 0) and h not in (3, 5)


class Side:
    def __init__(self, doc, file_handles, foreign, is_source):
        self.doc = doc
        self.is_source = is_source
        self.copy_align = {}
        self.other = None
        self.file_handles = file_handles
        self.foreign = foreign  # handles no part of the comparison: made up, or added
        # Where each entity and record stands: its owner by the structure.
        self.parent = {}
        self.polyline = {}  # vertex handle -> its polyline
        for block in doc.blocks:
            owner = block.block_record.dxf.handle
            for e in block:
                self.parent[e.dxf.handle] = owner
                for sub in sub_entities(e):
                    self.parent[sub.dxf.handle] = e.dxf.handle
                    if sub.dxftype() == "VERTEX":
                        self.polyline[sub.dxf.handle] = e
        for table in TABLE_OF.values():
            head = getattr(doc, table).head
            for r in getattr(doc, table):
                self.parent[r.dxf.handle] = head.dxf.handle


def tags_of(entity, side, version, keep_handles):
    polyline = side.polyline.get(entity.dxf.handle)
    if polyline is not None:
        # A vertex without widths has its polyline's.
        for name in ("start_width", "end_width"):
            if not entity.dxf.hasattr(name) and polyline.dxf.hasattr("default_" + name):
                entity.dxf.set(name, polyline.dxf.get("default_" + name))
    if entity.dxftype() in ("TEXT", "ATTRIB", "ATTDEF"):
        if not justified(entity):
            if entity.dxf.hasattr("align_point") and entity.dxf.hasattr("insert"):
                if tuple(entity.dxf.align_point) == tuple(entity.dxf.insert):
                    entity.dxf.discard("align_point")
        elif not side.is_source:
            side.copy_align[entity.dxf.handle] = entity.dxf.get("align_point")
        elif not entity.dxf.hasattr("align_point"):
            # A justified text without one gets the point it stands at.
            entity.dxf.align_point = side.other.copy_align.get(entity.dxf.handle, (0, 0, 0))
    with_defaults(entity)
    tc = TagCollector(dxfversion=version, optional=True)
    try:
        entity.export_dxf(tc)
    except Exception as e:  # an entity ezdxf cannot export: compare its type only
        return [("export", type(e).__name__)]
    out = []
    skip_point = justified(entity)
    owner_seen = False
    in_group = False
    for i, t in enumerate(tc.tags):
        code, value = t.code, t.value
        if code == 0 and i > 0:
            break  # the followers of a polyline or a reference are compared by themselves
        if code == 102:
            in_group = str(value).startswith("{")
        if code in HANDLE_CODES:
            if not keep_handles:
                continue
            if str(value).upper() in side.foreign:
                value = "*"
        if code == 330 and not owner_seen and not in_group:
            owner_seen = True
            code, value = "owner", value
        if code in NAME_CODES and isinstance(value, str):
            value = value.upper()
        if code in (1, 3) and isinstance(value, str):
            value = unescape(value)
        if skip_point and code in (10, 20, 30):
            continue
        out.append((code, value))
    if entity.dxftype() in ("DICTIONARY", "ACDBDICTIONARYWDFLT"):
        # Entries in any order: a dictionary is keyed by name.
        first = next((i for i, t in enumerate(out) if t[0] == 3), len(out))
        entries = [(out[i], out[i + 1]) for i in range(first, len(out) - 1, 2) if out[i][0] == 3]
        tail = [t for t in out[first:] if t[0] not in (3, 350, 360)]
        out = out[:first] + [t for pair in sorted(entries, key=lambda p: str(p[0][1])) for t in pair] + tail
    return out


def norm(t):
    code, value = t
    if isinstance(value, float):
        return (code, "%.9g" % value if abs(value) > 1e-9 else "0")
    if isinstance(value, (tuple, list)) or (hasattr(value, "__iter__") and not isinstance(value, str)):
        return (code, tuple("%.9g" % v if abs(v) > 1e-9 else "0" for v in value))
    return (code, value)


def differences(a, b):
    na, nb = [norm(t) for t in a], [norm(t) for t in b]
    if na == nb:
        return None
    parts = []
    sm = difflib.SequenceMatcher(a=na, b=nb, autojunk=False)
    for op, i1, i2, j1, j2 in sm.get_opcodes():
        if op != "equal":
            parts.append("%s %s -> %s" % (op, na[i1:i2], nb[j1:j2]))
    return "; ".join(parts)


def owner_may_differ(a, src):
    """The source names its owner wrongly: no owner, no handle of the file,
    or another object than the one it stands in."""
    owner = a.dxf.get("owner")
    if not owner or owner.upper() not in src.file_handles:
        return True
    parent = src.parent.get(a.dxf.handle)
    return parent is not None and parent.upper() != owner.upper()


def compare_pair(a, b, src, dst, version, keep_handles, out):
    if a.dxftype() != b.dxftype():
        out.append("%s: type %s in the copy" % (describe(a), b.dxftype()))
        return
    tb = tags_of(b, dst, version, keep_handles)
    ta = tags_of(a, src, version, keep_handles)
    if a.dxftype() == "TABLE":  # the count is the writer's
        ta = [t for t in ta if t[0] != 70]
        tb = [t for t in tb if t[0] != 70]
    if owner_may_differ(a, src):
        ta = [t for t in ta if t[0] != "owner"]
        tb = [t for t in tb if t[0] != "owner"]
    if a.dxftype() == "DIMSTYLE" and not a.dxf.hasattr("dimtxsty"):
        tb = [t for t in tb if t[0] != 340]
    d = differences(ta, tb)
    if d:
        out.append("%s: %s" % (describe(a), d))


def describe(e):
    name = ""
    if e.dxf.hasattr("name"):
        name = " " + str(e.dxf.name)
    return "%s %s%s" % (e.dxftype(), e.dxf.handle, name)


def compare_header(src, dst, src_vars, out):
    for name in sorted(src_vars):
        if name in ("$HANDSEED", "$ACADMAINTVER"):
            continue
        if name == "$ACADVER" and src.doc.dxfversion <= "AC1009":
            continue
        if name not in src.doc.header:
            continue
        if name not in dst.doc.header:
            out.append("header %s missing" % name)
            continue
        a, b = src.doc.header[name], dst.doc.header[name]
        if norm(("", a)) != norm(("", b)):
            out.append("header %s: %r vs %r" % (name, a, b))
    if "$HANDSEED" in src_vars and "$HANDSEED" in dst.doc.header:
        if int(dst.doc.header["$HANDSEED"], 16) < int(src.doc.header["$HANDSEED"], 16):
            out.append("header $HANDSEED lowered")


def key(h):
    try:
        return int(h, 16)
    except ValueError:
        return 0


def by_handle(src, dst, version, out):
    keep_handles = src.doc.dxfversion > "AC1009"  # an R12 file names no owners: ezdxf makes them up
    for handle in sorted(src.file_handles, key=key):
        a = src.doc.entitydb.get(handle)
        if a is None:
            continue  # a record ezdxf does not keep (the section heads)
        b = dst.doc.entitydb.get(handle) if handle in dst.file_handles else None
        if b is None:
            out.append("%s missing" % describe(a))
            continue
        compare_pair(a, b, src, dst, version, keep_handles, out)
    for handle in sorted(dst.file_handles - src.file_handles, key=key):
        b = dst.doc.entitydb.get(handle)
        if b is not None:
            out.append("added %s" % describe(b))


def sub_entities(e):
    if e.dxftype() == "POLYLINE":
        return list(e.vertices) + ([e.seqend] if e.seqend else [])
    if e.dxftype() == "INSERT":
        return list(e.attribs) + ([e.seqend] if e.seqend and e.attribs else [])
    return []


def in_order(src, dst, version, out):
    for table_name in ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views", "viewports"):
        names_b = {}
        for r in getattr(dst.doc, table_name):
            names_b.setdefault(r.dxf.name.upper(), r)
        for r in getattr(src.doc, table_name):
            other = names_b.pop(r.dxf.name.upper(), None)
            if other is None:
                out.append("%s missing" % describe(r))
            else:
                compare_pair(r, other, src, dst, version, False, out)
        for r in names_b.values():
            out.append("added %s" % describe(r))
    blocks_b = {b.name.upper(): b for b in dst.doc.blocks}
    for block in src.doc.blocks:
        other = blocks_b.pop(block.name.upper(), None)
        if other is None:
            out.append("block %s missing" % block.name)
            continue
        ea, eb = list(block), list(other)
        for a, b in zip(ea, eb):
            compare_pair(a, b, src, dst, version, False, out)
            for va, vb in zip(sub_entities(a), sub_entities(b)):
                compare_pair(va, vb, src, dst, version, False, out)
        if len(ea) != len(eb):
            out.append("block %s: %d entities vs %d" % (block.name, len(ea), len(eb)))
    for b in blocks_b.values():
        out.append("added block %s" % b.name)


def main(source, copy):
    src_handles, src_vars = scan(source)
    dst_handles, _ = scan(copy)
    src_doc, dst_doc = ezdxf.readfile(source), ezdxf.readfile(copy)
    made_up = {h.upper() for h in src_doc.entitydb.keys()} - src_handles
    added = dst_handles - src_handles
    src = Side(src_doc, src_handles, made_up, True)
    dst = Side(dst_doc, dst_handles, added | made_up, False)
    src.other, dst.other = dst, src
    out = []
    compare_header(src, dst, src_vars, out)
    version = dst_doc.dxfversion
    entities = list(src_doc.modelspace())
    if entities and all(e.dxf.handle.upper() in src_handles for e in entities):
        by_handle(src, dst, version, out)
    else:
        in_order(src, dst, version, out)
    for line in out:
        print(line)
    if not [line for line in out if not line.startswith("added ")]:
        print("ok")
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
