/*
 * Finds grid bubbles by pairing circles with the one or two texts inside them. Selected entities
 * are opened and sorted into a Candidates object, which turns ellipses, polylines, multiline texts
 * and block contents into plain circles and texts; Match then compares boxes and builds the
 * records. Records hold clones, so the sources can be closed and the temporary entities deleted
 * after matching. The main run also measures the common radius and drops bubbles far from it.
 * CommonRecognise gathers its input differently but ends in the same Match.
 */
#include "Axis/AxisSymbolManage.h"

#include "Axis/BubbleParts.h"
#include "Axis/RadiusVotes.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "geometry/SelectionSort.h"
#include "geometry/UniteEntity.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

using kx::axis::CircleOfEllipse;
using kx::axis::TextLike;

constexpr double kDefaultRadius = 200.0;
// Arcs of a closed polyline are one circle when radius and centre agree to this.
constexpr double kArcAgreement = 1.0;
// An open polyline closes on a circle when its ends are no farther apart.
constexpr double kOpenGap = 5.0;

void DeletePieces(AcDbVoidPtrArray& pieces) {
    for (void* p : pieces)
        delete static_cast<AcDbEntity*>(p);
    pieces.removeAll();
}

// An attribute's own invisible flag and its visibility as an entity are separate settings, so both
// are asked.
bool IsShown(const AcDbAttribute* attribute) {
    return !attribute->isInvisible() && attribute->visibility() == AcDb::kVisible &&
           attribute->textStringConst()[0] != 0;
}

// A closed polyline made of arcs of one circle.
AcDbCircle* CircleOfClosedPolyline(const AcDbPolyline* pline) {
    AcDbVoidPtrArray pieces;
    AcDbCircle* circle = nullptr;
    if (pline->explode(pieces) == Acad::eOk && !pieces.isEmpty()) {
        const AcDbArc* first = AcDbArc::cast(static_cast<AcDbEntity*>(pieces[0]));
        bool one = first != nullptr;
        // Every piece is compared with the first one, not with its neighbour, so small differences
        // cannot add up around the polyline. With a first radius of 400, pieces of 400.6 and 399.2
        // pass and one of 401.5 rules the circle out, as does a straight piece.
        for (int i = 1; one && i < pieces.length(); ++i) {
            const AcDbArc* arc = AcDbArc::cast(static_cast<AcDbEntity*>(pieces[i]));
            one = arc && std::fabs(arc->radius() - first->radius()) <= kArcAgreement &&
                  arc->center().distanceTo(first->center()) <= kArcAgreement;
        }
        if (one)
            circle = new AcDbCircle(first->center(), AcGeVector3d::kZAxis, first->radius());
    }
    // Must follow the making of the circle, because first points into these pieces.
    DeletePieces(pieces);
    return circle;
}

// An open polyline approximating a circle whose ends nearly meet: the
// diameter runs from its first vertex to its middle one.
AcDbCircle* CircleOfOpenPolyline(const AcDbPolyline* pline) {
    AcDbVoidPtrArray pieces;
    // Exploding serves only to count the segments: an open polyline of n segments has vertices 0
    // to n. With 8 segments, vertices 0, 4 and 8 are read below.
    const bool exploded = pline->explode(pieces) == Acad::eOk;
    const int n = exploded ? pieces.length() : 0;
    DeletePieces(pieces);
    if (n <= 1)
        return nullptr;
    AcGePoint3d first, middle, last;
    if (pline->getPointAt(0, first) != Acad::eOk || pline->getPointAt(n / 2, middle) != Acad::eOk ||
        pline->getPointAt(n, last) != Acad::eOk)
        return nullptr;
    if (first.distanceTo(last) > kOpenGap)
        return nullptr;
    // A first vertex at (0, 0) and a middle one at (800, 0) give the centre (400, 0) and the
    // radius 400.
    const AcGePoint3d centre = first + (middle - first) / 2.0;
    return new AcDbCircle(centre, AcGeVector3d::kZAxis, first.distanceTo(middle) / 2.0);
}

