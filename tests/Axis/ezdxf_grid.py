"""Reads a converted drawing with ezdxf, as an independent reader would, and
prints its grid model: a line per grid layer and entity kind ("KX_轴网 LINE
13"), a line per axis with its name ("axis 1"), both sorted, then "read".
Exits non-zero when the file does not read.
"""
import collections
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # any failure to read is a failure of the writer
        print("read error: %s: %s" % (type(e).__name__, e))
        return 2
    kinds = collections.Counter()
    axes = []
    for e in doc.modelspace():
        if not e.has_xdata("KX_MODEL") or not e.dxf.layer.startswith("KX_"):
            continue
        data = [value for _, value in e.get_xdata("KX_MODEL")]
        kinds["%s %s" % (e.dxf.layer, e.dxftype())] += 1
        if data and data[0] == "AXIS":
            axes.append(data[3])
    for k in sorted(kinds):
        print("%s %d" % (k, kinds[k]))
    for name in sorted(axes):
        print("axis %s" % name)
    print("read")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
