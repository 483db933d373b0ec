#pragma once
// The wall recognition driver: one wall conversion. For every wall parameter
// it selects the edge entities by layer (and colour) in the range, turns
// walls drawn as constant-width polylines into pairs, finds the pairs of
// parallel edges and concentric arcs at the parameter's widths and their
// centres (pairs/), and hands all pieces through the calculators: joins
// across openings, alignment onto neighbouring and existing walls, uniting,
// division at crossings and trimming at shaft and concrete walls. Then it
// registers the wall types and creates the walls, by type and width
// ("TWQ240") or under the names of wall labels ("Q1"), inside one project
// transaction, and hands back every straight wall edge line for the door
// and window recognition.
//
// Reported on the command line, the run going on:
//   "\n不能取得墙 %s 的类型ID"  a parameter whose type is not in the catalogue;
//   "\n墙标示符“%s”无法构成正则表达式，墙未按标注命名。"  a wall identifier
//       that makes no valid pattern (no text names a wall then);
// and the failures of registration and creation (walls/WallDraw.h).
// Widths of 0 or less are left out of a parameter's widths; a run without
// any pair ends silently, registering nothing and leaving edgesOut alone.

#include <vector>

#include "base/AcArray.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"
#include "suite/BaseClassLib/KxArray.h"
#include "suite/CadBaseLib/GeEdge.h"
#include "walls/WallParam.h"

class CEquidistantData;
class CRecogniseSelSet;
class CResbufList;
class CTextAndLinkLine;

using WallPairArrays = KxArray<KxArray<CEquidistantData*>*>;
using WallTextGroups = KxArray<KxArray<CTextAndLinkLine*>*>;

class CWallRecManage {
public:
    // Takes the wall tolerances of the recognition context.
    CWallRecManage();

    // The pair search's deviation angle, in degrees.
    void SetJPAngle(double angle) { m_dJPAngle = angle; }

    // rangeSel: the range (whole drawing or picked objects), without layers
    // of its own; openingSel: the door/window/hole edge layers, or null;
    // convertOpenings is carried for the caller and not read; a merge
    // distance below 1 counts as 1; nameSel: the wall label layers, or null,
    // with the wall identifier ("Q" names walls by texts containing Q, "@Q"
    // by texts beginning with it).
    void DoTrans(const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                 const CRecogniseSelSet* openingSel, int convertOpenings, int mergeDistance,
                 CArray<CGeEdge>& edgesOut, const CRecogniseSelSet* nameSel, const CString& nameIdentifier);
    // Every wall under the names of wall labels where there are some (the
    // shear-wall form); without labels as DoTrans without openings.
    void DoTransByName(const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                       const CRecogniseSelSet* nameSel, const CString& nameIdentifier, int mergeDistance,
                       CArray<CGeEdge>& edgesOut);
    // The recognition of DoTrans without joins across openings and without
    // creation: one new line list and one arc list per parameter are
    // appended to the arrays (the caller owns them and their pairs), and one
    // type code per parameter. Returns the number of pairs found; with none
    // the pairs are deleted and the lists stay, empty.
    int DoTransGroups(WallPairArrays& lineArrays, WallPairArrays& arcArrays, AcArray<int>& typeCodes,
                      CArray<CGeEdge>& edgesOut, const WallParamArray& params,
                      const CRecogniseSelSet& rangeSel, int mergeDistance);

    // The selection filter of a parameter: its layers, and its colours (one
    // colour item, or an "<or" group at the end for several).
    static void AddParamFilter(CResbufList& filter, const WallParam& param);
    // The label texts of the identifier on the label layers, with their
    // leaders, grouped by content without regard to case (groups in order of
    // their first text); the caller owns the groups. Returns their number.
    static int GroupNameTexts(WallTextGroups& groups, const CRecogniseSelSet* nameSel,
                              const CString& identifier);
    // The pairs of the parameters that have any, one run per type code in
    // order of first appearance (line pairs, then arc pairs, parameter by
    // parameter); counts gives each run's length. data borrows the pairs.
    static void GroupByType(AcArray<int>& types, AcArray<int>& counts, KxArray<CEquidistantData*>& data,
                            const WallPairArrays& lineArrays, const WallPairArrays& arcArrays,
                            const AcArray<int>& typeCodes, int count);
    // The walls named by each text group, then the rest by type and width.
    static void DrawByNames(const AcArray<int>& types, const AcArray<int>& counts,
                            const KxArray<CEquidistantData*>& data, const WallTextGroups& groups);
    // The pairs one text group names: the first text with a pair within
    // kNameReach of its box fixes the type run (its nearest pair below
    // kNameReach + 1); each later text takes its nearest pair of that run.
    // Taken pairs leave data and their run. Returns how many were taken.
    static int TakeNamedWalls(int& type, KxArray<CEquidistantData*>& taken, const AcArray<int>& types,
                              AcArray<int>& counts, KxArray<CEquidistantData*>& data,
                              const KxArray<CTextAndLinkLine*>& group);

    static constexpr double kNameReach = 1000.0;

    // The largest admissible width of each parameter in the last run, as the
    // joins across openings take them: index-parallel to the parameters, 0
    // for one whose type was not found or that has no width above 0.
    const std::vector<double>& GetMaxWidths() const { return m_arrMaxWidth; }

    // The tolerances of the run, in this order.
    double m_dMinLenScale = 3;
    double m_dUniteLineTol = 5;
    double m_dDistScaleTol = 1.5; // loaded, not used
    double m_dWidthTol = 9;
    double m_dExtendLen = 500;
    double m_dUniteMaxLen = 1000;
    double m_dPillarLen = 800;
    double m_dJPAngle = 0;

private:
    std::vector<double> m_arrMaxWidth;

    struct Run;
    // Steps shared by DoTrans and DoTransGroups: the pair search of every
    // parameter; false when no pair was found (the pairs are gone then).
    bool FindPairs(Run& run, const WallParamArray& params, const CRecogniseSelSet& rangeSel,
                   int mergeDistance, bool withAngle);
    // The edge output, alignment, uniting, division and the obstacles.
    void Finish(Run& run, CArray<CGeEdge>& edgesOut);
};
