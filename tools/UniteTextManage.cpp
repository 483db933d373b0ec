// Collecting the candidate texts, writing a merge result and showing one;
// the grouping and ordering are in UniteTextGroups.cpp.
#include "tools/UniteTextManage.h"

#include "base/WideFormat.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/Selection.h"
#include "services/RecogniseSelSet.h"
#include "services/TextManage.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/CommonUiLib/CommonUi.h"

#include <cmath>

namespace {

// Base points and box corners lose their elevation here, so texts drawn at different heights above
// the plan are compared as if they lay in it.
AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

// The point turned by the angle about the centre, in the plan.
AcGePoint3d TurnAbout(const AcGePoint3d& p, const AcGePoint3d& centre, double angle) {
    // Counter-clockwise for a positive angle: (12, 0) turned by a quarter turn about (10, 0) has
    // dx = 2, dy = 0 and lands on (10, 2).
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return AcGePoint3d(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, 0.0);
}

UnitePlanLine LineThrough(const AcGePoint3d& a, const AcGeVector2d& direction) {
    return UnitePlanLine{AcGePoint2d(a.x, a.y), direction};
}

// A multiline text's contents take the merged string as plain text.
CString AsMTextContents(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // In multiline text a backslash starts a format code and braces group formatting, so each
        // gets a backslash before it: A{1} becomes A\{1\}, which displays as A{1}.
        if (c == L'\\' || c == L'{' || c == L'}')
            out += L'\\';
        out += c;
    }
    return out;
}

} // namespace

bool UniteTextData::Measure(AcDbText& text) {
    if (text.getGeomExtents(extents) != Acad::eOk || !extents.isValidExtents())
        return false;
    position = Flat(text.position());
    rotation = text.rotation();
    height = text.height();
    // The grouping sorts by these; a value that is not a number orders nothing.
    const AcGePoint3d &lo0 = extents.minPoint(), &hi0 = extents.maxPoint();
    for (double v : {position.x, position.y, rotation, height, lo0.x, lo0.y, hi0.x, hi0.y})
        if (!std::isfinite(v))
            return false;
    AcDbExtents upright;
    const double turned = rotation;
    // The box of a slanted text is aligned to the axes and larger than the text, so the true width
    // is read while the text lies level. The rotation goes back before the status is tested, so a
    // failed measurement does not leave the text turned.
    text.setRotation(0.0);
    const Acad::ErrorStatus es = text.getGeomExtents(upright);
    text.setRotation(turned);
    if (es != Acad::eOk || !upright.isValidExtents())
        return false;
    const AcGePoint3d lo = Flat(upright.minPoint()), hi = Flat(upright.maxPoint());
    // With the position at (0, 0), a level box from (0, 0) to (30, 10) and a rotation of 90
    // degrees, the lower left stays at (0, 0) and the lower right goes to (0, 30).
    lowerLeft = TurnAbout(lo, position, rotation);
    lowerRight = TurnAbout(AcGePoint3d(hi.x, lo.y, 0), position, rotation);
    const AcGeVector2d along(std::cos(rotation), std::sin(rotation));
    // A quarter turn counter-clockwise from the reading direction. Both vectors keep unit length,
    // which DistanceTo needs for its cross product to be a distance.
    const AcGeVector2d up(-along.y, along.x);
    baseLine = LineThrough(position, along);
    leftEdge = LineThrough(lowerLeft, up);
    rightEdge = LineThrough(lowerRight, up);
    return true;
}

CString UniteTextResult::JoinedOriginals() const {
    CString joined;
    for (INT_PTR i = 0; i < contents.GetSize(); ++i) {
        if (i)
            joined += L"+";
        joined += contents[i];
    }
    return joined;
}

