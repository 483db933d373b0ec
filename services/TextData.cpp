#include "services/TextData.h"

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ge/AcGeTol.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"
#include "services/SymbolTypeParam.h"
#include "services/TextManage.h"
#include "services/TextRepeats.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/RegexLib/KxRegex.h"

// Boost 1.74 announces its own deprecated headers; they are not ours to change.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

PGETTEXTSTRINGFUN CTextData::s_GetTextFunPtr = nullptr;

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point2 = bg::model::point<double, 2, bg::cs::cartesian>;
using Box2 = bg::model::box<Point2>;

AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

bool Finite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Box2 BoxAround(const AcGePoint3d& p, double r) {
    return Box2(Point2(p.x - r, p.y - r), Point2(p.x + r, p.y + r));
}

bool ValidSize(const AcDbExtents& e) {
    const double w = e.maxPoint().x - e.minPoint().x;
    const double h = e.maxPoint().y - e.minPoint().y;
    return std::max(w, h) > 0.1;
}

} // namespace

// ---- records ----------------------------------------------------------------------

CString CTextData::StringOf(const AcDbEntity* entity, const ACHAR* own) {
    if (s_GetTextFunPtr)
        return s_GetTextFunPtr(entity);
    CString s = own;
    s.Trim();
    return s;
}

bool CTextData::SetText(const AcDbObjectId& id, bool boxCentre) {
    if (!id.isValid())
        return false;
    TKxAcDbOpenAcTion<AcDbEntity> entity(id);
    if (!entity)
        return false;
    if (const AcDbText* text = AcDbText::cast(entity.Get()))
        return SetText(text, boxCentre);
    return SetText(AcDbMText::cast(entity.Get()), boxCentre);
}

bool CTextData::SetText(const AcDbText* text, bool boxCentre) {
    if (!text)
        return false;
    id = text->objectId();
    strText = StringOf(text, text->textStringConst());
    dHeight = text->height();
    dRotation = text->rotation();
    ptPosition = Flat(text->position());
    extents = AcDbExtents();
    bValid = text->getGeomExtents(extents) == Acad::eOk && extents.isValidExtents() && ValidSize(extents);
    if (boxCentre)
        CTextManage::GetTextBoxCent(ptPosition, text);
    return true;
}

bool CTextData::SetText(const AcDbMText* mtext, bool boxCentre) {
    if (!mtext)
        return false;
    id = mtext->objectId();
    strText = StringOf(mtext, mtext->contentsConst());
    dHeight = mtext->textHeight();
    dRotation = mtext->rotation();
    {
        std::unique_ptr<AcDbMText> copy(static_cast<AcDbMText*>(mtext->clone()));
        // A kind of multiline text that cannot be copied keeps its own point.
        if (copy)
            copy->setAttachmentMovingLocation(AcDbMText::kBottomLeft);
        ptPosition = Flat(copy ? copy->location() : mtext->location());
    }

    extents = AcDbExtents();
    AcDbVoidPtrArray pieces;
    if (mtext->explode(pieces) != Acad::eOk) {
        kx::DeleteEntities(pieces);
        bValid =
            mtext->getGeomExtents(extents) == Acad::eOk && extents.isValidExtents() && ValidSize(extents);
        return true;
    }
    bool any = false;
    for (void* p : pieces) {
        const AcDbText* piece = AcDbText::cast(static_cast<AcDbEntity*>(p));
        AcDbExtents e;
        if (!piece || piece->getGeomExtents(e) != Acad::eOk || !e.isValidExtents())
            continue;
        if (any)
            extents.addExt(e);
        else
            extents = e;
        any = true;
    }
    bValid = any && ValidSize(extents);
    if (boxCentre && !pieces.isEmpty())
        if (const AcDbText* first = AcDbText::cast(static_cast<AcDbEntity*>(pieces[0])))
            CTextManage::GetTextBoxCent(ptPosition, first);
    kx::DeleteEntities(pieces);
    return true;
}

