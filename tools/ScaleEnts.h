#pragma once
// The scaling of a drawing to true size ("SFTX"). The ratio of true to
// drawn size comes from a dimension (its factor, or the number its text
// shows over what it measures), from a number text and a drawn length, or
// from two typed distances; the objects the user then selects are scaled
// about a base point, and dimensions among them keep the text they showed
// (their DIMLFAC divided by the ratio, their DIMSCALE multiplied by it).
//
// A ratio that is not a positive finite number (a text "0" or ".", a
// dimension that measures nothing) is refused with a message and nothing
// is scaled. Objects that cannot be changed (on a locked layer) stay as they
// are, and the command line says how many.

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/CString.h"

class CScaleEnts {
public:
    virtual ~CScaleEnts() = default;

    // What RatioFromEntity found.
    enum RatioSource { kNoRatio = 0, kTrueDistance = 1, kDimensionRatio = 2 };

    // The command step.
    static void ScaleDrawing();
    // True when a usable ratio was obtained (then in ratio).
    static bool GetScaleRatio(double& ratio);
    // The first id only: a number text gives its value (a true distance), a
    // dimension its ratio; kNoRatio for anything else.
    static int RatioFromEntity(const AcDbObjectIdArray& ids, double& value);
    // Not empty and only digits and '.'; the value is the leading number
    // ("1.2.3" reads 1.2). "1,000" and "-5" are no numbers.
    static bool IsNumberText(const CString& text, double& value);
    // The host's distance input, asked again while the answer is about 0;
    // false when the user gives none.
    static bool GetDistance(const CString& prompt, double& value);
    // The user's objects, scaled about a picked base point.
    static void ScaleSelection(double ratio);
    // True when every entity was transformed; failed counts those that were
    // not (they are left as they were).
    static bool TransformEntities(const AcDbObjectIdArray& ids, const AcGeMatrix3d& matrix, double ratio,
                                  int* failed = nullptr);
    // A ratio scaling can use: finite and above 1e-9.
    static bool IsUsableRatio(double ratio);
};