// The working lists of one search over entities. Candidates may be the
// caller's entities; what is made here is deleted at the end.
struct Candidates {
    // These two lists are what gets matched, and they mix borrowed and made entities. Whatever is
    // made here stands in a made list as well, and the destructor deletes through those lists
    // alone, so the caller's entities survive.
    KxArray<AcDbCircle*> circles;
    KxArray<AcDbText*> texts;
    KxArray<AcDbCircle*> madeCircles;
    KxArray<AcDbText*> madeTexts;
    KxArray<AcDbEntity*> nestedCircles;
    KxArray<AcDbEntity*> nestedTexts;

    ~Candidates() {
        madeCircles.DeleteAll();
        madeTexts.DeleteAll();
    }
    void AddMade(AcDbCircle* circle) {
        // The polyline conversions return null for a shape that is no circle, so callers may pass
        // their result on untested.
        if (circle) {
            circles.append(circle);
            madeCircles.append(circle);
        }
    }
    void AddMade(AcDbText* text) {
        texts.append(text);
        madeTexts.append(text);
    }
    // Each text piece of the multiline text.
    void AddMText(const AcDbMText* mtext) {
        AcDbVoidPtrArray pieces;
        if (mtext->explode(pieces) == Acad::eOk) {
            for (void*& p : pieces) {
                if (AcDbText* text = AcDbText::cast(static_cast<AcDbEntity*>(p))) {
                    AddMade(text);
                    // The text now belongs to madeTexts. Without the null, DeletePieces would
                    // delete it and leave a dangling pointer in both lists.
                    p = nullptr;
                }
            }
        }
        DeletePieces(pieces);
    }
    void AddNested(const AcDbEntity* entity) {
        CRecogniseSelSet::ExplodeGetEntity(nestedCircles, entity, AcDbCircle::desc());
        CRecogniseSelSet::ExplodeGetEntity(nestedTexts, entity, AcDbText::desc());
    }
    void AddAttributes(const AcDbBlockReference* reference) {
        std::unique_ptr<AcDbObjectIterator> it(reference->attributeIterator());
        if (!it)
            return;
        for (it->start(); !it->done(); it->step()) {
            // An attribute without an object id cannot be opened by id, so it is read straight
            // from the iterator; the others are opened through their id.
            if (it->objectId().isNull()) {
                if (const AcDbAttribute* attribute = AcDbAttribute::cast(it->entity());
                    attribute && IsShown(attribute))
                    AddMade(TextLike(attribute, attribute->textStringConst()));
                continue;
            }
            TKxAcDbOpenAcTion<AcDbAttribute> attribute(it->objectId());
            if (attribute && IsShown(attribute.Get()))
                AddMade(TextLike(attribute.Get(), attribute.Get()->textStringConst()));
        }
    }
    // The pieces of a block reference one level down; a piece is taken over
    // or deleted.
    void AddBlockPiece(AcDbEntity* piece) {
        // A circle or a non-empty text becomes a candidate itself and returns early, past the
        // delete at the end. Other pieces are only copied or converted, so they are deleted there.
        if (AcDbCircle* circle = AcDbCircle::cast(piece)) {
            AddMade(circle);
            return;
        }
        // Attributes and attribute definitions derive from AcDbText, so both must be tested before
        // the plain text case, which would otherwise catch them.
        if (const AcDbAttribute* attribute = AcDbAttribute::cast(piece)) {
            if (IsShown(attribute))
                AddMade(TextLike(attribute, attribute->textStringConst()));
        } else if (AcDbAttributeDefinition::cast(piece)) {
            // Definitions show no name in a reference.
        } else if (AcDbText* text = AcDbText::cast(piece)) {
            if (text->textStringConst()[0] != 0) {
                AddMade(text);
                return;
            }
        } else if (const AcDbMText* mtext = AcDbMText::cast(piece)) {
            AddMText(mtext);
        } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(piece)) {
            AddMade(CircleOfEllipse(ellipse));
        } else if (const AcDbPolyline* pline = AcDbPolyline::cast(piece)) {
            // Only closed polylines count inside a block; Add also tries open ones that stand in
            // the drawing itself.
            if (pline->isClosed())
                AddMade(CircleOfClosedPolyline(pline));
        } else {
            // A block reference inside the block ends up here too, so its circles and texts arrive
            // through the nested lists.
            AddNested(piece);
        }
        delete piece;
    }
    void Add(const AcDbEntity* entity) {
        if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
            // The entity is borrowed, not copied. The cast is needed because the lists hold
            // non-const pointers; matching only reads and clones what they point to.
            circles.append(const_cast<AcDbCircle*>(circle));
        } else if (const AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(entity)) {
            // A definition outside a block reference is named by its tag, whereas AddBlockPiece
            // passes definitions over.
            AddMade(TextLike(def, def->tagConst()));
        } else if (const AcDbText* text = AcDbText::cast(entity)) {
            texts.append(const_cast<AcDbText*>(text));
        } else if (const AcDbMText* mtext = AcDbMText::cast(entity)) {
            AddMText(mtext);
        } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(entity)) {
            AddMade(CircleOfEllipse(ellipse));
        } else if (const AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
            AddMade(pline->isClosed() ? CircleOfClosedPolyline(pline) : CircleOfOpenPolyline(pline));
        } else if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity)) {
            AddAttributes(reference);
            AcDbVoidPtrArray pieces;
            // When the explode fails, the attributes taken just before still remain candidates.
            if (reference->explode(pieces) != Acad::eOk) {
                DeletePieces(pieces);
                return;
            }
            for (void* p : pieces)
                AddBlockPiece(static_cast<AcDbEntity*>(p));
        } else {
            AddNested(entity);
        }
    }
    // The pieces found inside other entities join the candidates last.
    void TakeNested() {
        for (AcDbEntity* e : nestedCircles)
            AddMade(static_cast<AcDbCircle*>(e));
        for (AcDbEntity* e : nestedTexts)
            AddMade(static_cast<AcDbText*>(e));
        // The pieces now belong to the made lists, so the nested lists are emptied without
        // deleting.
        nestedCircles.removeAll();
        nestedTexts.removeAll();
    }
};