bool CTextData::Match(const CString& pattern, int group) {
    CKxWhat what;
    // The search finds the leftmost match, so a label that has a match at its
    // start gets that one: the match must begin there. Patterns that take the
    // identifier anywhere begin with ".*?"; those of a leading "@" (the label
    // begins with the identifier) begin with the identifier itself.
    if (!CKxRegex::getValue(pattern, strText, what, 0) || what.position(0) != 0 || group < 0 ||
        group >= what.size())
        return false;
    strMatch = what.str(group);
    for (int i = 0; i < what.size(); ++i)
        arrGroups.Add(what.str(i));
    return true;
}

bool CTextData::GetGeomPoints(AcArray<AcGePoint3d>& points) const {
    if (!bValid)
        return false;
    const double x0 = extents.minPoint().x, y0 = extents.minPoint().y;
    const double x1 = extents.maxPoint().x, y1 = extents.maxPoint().y;
    if (CRecogniseComFun::GetDirection(dRotation) != DIR_OTHER) {
        points.append(AcGePoint3d(x0, y0, 0));
        points.append(AcGePoint3d(x0, y1, 0));
        points.append(AcGePoint3d(x1, y1, 0));
        points.append(AcGePoint3d(x1, y0, 0));
        return true;
    }
    // Two sides along the text, two vertical ones through the extents'
    // left and right ends.
    double folded = std::fmod(dRotation, 2.0 * std::numbers::pi);
    if (folded < 0)
        folded += 2.0 * std::numbers::pi;
    if (folded > std::numbers::pi)
        folded -= std::numbers::pi;
    const double rise = (x1 - x0) * std::tan(folded);
    if (folded <= std::numbers::pi / 2.0) {
        // Rising to the right: from the lower left up to the right side.
        const AcGePoint3d b(x1, y0 + rise, 0);
        points.append(AcGePoint3d(x0, y0, 0));
        points.append(AcGePoint3d(x0, y0 + (y1 - b.y), 0));
        points.append(AcGePoint3d(x1, y1, 0));
        points.append(b);
    } else {
        // Falling to the right: from the upper left down to the right side.
        const AcGePoint3d i(x1, y1 + rise, 0);
        points.append(AcGePoint3d(x0, y1 + (y0 - i.y), 0));
        points.append(AcGePoint3d(x0, y1, 0));
        points.append(i);
        points.append(AcGePoint3d(x1, y0, 0));
    }
    return true;
}

bool CTextData::GetGeomLines(KxArray<AcGeLineSeg3d*>& lines) const {
    AcArray<AcGePoint3d> p;
    if (!GetGeomPoints(p))
        return false;
    for (int i = 0; i < 4; ++i)
        lines.append(new AcGeLineSeg3d(p[i], p[(i + 1) % 4]));
    return true;
}

CTextAndLinkLine::CTextAndLinkLine(const CTextAndLinkLine& other)
    : CTextData(other), arrLinkPoints(other.arrLinkPoints),
      pLinkLine(other.pLinkLine ? new LinkLine(*other.pLinkLine) : nullptr) {}

CTextAndLinkLine& CTextAndLinkLine::operator=(const CTextAndLinkLine& other) {
    if (this == &other)
        return *this;
    CTextData::operator=(other);
    arrLinkPoints = other.arrLinkPoints;
    LinkLine* chain = other.pLinkLine ? new LinkLine(*other.pLinkLine) : nullptr;
    delete pLinkLine;
    pLinkLine = chain;
    return *this;
}

CTextAndLinkLine::~CTextAndLinkLine() {
    delete pLinkLine;
}

// ---- gathering --------------------------------------------------------------------