int CUniteTextManage::SearchMergeGroups(const CRecogniseSelSet& selection, const UniteTextSettings& settings,
                                        KxArray<UniteTextResult*>& results) {
    const AcAxDocLock lock;
    KxArray<UniteTextData*> records;
    AcDbObjectIdArray textIds;
    selection.SelText(textIds);
    for (const AcDbObjectId& id : textIds) {
        // Open for write: the measurement turns the text and back.
        TKxAcDbOpenAcTion<AcDbText> text(id, AcDb::kForWrite);
        if (!text)
            continue;
        auto* record = new UniteTextData;
        record->id = id;
        record->content = CTextManage::GetTextContent(text.Get());
        if (record->Measure(*text.Get()))
            records.append(record);
        else
            delete record;
    }
    AcDbObjectIdArray mtextIds;
    selection.SelMText(mtextIds);
    for (const AcDbObjectId& id : mtextIds) {
        TKxAcDbOpenAcTion<AcDbMText> mtext(id, AcDb::kForRead);
        if (!mtext)
            continue;
        // Exploding leaves the multiline text as it is and hands new entities to the caller, so
        // they are released below whether or not a record came of them.
        AcDbVoidPtrArray pieces;
        // Only one that shows a single line is a piece of a label.
        if (mtext->explode(pieces) == Acad::eOk && pieces.length() == 1) {
            if (auto* piece = AcDbText::cast(static_cast<AcDbEntity*>(pieces[0]))) {
                auto* record = new UniteTextData;
                // The record keeps the multiline text's id, since the exploded piece is in no
                // database; a merge thus writes or erases the drawing's own entity. Only the
                // geometry comes from the piece.
                record->id = id;
                record->content = CTextManage::GetTextContent(mtext.Get());
                if (record->Measure(*piece))
                    records.append(record);
                else
                    delete record;
            }
        }
        CEntityOper::ReleasePtrArray(pieces);
    }
    // A single candidate has nothing to join, so the results stay untouched and the count is 0.
    const int found = records.length() < 2 ? 0 : GroupAndMergeTexts(records, settings, results);
    // Grouping reads the records through these pointers, so they must last until it has returned.
    records.DeleteAll();
    return found;
}

bool CUniteTextManage::MergeTextGroup(const UniteTextResult& result, bool changeColour, int colourIndex) {
    if (result.ids.isEmpty() || !result.ids[0].isValid())
        return false;
    const AcAxDocLock lock(result.ids[0]);
    {
        // The inner block ends this open action before the message and the erasing. Each failure
        // inside it returns early, while the other pieces are still in place.
        TKxAcDbOpenAcTion<AcDbEntity> first(result.ids[0], AcDb::kForWrite);
        if (!first)
            return false;
        if (auto* text = AcDbText::cast(first.Get())) {
            text->setTextString(result.merged.GetString());
            // Left and baseline justification place the text by its position, so the longer string
            // runs on from there instead of spreading about a centre or ending at a right-hand
            // point.
            text->setHorizontalMode(AcDb::kTextLeft);
            text->setVerticalMode(AcDb::kTextBase);
        } else if (auto* mtext = AcDbMText::cast(first.Get())) {
            mtext->setContents(AsMTextContents(result.merged).GetString());
        } else {
            return false;
        }
        if (changeColour)
            first->setColorIndex(static_cast<Adesk::UInt16>(colourIndex), true);
    }
    kx::ed::Print(
        kx::Format(L"\n合并了 %d 个文本为一个文本: %s !", result.ids.length(), result.merged.GetString()));
    AcDbObjectIdArray others;
    // Starts at 1 because the first piece now carries the whole string and must survive.
    for (int i = 1; i < result.ids.length(); ++i)
        others.append(result.ids[i]);
    KxFun::ent::Erase(others, true);
    return true;
}

bool CUniteTextManage::SelectAndZoomToResult(const UniteTextResult& result) {
    const AcAxDocLock lock;
    ads_name set = {0, 0};
    // With both names null this creates an empty set, to which the loop then adds the entities.
    acedSSAdd(nullptr, nullptr, set);
    AcDbExtents all;
    for (const AcDbObjectId& id : result.ids) {
        ads_name name = {0, 0};
        if (acdbGetAdsName(name, id) == Acad::eOk)
            acedSSAdd(name, set, set);
        // A text that cannot be opened or has no extents adds nothing to the box, but the others
        // still count.
        TKxAcDbOpenAcTion<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents e;
        if (entity && entity->getGeomExtents(e) == Acad::eOk)
            all.addExt(e);
    }
    acedSSSetFirst(set, nullptr);
    // Selection sets are a limited resource in the host, so the name is freed once the selection
    // has been set.
    acedSSFree(set);
    // Extents that never received a box are invalid; the view then stays where it is, and the
    // result is still true.
    if (all.isValidExtents()) {
        const AcGePoint3d lo = all.minPoint(), hi = all.maxPoint();
        const double w = hi.x - lo.x, h = hi.y - lo.y;
        // One width and one height are added on each side: x from 100 to 130 gives w = 30 and a
        // window from 70 to 160.
        VN_UIFunction::CADZoom_Extents(AcGePoint3d(lo.x - w, lo.y - h, lo.z),
                                       AcGePoint3d(hi.x + w, hi.y + h, hi.z));
    }
    return true;
}