bool BoxOf(const AcDbEntity* entity, AcDbExtents& box) {
    return entity->getGeomExtents(box) == Acad::eOk && box.isValidExtents();
}

// The tests of IsZF that do not depend on the circle.
bool CanName(const AcDbText* text, int maxTextLen, AcDbExtents& box) {
    if (!text || !text->isKindOf(AcDbText::desc()))
        return false;
    // A limit of 0 or less switches the whole length test off, including the check for an empty
    // text. With a limit of 3, a text of three characters passes and one of four does not.
    if (maxTextLen > 0) {
        const std::size_t length = std::wcslen(text->textStringConst());
        if (length < 1 || length > static_cast<std::size_t>(maxTextLen))
            return false;
    }
    if (!BoxOf(text, box))
        return false;
    // A box narrower than 1.0 along x rules the text out; its height is not looked at.
    return box.maxPoint().x - box.minPoint().x >= 1.0;
}

// A positive tol demands a margin and a negative one lets the text stick out. For a circle box
// from 0 to 800, tol 10 needs the text strictly between 10 and 790 on both axes, and tol -10
// between -10 and 810. The circle counts by its box, so a text in a corner outside the round can
// pass.
bool Inside(const AcDbExtents& circle, const AcDbExtents& text, double tol) {
    return circle.maxPoint().x > text.maxPoint().x + tol && circle.maxPoint().y > text.maxPoint().y + tol &&
           circle.minPoint().x < text.minPoint().x - tol && circle.minPoint().y < text.minPoint().y - tol;
}

} // namespace

// The settings are read once, when the manager is built; matching and the joining of names use
// these members and do not ask the tolerance object again.
CAxisSymbolManage::CAxisSymbolManage() {
    const CTolerance* tol = CRecigniseManage::Instance()->GetTolerance();
    m_dExtTol = tol->GetAxisExtTol();
    m_nBlockNum = tol->GetAxisBlockNum();
    m_nMaxTextLen = tol->GetAxisMaxTextLen();
    m_strLink = tol->GetAxisLink();
}

