#pragma once
// The merging of texts that were broken into pieces ("KL" + "1" + "(2)" into
// "KL1(2)"): which single-line texts (and one-line multiline texts) of a
// selection belong together, in which order they read, and the writing of
// the joined string into the first piece while the others are erased.
//
// The pieces are grouped in four stages, each splitting the groups of the
// one before: by height, by rotation (a plain difference: 359 and 1 degrees
// are far apart), by line (near the first piece's base line, the group's
// box growing as pieces join), and by adjacency (a piece begins within the
// gap of another's right end). A stage opens a group at each piece not yet
// placed, in order, and takes in every later piece that passes, the
// lowest-placed first; the stages take the groups of the one before from
// the last to the first. The pieces of a group then read along the first
// piece's direction (bottom to top for 90 degrees, right to left for 180).
// Keys and spatial indexes keep the stages near n log n on large drawings
// with exactly the groups and order of the pairwise scans.

#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"
#include "suite/BaseClassLib/KxArray.h"

#include <cmath>

class AcDbText;
class CRecogniseSelSet;

// An unbounded line in the plan.
struct UnitePlanLine {
    AcGePoint2d point;
    AcGeVector2d direction; // unit length
    // Inline: the grouping asks it for every candidate pair.
    double DistanceTo(const AcGePoint3d& p) const {
        return std::fabs(direction.crossProduct(AcGeVector2d(p.x - point.x, p.y - point.y)));
    }
};

// One candidate text.
struct UniteTextData {
    AcDbObjectId id; // of the multiline text for one that shows one line
    CString content;
    AcDbExtents extents;  // as the text lies
    AcGePoint3d position; // z = 0
    double rotation = 0.0;
    double height = 0.0;
    UnitePlanLine baseLine;  // through the position, along the text
    UnitePlanLine leftEdge;  // through the box's lower- and upper-left corners
    UnitePlanLine rightEdge; // through its lower- and upper-right corners
    AcGePoint3d lowerLeft, lowerRight;

    // The geometry of a text open for write or in no database: its box is
    // measured at rotation 0 (the rotation is put back at once) and turned
    // back about the position. False when the text has no extents.
    bool Measure(AcDbText& text);
};

// One group to merge: its texts in reading order and the joined string.
struct UniteTextResult {
    AcDbObjectIdArray ids;
    CStringArray contents;
    CString merged;
    AcDbExtents extents;
    // The originals as the dialog lists them: "KL+1+(2)".
    CString JoinedOriginals() const;
};

// The dialog's merge conditions. Tolerances are whole drawing units (the
// rotation in degrees); a negative one counts as 0.
struct UniteTextSettings {
    int heightTol = 100;
    int rotationTol = 5;
    int lineTol = 50;
    int gapTol = 300;
    bool spaces = false;
};

class CUniteTextManage {
public:
    virtual ~CUniteTextManage() = default;

    // The candidates of the selection (texts, then one-line multiline texts)
    // grouped and ordered; returns how many results were appended.
    static int SearchMergeGroups(const CRecogniseSelSet& selection, const UniteTextSettings& settings,
                                 KxArray<UniteTextResult*>& results);
    static int GroupAndMergeTexts(const KxArray<UniteTextData*>& texts, const UniteTextSettings& settings,
                                  KxArray<UniteTextResult*>& results);
    // Writes the joined string into the first text (in the colour index when
    // asked) and erases the others; false, and nothing written or erased,
    // when the first text cannot be written.
    static bool MergeTextGroup(const UniteTextResult& result, bool changeColour, int colourIndex);
    // The result's texts become the pick-first selection; the view shows
    // them three times as wide and high as they are.
    static bool SelectAndZoomToResult(const UniteTextResult& result);
};