namespace {

// Records of the ids in order: repeats of a kept record (position and
// string) and records the pattern does not match are dropped.
template <class Record>
int GatherRecords(KxArray<Record*>& records, const AcArray<AcDbObjectId>& ids, const wchar_t* pattern,
                  int group, bool removeRepeats, bool boxCentre, bool dropNonTexts) {
    KxArray<Record*> local;
    kx::services::RepeatIndex kept;
    for (const AcDbObjectId& id : ids) {
        auto record = std::make_unique<Record>();
        const bool isText = record->SetText(id, boxCentre);
        if (dropNonTexts && !isText)
            continue;
        const std::wstring key = kx::services::RepeatKey(record->strText, false);
        if (removeRepeats && kept.Find(record->ptPosition, key) >= 0)
            continue;
        if (pattern && !record->Match(CString(pattern), group))
            continue;
        if (removeRepeats)
            kept.Keep(record->ptPosition, key, local.length());
        local.append(record.release());
    }
    records.append(local);
    return local.length();
}

void TextIdsOf(const CRecogniseSelSet* selection, AcArray<AcDbObjectId>& ids) {
    selection->SelText(ids, CString());
    selection->SelMText(ids, CString());
}

void LeaderIdsOf(const CRecogniseSelSet* selection, AcArray<AcDbObjectId>& ids) {
    selection->SelLine(ids);
    selection->SelPolyline(ids);
}

} // namespace

int CTextDataGet::GetTexts(KxArray<CTextData*>& records, const CRecogniseSelSet* selection,
                           const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre) {
    if (!selection)
        return 0;
    AcArray<AcDbObjectId> ids;
    TextIdsOf(selection, ids);
    return GetTexts(records, ids, pattern, group, removeRepeats, boxCentre);
}

int CTextDataGet::GetTexts(KxArray<CTextData*>& records, const AcArray<AcDbObjectId>& ids,
                           const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre) {
    return GatherRecords(records, ids, pattern, group, removeRepeats, boxCentre, false);
}

int CTextDataGet::GetTexts(KxArray<CTextAndLinkLine*>& records, const CRecogniseSelSet* selection,
                           const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre) {
    if (!selection)
        return 0;
    AcArray<AcDbObjectId> ids;
    TextIdsOf(selection, ids);
    return GetTexts(records, ids, pattern, group, removeRepeats, boxCentre);
}

int CTextDataGet::GetTexts(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& ids,
                           const wchar_t* pattern, int group, bool removeRepeats, bool boxCentre) {
    return GatherRecords(records, ids, pattern, group, removeRepeats, boxCentre, removeRepeats && !pattern);
}

int CTextDataGet::GetTextAndLinkLine(KxArray<CTextAndLinkLine*>& records,
                                     const CRecogniseSelSet* textSelection,
                                     const CRecogniseSelSet* leaderSelection, const wchar_t* pattern,
                                     int group, bool removeRepeats, double distance) {
    if (!textSelection)
        return 0;
    const int found = GetTexts(records, textSelection, pattern, group, removeRepeats, false);
    if (found == 0)
        return 0;
    AcArray<AcDbObjectId> leaderIds;
    LeaderIdsOf(leaderSelection ? leaderSelection : textSelection, leaderIds);
    CreateLinkLine(records, leaderIds, distance);
    return found;
}

int CTextDataGet::GetTextAndLinkLine(KxArray<CTextAndLinkLine*>& records,
                                     const AcArray<AcDbObjectId>& textIds,
                                     const AcArray<AcDbObjectId>& leaderIds, const wchar_t* pattern,
                                     int group, bool removeRepeats, double distance) {
    const int found = GetTexts(records, textIds, pattern, group, removeRepeats, false);
    if (found == 0)
        return 0;
    CreateLinkLine(records, leaderIds, distance);
    return found;
}

// ---- leader chains ----------------------------------------------------------------

void CTextDataGet::CreateLinkLine(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& leaderIds,
                                  double distance) {
    if (records.isEmpty() || leaderIds.isEmpty())
        return;
    KxArray<LinkLine*> chains;
    TransLinkLine(chains, leaderIds);
    CreateLinkLine(records, chains, distance);
    chains.DeleteAll();
}

