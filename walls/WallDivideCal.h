#pragma once
// The division of wall centres at their crossings: model walls run from
// junction to junction, so each centre is to be extended a little, cut where
// it crosses another and its ends snapped to nearby crossings.
//
// Not built yet: the operation leaves every centre as it is, so a wall that
// another meets in a tee stays one wall.

#include "suite/BaseClassLib/KxArray.h"

class CEquidistantData;

class CWallDivideCal {
public:
    virtual ~CWallDivideCal() = default;

    // One line list and one arc list per wall parameter (count of them);
    // the extension length lies within 10 and 400. New pieces would be
    // appended to the list of the piece they were cut from.
    static void Divide(const KxArray<KxArray<CEquidistantData*>*>& lineArrays,
                       const KxArray<KxArray<CEquidistantData*>*>& arcArrays, double extendLength, int count);
};
