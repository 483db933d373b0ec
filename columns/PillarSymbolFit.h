#pragma once
// The pairing of column outlines with their labels. Each column is measured
// to each label: a label (or a point of its leader) inside the outline is
// nearer than any outside (-10); otherwise the distance from its position,
// or from the points of its leader, and from the sides of its box, to the
// nearest vertex of the outline. Pairs that are each other's nearest within
// the reach are made pass by pass, so that each column gets at most one
// label and each label serves at most one column.
//
// Only the pairs within reach are measured: the columns near a label come
// from an index of the outlines' extents, which gives every column whose
// distance can be below the reach, and the lists and pairs are those of
// measuring every column against every label.

#include <utility>
#include <vector>

#include "db/AcDbExtents.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbPolyline;
class CPillarData;
class CTextAndLinkLine;

class CPillarSymbolFit {
public:
    // Distance of an entry for a label inside the outline.
    static constexpr double kInside = -10.0;

    // Sets the label of each record that is paired; nothing when either list is empty.
    static void Fit(KxArray<CPillarData*>& records, const KxArray<CTextAndLinkLine*>& labels,
                    double maxDistance);

    // The entry of one column (its outline and extents) and one label.
    static double Distance(const AcDbPolyline* outline, const AcDbExtents& extents,
                           const CTextAndLinkLine& label);

    // The entries within reach of each label: (item, distance) in item order.
    using Reach = std::vector<std::vector<std::pair<int, double>>>;
    // The mutual-nearest assignment over them: each label's candidates and
    // each item's candidates sorted by distance (equal ones in index order);
    // in each pass, in label order, a free label whose nearest item has it
    // as its own nearest takes that item. Passes go on while they pair and
    // fewer than min(items, labels) pairs exist. Returns (item, label) pairs
    // in the order they were made.
    static std::vector<std::pair<int, int>> Assign(int itemCount, const Reach& byLabel);
};