namespace {

// The end segments of the chains by their boxes, so that each label looks
// only at the chains near it. A value is chain * 2 + end (0 first, 1 last).
class ChainEnds {
public:
    explicit ChainEnds(const KxArray<LinkLine*>& chains) : m_chains(chains) {
        std::vector<Entry> entries;
        // A segment with an end that is not finite is near nothing.
        for (int c = 0; c < chains.length(); ++c) {
            if (!chains[c])
                continue;
            if (Usable(chains[c]->segFirst))
                entries.emplace_back(SegmentBox(chains[c]->segFirst), c * 2);
            if (chains[c]->nCount > 1 && Usable(chains[c]->segLast))
                entries.emplace_back(SegmentBox(chains[c]->segLast), c * 2 + 1);
        }
        m_tree = Tree(entries.begin(), entries.end());
    }

    // The chain whose end segment is nearest to the point and nearer than
    // the limit; of equal distances the earlier chain, and of one chain its
    // first segment. -1 when none is.
    int Nearest(const AcGePoint3d& point, double limit) const {
        if (!(limit > 0) || !Finite(point))
            return -1;
        int best = -1;
        double bar = limit;
        std::vector<Entry> near;
        m_tree.query(bgi::intersects(BoxAround(point, limit)), std::back_inserter(near));
        for (const Entry& e : near) {
            const LinkLine* chain = m_chains[e.second / 2];
            const AcGeLineSeg3d& seg = e.second % 2 == 0 ? chain->segFirst : chain->segLast;
            const double d = seg.distanceTo(point, AcGeContext::gTol);
            if (d < bar || (d == bar && best >= 0 && e.second < best)) {
                bar = d;
                best = e.second;
            }
        }
        return best < 0 ? -1 : best / 2;
    }

    void Remove(int chain) {
        const LinkLine* c = m_chains[chain];
        if (Usable(c->segFirst))
            m_tree.remove(Entry(SegmentBox(c->segFirst), chain * 2));
        if (c->nCount > 1 && Usable(c->segLast))
            m_tree.remove(Entry(SegmentBox(c->segLast), chain * 2 + 1));
    }

private:
    using Entry = std::pair<Box2, int>;
    using Tree = bgi::rtree<Entry, bgi::rstar<16>>;

    static bool Usable(const AcGeLineSeg3d& seg) {
        return Finite(seg.startPoint()) && Finite(seg.endPoint());
    }
    static Box2 SegmentBox(const AcGeLineSeg3d& seg) {
        const AcGePoint3d a = seg.startPoint(), b = seg.endPoint();
        return Box2(Point2(std::min(a.x, b.x), std::min(a.y, b.y)),
                    Point2(std::max(a.x, b.x), std::max(a.y, b.y)));
    }

    const KxArray<LinkLine*>& m_chains;
    Tree m_tree;
};

} // namespace

void CTextDataGet::CreateLinkLine(KxArray<CTextAndLinkLine*>& records, KxArray<LinkLine*>& chains,
                                  double distance) {
    if (records.isEmpty() || chains.isEmpty())
        return;
    ChainEnds ends(chains);
    std::vector<bool> taken(static_cast<std::size_t>(chains.length()), false);
    for (CTextAndLinkLine* record : records) {
        if (!record)
            continue;
        const double limit = distance > 0 ? distance + 1.0 : 2.0 * record->dHeight;
        int chain = ends.Nearest(record->ptPosition, limit);
        if (chain < 0 && record->bValid) {
            // The corners of the extents, in the plane of the chains.
            const AcGePoint3d& lo = record->extents.minPoint();
            const AcGePoint3d& hi = record->extents.maxPoint();
            const AcGePoint3d corners[4] = {AcGePoint3d(lo.x, lo.y, 0), AcGePoint3d(lo.x, hi.y, 0),
                                            AcGePoint3d(hi.x, hi.y, 0), AcGePoint3d(hi.x, lo.y, 0)};
            for (const AcGePoint3d& corner : corners)
                if ((chain = ends.Nearest(corner, limit)) >= 0)
                    break;
        }
        if (chain < 0)
            continue;
        ends.Remove(chain);
        taken[static_cast<std::size_t>(chain)] = true;
        LinkLine* link = chains[chain];
        if (record->pLinkLine != link)
            delete record->pLinkLine;
        record->pLinkLine = link;
        record->arrLinkPoints.append(link->ptStart);
        record->arrLinkPoints.append(link->ptEnd);
    }
    KxArray<LinkLine*> rest(chains.length());
    for (int c = 0; c < chains.length(); ++c)
        if (!taken[static_cast<std::size_t>(c)])
            rest.append(chains[c]);
    chains.removeAll();
    chains.append(rest);
}

