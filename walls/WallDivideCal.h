#pragma once
// The division of wall centres at their crossings: model walls run from
// junction to junction. Every centre of every parameter is extended a
// little (lines by the extension length at both ends, arcs by as much but at
// most 5 degrees, unless that would close the circle), the extended centres
// are crossed with each other, and each centre is cut at its crossings:
// - a straight centre's end moves to a crossing within max(width / 2, 300)
//   of it, out (a wall stopping short) or back (a wall running past); its
//   start likewise; crossings closer than that to each other count once;
// - an arc's end moves to the farthest crossing within half its width (as an
//   angle) of it;
// - between its ends a centre is cut at every remaining crossing, the first
//   piece keeping the record and each further piece a new record of the
//   same width, appended to the list of the parameter it came from.
// A centre without crossings, of length zero or an arc of radius zero is
// left as it was.

#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

class CWallDivideCal {
public:
    virtual ~CWallDivideCal() = default;

    // One line list and one arc list per wall parameter (count of them);
    // the driver keeps the extension length within 10 and 400.
    static void Divide(const KxArray<KxArray<CEquidistantData*>*>& lineArrays,
                       const KxArray<KxArray<CEquidistantData*>*>& arcArrays, double extendLength, int count);
};
