#pragma once
// The column outline recognisers, one per kind of drawing entity. Each
// selects its entities through the run's selection, turns them into closed
// outlines (new AcDbPolylines in no database, owned by the caller once they
// are appended) and keeps those whose size lies in its ranges:
//   CPillarEntity<AcDbSolid>, <AcDbHatch>, <AcDbRegion>  filled outlines
//   CCommonPillarTrans  polylines (closed, nearly closed or wide), loose
//                       lines and arcs, and the visible edges of 3D faces
//   CBlockPillarTrans   the largest outline inside each block reference
//   CCirclePillarTrans  circles, a circle inside a larger one dropped
// A recogniser whose range is empty or inverted (max below min + 0.5)
// selects nothing. Entities that cannot be opened, converted or measured are
// skipped; every outline not handed to the caller is deleted.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "geometry/TransToPolyline.h"
#include "suite/BaseClassLib/KxArray.h"

class AcDbArc;
class AcDbEntity;
class AcDbLine;
class AcDbPolyline;
class AcDbRegion;
class AcDbSolid;
class AcDbHatch;
class CRecogniseSelSet;

class IPillarRecognise {
public:
    // Selects the recogniser's own entities in the selection and recognises
    // them; returns the number of outlines appended.
    virtual int Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const = 0;
    // Recognises among open entities (of any kind; the recogniser takes its own).
    virtual int RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                                  const KxArray<AcDbEntity*>& entities) const = 0;
    virtual ~IPillarRecognise() = default;
};

class CPillarTransBase : public IPillarRecognise {
public:
    virtual void SetAreaRange(double minArea, double maxArea);
    virtual void SetLengthRange(double minLength, double maxLength);
    // The tolerance handed to the outline conversions (gaps closed, ends joined).
    virtual void SetMaxEqualLength(double length);
    // True without an area range, or when the outline's area lies in it.
    virtual bool IsFit(const AcDbPolyline* outline) const;
    virtual int RecogniseFromVoidEnts(KxArray<AcDbPolyline*>& outlines, const AcArray<void*>& entities) const;
    // Opens the ids for reading, recognises and closes them; 0 for no ids.
    virtual int RecogniseFromIds(KxArray<AcDbPolyline*>& outlines, const AcArray<AcDbObjectId>& ids) const;

    bool IsAreaRangeSet() const { return m_bAreaRange; }
    bool IsLengthRangeSet() const { return m_bLengthRange; }
    double GetMinArea() const { return m_dMinArea; }
    double GetMaxArea() const { return m_dMaxArea; }
    double GetMinLength() const { return m_dMinLength; }
    double GetMaxLength() const { return m_dMaxLength; }
    double GetMaxEqualLength() const { return m_dMaxEqualLength; }

protected:
    // An empty or inverted range.
    static bool IsEmptyRange(double minimum, double maximum) { return maximum < minimum + 0.5; }
    // Appends the outlines that fit the area range and deletes the others;
    // returns how many were appended.
    int AppendFitting(KxArray<AcDbPolyline*>& outlines, KxArray<AcDbPolyline*>& found) const;

    double m_dMaxArea = 999999999999.0;
    double m_dMinArea = 0;
    bool m_bAreaRange = false;
    double m_dMinLength = 0;
    double m_dMaxLength = 99999999.0;
    bool m_bLengthRange = false;
    double m_dMaxEqualLength = 0.5;
};

// Solids, hatches and regions: every outline the entity gives (a hatch one
// per loop, overlapping loops united).
template <class T>
class CPillarEntity : public CTransToPolyline, public CPillarTransBase {
public:
    int Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const override;
    int RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                          const KxArray<AcDbEntity*>& entities) const override;
};

extern template class CPillarEntity<AcDbSolid>;
extern template class CPillarEntity<AcDbHatch>;
extern template class CPillarEntity<AcDbRegion>;

class CCirclePillarTrans : public CPillarTransBase {
public:
    // The area range becomes the range of the radius.
    void SetAreaRange(double minArea, double maxArea) override;
    int Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const override;
    // Of two circles that overlap (in run mode 7: whose centres lie closer
    // than 10) the smaller is dropped; the others within the radius range
    // become outlines.
    int RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                          const KxArray<AcDbEntity*>& entities) const override;
};

class CCommonPillarTrans : public CPillarTransBase {
public:
    // False with an empty or inverted range that is set.
    bool IsValidTrans() const;
    int Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const override;
    // Polylines closed or widened into outlines (one that cannot be is taken
    // apart into its lines and arcs); loose lines and arcs, the visible edges
    // of 3D faces (100 long or more) and the pieces of other entities closed
    // into loops by the minimal-loop search. Block references, solids,
    // hatches, regions and circles are left to their own recognisers.
    int RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                          const KxArray<AcDbEntity*>& entities) const override;

    // Takes out of the list (deleting nothing) the lines that would only
    // confuse the loop search:
    // - lines shorter than 10 (ticks, dots);
    // - lines shorter than 50 whose ends both lie farther than 10 from every
    //   other line: marks across corners, which could only cut loops;
    // - hatch strokes: three or more parallel lines (0.001) side by side at
    //   equal spacing (within 1e-6 of it), each with both ends on other lines
    //   (within 1.5) away from those lines' ends, all ending on the edges of
    //   one outline (lines that share an edge, or whose edges meet within 10).
    // The lines are judged as the list holds them, before any is taken out.
    static void RemoveInValidLines(KxArray<AcDbLine*>& lines);

private:
    int LoopsFromLinesArcs(KxArray<AcDbPolyline*>& found, KxArray<AcDbLine*>& lines,
                           const KxArray<AcDbArc*>& arcs) const;
};

class CBlockPillarTrans : public CPillarTransBase {
public:
    static constexpr int kRecogniseClassNum = 5;

    // The inner recognisers: circles, polylines and loose curves, solids,
    // hatches, regions; they keep their own (unset) ranges.
    CBlockPillarTrans();
    CBlockPillarTrans(const CBlockPillarTrans& other);
    CBlockPillarTrans& operator=(const CBlockPillarTrans& other);
    ~CBlockPillarTrans() override;

    int Recognise(KxArray<AcDbPolyline*>& outlines, const CRecogniseSelSet& selection) const override;
    // For each block reference that is not too large (its extents beyond
    // the maximum length, or without a length range its box beyond the
    // maximum area): its pieces, nested references taken apart too, handed
    // to the inner recognisers; the largest outline found (the first of
    // equal ones) is appended.
    int RecogniseFromEnts(KxArray<AcDbPolyline*>& outlines,
                          const KxArray<AcDbEntity*>& entities) const override;

    // The pieces of a block reference, nested references exploded in turn
    // (32 levels at most, so that a block that holds itself ends); the
    // caller owns them.
    static void GetPillarEntitys(KxArray<AcDbEntity*>& pieces, const AcDbEntity* reference, int depth = 0);

private:
    void MakeInner();
    CPillarTransBase* m_inner[kRecogniseClassNum] = {};
};