namespace {

struct LeaderEnds {
    AcGePoint3d s, s2, e, e2; // start, second point, end, point before the end
    bool usable = false;
};

LeaderEnds EndsOf(const AcDbEntity* entity) {
    LeaderEnds ends;
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        ends.s = ends.e2 = Flat(line->startPoint());
        ends.e = ends.s2 = Flat(line->endPoint());
        ends.usable = true;
    } else if (const AcDbPolyline* pl = AcDbPolyline::cast(entity)) {
        const unsigned n = pl->numVerts();
        if (n < 2)
            return ends;
        for (unsigned i = 0; i < n; ++i) {
            double bulge = 0;
            pl->getBulgeAt(i, bulge);
            if (bulge != 0)
                return ends;
        }
        AcGePoint2d p;
        pl->getPointAt(0, p);
        ends.s.set(p.x, p.y, 0);
        pl->getPointAt(1, p);
        ends.s2.set(p.x, p.y, 0);
        pl->getPointAt(n - 1, p);
        ends.e.set(p.x, p.y, 0);
        pl->getPointAt(n - 2, p);
        ends.e2.set(p.x, p.y, 0);
        ends.usable = true;
    }
    return ends;
}

constexpr double kLeaderEndTolerance = 2.0;

bool Meets(const AcGePoint3d& a, const AcGePoint3d& b) {
    return CGeoBasicCalc::IsEqualPoint2d(a, b, kLeaderEndTolerance);
}

} // namespace

void CTextDataGet::TransLinkLine(KxArray<LinkLine*>& chains, const KxArray<AcDbEntity*>& entities) {
    const int n = entities.length();
    std::vector<LeaderEnds> ends(static_cast<std::size_t>(n));
    // The free ends of the entities not yet joined, by position; a value
    // is entity * 2 + end (0 start, 1 end).
    using Entry = std::pair<Point2, int>;
    std::vector<Entry> points;
    for (int i = 0; i < n; ++i) {
        ends[static_cast<std::size_t>(i)] = entities[i] ? EndsOf(entities[i]) : LeaderEnds();
        LeaderEnds& e = ends[static_cast<std::size_t>(i)];
        // An end that is not finite meets nothing.
        e.usable = e.usable && Finite(e.s) && Finite(e.e) && Finite(e.s2) && Finite(e.e2);
        if (!e.usable)
            continue;
        points.emplace_back(Point2(e.s.x, e.s.y), i * 2);
        points.emplace_back(Point2(e.e.x, e.e.y), i * 2 + 1);
    }
    bgi::rtree<Entry, bgi::rstar<16>> tree(points.begin(), points.end());
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    auto take = [&](int j) {
        const LeaderEnds& e = ends[static_cast<std::size_t>(j)];
        used[static_cast<std::size_t>(j)] = true;
        tree.remove(Entry(Point2(e.s.x, e.s.y), j * 2));
        tree.remove(Entry(Point2(e.e.x, e.e.y), j * 2 + 1));
    };
    // The first entity after i, in entity order, with an end at either free end.
    auto firstMeeting = [&](int i, const LinkLine& chain) {
        int first = -1;
        std::vector<Entry> near;
        for (const AcGePoint3d* free : {&chain.ptStart, &chain.ptEnd})
            tree.query(bgi::intersects(BoxAround(*free, kLeaderEndTolerance)), std::back_inserter(near));
        for (const Entry& p : near) {
            const int j = p.second / 2;
            if (j <= i || used[static_cast<std::size_t>(j)] || (first >= 0 && j >= first))
                continue;
            const LeaderEnds& e = ends[static_cast<std::size_t>(j)];
            if (Meets(chain.ptStart, e.s) || Meets(chain.ptStart, e.e) || Meets(chain.ptEnd, e.s) ||
                Meets(chain.ptEnd, e.e))
                first = j;
        }
        return first;
    };

    for (int i = 0; i < n; ++i) {
        const LeaderEnds& start = ends[static_cast<std::size_t>(i)];
        if (!start.usable || used[static_cast<std::size_t>(i)])
            continue;
        take(i);
        auto* chain = new LinkLine;
        chain->ids.append(entities[i]->objectId());
        chain->ptStart = start.s;
        chain->ptEnd = start.e;
        chain->nCount = 2;
        chain->segFirst.set(start.s, start.s2);
        chain->segLast.set(start.e2, start.e);
        for (int j; (j = firstMeeting(i, *chain)) >= 0;) {
            const LeaderEnds& e = ends[static_cast<std::size_t>(j)];
            if (Meets(chain->ptStart, e.s)) {
                chain->ptStart = e.e;
                chain->segFirst.set(e.e2, e.e);
            } else if (Meets(chain->ptStart, e.e)) {
                chain->ptStart = e.s;
                chain->segFirst.set(e.s, e.s2);
            } else if (Meets(chain->ptEnd, e.s)) {
                chain->ptEnd = e.e;
                chain->segLast.set(e.e2, e.e);
            } else {
                chain->ptEnd = e.s;
                chain->segLast.set(e.s, e.s2);
            }
            take(j);
            ++chain->nCount;
            chain->ids.append(entities[j]->objectId());
        }
        chains.append(chain);
    }
}