int CAxisSymbolManage::Recognise(KxArray<AxisSymbolData*>& symbols, CRecogniseSelSet* selSet,
                                 const AcArray<AcDbObjectId>* pickedIds) {
    m_pSelSet = selSet;
    m_pPickedIds = pickedIds;
    // A list of its own keeps the radius and the clean-up below from touching records that the
    // caller's list already holds.
    KxArray<AxisSymbolData*> found;
    Recognise(found);
    // Set here as well, because the search returns before setting it when there is no selection.
    m_dCommonRadius = GetCommonRadius(found);
    ClearDirtyData(found, m_dCommonRadius);
    symbols.append(found);
    return found.length();
}

int CAxisSymbolManage::Recognise(KxArray<AxisSymbolData*>& symbols) {
    return UniteRecognise(symbols);
}

double CAxisSymbolManage::GetCommonRadius(const KxArray<AxisSymbolData*>& symbols) const {
    std::vector<double> radii;
    // The list must hold no null records, since each one is read untested.
    for (const AxisSymbolData* s : symbols)
        radii.push_back(s->dRadius);
    return kx::axis::CommonRadius(radii, kDefaultRadius);
}

void CAxisSymbolManage::ClearDirtyData(KxArray<AxisSymbolData*>& symbols, double radius) const {
    // Compacts the list in place: kept never passes i, so no unread record is overwritten. With a
    // common radius of 400, bubbles of radius 200 to 600 stay, both ends included, and one of 601
    // is deleted.
    int kept = 0;
    for (int i = 0; i < symbols.length(); ++i) {
        AxisSymbolData* s = symbols[i];
        if (std::fabs(s->dRadius - radius) > radius / 2)
            delete s;
        else
            symbols[kept++] = s;
    }
    symbols.setLogicalLength(kept);
}

int CAxisSymbolManage::UniteRecognise(KxArray<AxisSymbolData*>& symbols) {
    if (!m_pSelSet)
        return 0;
    AcArray<AcDbObjectId> ids;
    m_pSelSet->SelAnyEntitys(ids, CString());
    return UniteRecognise(symbols, ids);
}

int CAxisSymbolManage::UniteRecognise(KxArray<AxisSymbolData*>& symbols, const AcArray<AcDbObjectId>& ids) {
    KxArray<AcDbEntity*> entities;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        // An id that is invalid or does not open is passed over without ending the search.
        if (id.isValid() && acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk && entity)
            entities.append(entity);
    }
    // The entities must stay open during this call, because the candidates point straight at them.
    const int count = UniteRecognise(symbols, entities);
    entities.CloseAll();
    return count;
}

int CAxisSymbolManage::UniteRecognise(KxArray<AxisSymbolData*>& symbols,
                                      const KxArray<AcDbEntity*>& entities) {
    Candidates c;
    for (const AcDbEntity* entity : entities)
        if (entity)
            c.Add(entity);
    // Must come before the matching: until then nested pieces are in neither candidate list, nor
    // in the lists the destructor deletes.
    c.TakeNested();
    const int count = Recognise(symbols, c.circles, c.texts);
    // Measured over the whole list, so records it held before this search count too.
    m_dCommonRadius = GetCommonRadius(symbols);
    return count;
}

int CAxisSymbolManage::Recognise(KxArray<AxisSymbolData*>& symbols, const KxArray<AcDbCircle*>& circles,
                                 const KxArray<AcDbText*>& texts) const {
    if (circles.isEmpty() || texts.isEmpty())
        return 0;
    return Match(symbols, circles, texts);
}