void CTextDataGet::TransLinkLine(KxArray<LinkLine*>& chains, const AcArray<AcDbObjectId>& ids) {
    KxArray<AcDbEntity*> entities;
    entities.OpenIds(ids, AcDb::kForRead);
    TransLinkLine(chains, entities);
    entities.CloseAll();
}

void CTextDataGet::TransLinkLine(KxArray<LinkLine*>& chains, const CRecogniseSelSet* selection) {
    if (!selection)
        return;
    AcArray<AcDbObjectId> ids;
    LeaderIdsOf(selection, ids);
    TransLinkLine(chains, ids);
}

// ---- component types --------------------------------------------------------------

int CTextDataGet::GetSymbolType(KxArray<CTextAndLinkLine*>& records, const CRecogniseSelSet* selection,
                                const KxArray<SymbolTypeParam*>& rules, int group, bool removeRepeats) {
    KxArray<CTextAndLinkLine*> local;
    GetTextAndLinkLine(local, selection, selection, nullptr, group, removeRepeats, -1);
    SetGJType(local, rules, group);
    records.append(local);
    return local.length();
}

int CTextDataGet::GetSymbolType(KxArray<CTextAndLinkLine*>& records, const AcArray<AcDbObjectId>& ids,
                                const KxArray<SymbolTypeParam*>& rules, int group, bool removeRepeats) {
    KxArray<CTextAndLinkLine*> local;
    GetTextAndLinkLine(local, ids, ids, nullptr, group, removeRepeats, -1);
    SetGJType(local, rules, group);
    records.append(local);
    return local.length();
}

void CTextDataGet::SetGJType(KxArray<CTextAndLinkLine*>& records, const KxArray<SymbolTypeParam*>& rules,
                             int group) {
    if (records.isEmpty() || rules.isEmpty())
        return;
    std::vector<bool> keep(static_cast<std::size_t>(records.length()), true);
    for (int i = records.length() - 1; i >= 0; --i) {
        CTextAndLinkLine* record = records[i];
        if (!record)
            continue;
        bool typed = false;
        for (const SymbolTypeParam* rule : rules) {
            if (rule && record->Match(rule->strRegex, group)) {
                record->nGJType = rule->nType;
                typed = true;
                break;
            }
        }
        if (!typed) {
            delete record;
            keep[static_cast<std::size_t>(i)] = false;
        }
    }
    KxArray<CTextAndLinkLine*> kept(records.length());
    for (int i = 0; i < records.length(); ++i)
        if (keep[static_cast<std::size_t>(i)])
            kept.append(records[i]);
    records.removeAll();
    records.append(kept);
}