int CAxisSymbolManage::Match(KxArray<AxisSymbolData*>& symbols, const KxArray<AcDbCircle*>& circles,
                             const KxArray<AcDbText*>& texts) const {
    // Each circle against every text would be circles x texts box tests; an
    // index of the boxes of the texts that can name a bubble at all gives
    // each circle those near it, in list order.
    std::vector<AcDbExtents> boxes(static_cast<std::size_t>(texts.length()));
    // boxes keeps one entry per text, so a number from the index fits both lists. CanName may have
    // filled the box before turning the text down for its width, hence the reset to an empty one.
    for (int i = 0; i < texts.length(); ++i)
        if (!CanName(texts[i], m_nMaxTextLen, boxes[i]))
            boxes[i] = AcDbExtents();
    const kx::BoxIndex index(boxes);
    // With a negative tolerance a text may stick out of the circle's box, so the search widens by
    // as much: -10 gives a reach of 10, while +10 gives 0.
    const double reach = std::max(0.0, -m_dExtTol);
    std::vector<int> near;
    int count = 0;
    for (const AcDbCircle* circle : circles) {
        AcDbExtents circleBox;
        if (!circle || !BoxOf(circle, circleBox))
            continue;
        index.Near(circleBox, reach, near);
        KxArray<AcDbText*> inside;
        for (int i : near) {
            if (!Inside(circleBox, boxes[i], m_dExtTol))
                continue;
            inside.append(texts[i]);
            // A third text already rules the circle out, so the rest need not be tested.
            if (inside.length() > 2)
                break;
        }
        if (inside.isEmpty() || inside.length() > 2)
            continue;
        AcDbText* name = nullptr;
        CreateNewText(name, inside);
        // The record takes over both the new text and the cloned circle, and deletes them with
        // itself.
        symbols.append(new AxisSymbolData(name, static_cast<AcDbCircle*>(circle->clone())));
        ++count;
    }
    return count;
}

bool CAxisSymbolManage::IsZF(const AcDbCircle* circle, const AcDbText* text) const {
    AcDbExtents textBox, circleBox;
    if (!circle || !CanName(text, m_nMaxTextLen, textBox) || !BoxOf(circle, circleBox))
        return false;
    // Applies the same tests as Match, so a single pair is judged alike; the limit of two texts
    // per circle plays no part here.
    return Inside(circleBox, textBox, m_dExtTol);
}

void CAxisSymbolManage::CreateNewText(AcDbText*& out, const KxArray<AcDbText*>& texts) const {
    out = nullptr;
    if (texts.isEmpty())
        return;
    // Sorting a copy leaves the caller's list as it was. Names join from left to right: B at x 120
    // and A at x 100 give A, the link, then B.
    KxArray<AcDbText*> ordered(texts);
    kx::SelectionSortBy(ordered, [](const AcDbText* t) { return t->position().x; });
    // The result is a clone of the leftmost text and belongs to the caller; a text that stands
    // alone keeps its string unchanged.
    out = static_cast<AcDbText*>(ordered[0]->clone());
    if (ordered.length() == 1)
        return;
    CString name = ordered[0]->textStringConst();
    for (int i = 1; i < ordered.length(); ++i) {
        name += m_strLink;
        name += ordered[i]->textStringConst();
    }
    out->setTextString(name);
}

// Takes circles and ellipses from the selection but no polylines, and neither sets the common
// radius nor drops bubbles that differ from it.
int CAxisSymbolManage::CommonRecognise(KxArray<AxisSymbolData*>& symbols) const {
    if (!m_pSelSet)
        return 0;
    KxArray<AcDbText*> texts;
    CTextManage::GetTexts(texts, m_pSelSet, true, true);
    if (texts.isEmpty())
        return 0;
    AcArray<AcDbObjectId> circleIds, ellipseIds;
    m_pSelSet->SelCircle(circleIds);
    m_pSelSet->SelAnyEntitys(ellipseIds, AcDbEllipse::desc());
    if (circleIds.isEmpty() && ellipseIds.isEmpty()) {
        // The texts are owned here, so each way out after they are gathered has to delete them.
        texts.DeleteAll();
        return 0;
    }
    // opened holds circles to be closed, made holds circles to be deleted, and circles borrows
    // from both for the matching.
    KxArray<AcDbCircle*> opened, made, circles, removed;
    opened.OpenIds(circleIds);
    circles.append(opened);
    KxArray<AcDbEllipse*> ellipses;
    ellipses.OpenIds(ellipseIds);
    for (const AcDbEllipse* ellipse : ellipses)
        if (AcDbCircle* circle = CircleOfEllipse(ellipse)) {
            made.append(circle);
            circles.append(circle);
        }
    // The ellipses can be closed before the matching, because their circles are separate entities.
    ellipses.CloseAll();
    CUniteEntity::UniteCircle(circles, removed, 0.5);
    const int count = Match(symbols, circles, texts);
    // Clean-up goes through opened and made rather than circles, so it does not depend on what the
    // uniting left in that list.
    opened.CloseAll();
    made.DeleteAll();
    texts.DeleteAll();
    return count;
}
