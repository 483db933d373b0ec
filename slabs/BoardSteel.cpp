#include "slabs/BoardSteel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "services/RecogniseSelSet.h"
#include "slabs/NearestAssign.h"
#include "suite/RegexLib/KxRegex.h"

namespace {

// A bubble's extents are grown by this much to take its number.
constexpr double kBubbleMargin = 20.0;
// Bubble numbers are short; a longer text inside a bubble ends the search.
constexpr int kMaxNumberLength = 3;
constexpr double kBulgeTol = 0.001;

bool DigitsOnly(const CString& text) {
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return true;
}

// A digits-only text as a number; 0 when it is none (or far too long).
int DigitsValue(const CString& text) {
    if (!DigitsOnly(text) || text.GetLength() > 9)
        return 0;
    return std::stoi(text.str());
}

bool Inside(const AcDbExtents& inner, const AcDbExtents& outer) {
    const AcGePoint3d &a = inner.minPoint(), &b = inner.maxPoint();
    const AcGePoint3d &lo = outer.minPoint(), &hi = outer.maxPoint();
    return a.x >= lo.x && a.y >= lo.y && b.x <= hi.x && b.y <= hi.y;
}

// The bubble of a circle, or of a closed polyline of two half-circle arcs;
// false for anything else.
bool BubbleExtents(const AcDbEntity* e, AcDbExtents& out) {
    AcGePoint3d centre;
    double radius = 0.0;
    if (const auto* circle = AcDbCircle::cast(e)) {
        centre = circle->center();
        radius = circle->radius();
    } else if (const auto* pline = AcDbPolyline::cast(e)) {
        if (!pline->isClosed() || pline->numVerts() != 2)
            return false;
        for (unsigned int i = 0; i < 2; ++i) {
            double bulge = 0.0;
            if (pline->getBulgeAt(i, bulge) != Acad::eOk || std::fabs(std::fabs(bulge) - 1.0) > kBulgeTol)
                return false;
        }
        AcDbVoidPtrArray pieces;
        if (pline->explode(pieces) != Acad::eOk)
            return false;
        int arcs = 0;
        for (int i = 0; i < pieces.length(); ++i) {
            auto* piece = static_cast<AcDbEntity*>(pieces[i]);
            if (const auto* arc = AcDbArc::cast(piece)) {
                if (arcs++ == 0) {
                    centre = arc->center();
                    radius = arc->radius();
                }
            }
            delete piece;
        }
        if (arcs != 2)
            return false;
    } else {
        return false;
    }
    if (radius <= 0.0)
        return false;
    out = AcDbExtents(AcGePoint3d(centre.x - radius - kBubbleMargin, centre.y - radius - kBubbleMargin, 0),
                      AcGePoint3d(centre.x + radius + kBubbleMargin, centre.y + radius + kBubbleMargin, 0));
    return true;
}

BoardSteelText* MakeText(AcDbText* text, int kind) {
    auto* item = new BoardSteelText;
    item->nKind = kind;
    item->pText = text;
    item->strText = text->textString();
    item->strText.Trim();
    CTextManage::GetTextBox(item->box, text);
    item->dAngle = CBoardSteelFit::Fold(text->rotation());
    return item;
}

} // namespace

BoardSteelText::~BoardSteelText() {
    delete pText;
}

BoardSteelLine* BoardSteelLine::Make(const AcGePoint3d& start, const AcGePoint3d& end) {
    auto* line = new BoardSteelLine;
    line->seg.set(start, end);
    line->extents = AcDbExtents(start, start);
    line->extents.addPoint(end);
    line->dAngle = CBoardSteelFit::Fold(std::atan2(end.y - start.y, end.x - start.x));
    line->dPartLength[0] = line->dPartLength[1] = line->seg.length() / 2.0;
    return line;
}

CBoardReplaceDataArray::~CBoardReplaceDataArray() {
    DeleteAll();
}

// ------------------------------------------------------------ gathering

const CString* CBoardSteelSymbol::Lookup(const SteelNumberTable& numbers, const CString& number) {
    if (number.IsEmpty())
        return nullptr;
    auto exact = numbers.find(number);
    if (exact != numbers.end())
        return &exact->second;
    for (const auto& [key, notation] : numbers)
        if (key.CompareNoCase(number) == 0)
            return &notation;
    return nullptr;
}

int CBoardSteelSymbol::GetSteelTexts(KxArray<BoardSteelText*>& notations, KxArray<BoardSteelText*>& lengths,
                                     const CRecogniseSelSet* selection, const CString& pattern,
                                     const SteelNumberTable& numbers) {
    if (!selection)
        return 0;
    KxArray<AcDbText*> texts;
    CTextManage::GetTexts(texts, selection, true, true);

    // Bubbles, and the number each holds.
    std::vector<AcDbExtents> bubbles;
    AcArray<AcDbObjectId> ids;
    selection->SelCircle(ids);
    selection->SelPolyline(ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> e(ids[i], AcDb::kForRead);
        AcDbExtents box;
        if (e.openStatus() == Acad::eOk && BubbleExtents(e.object(), box))
            bubbles.push_back(box);
    }
    std::vector<TextBoxData> boxes(static_cast<std::size_t>(texts.length()));
    std::vector<AcDbExtents> extents(boxes.size());
    for (int t = 0; t < texts.length(); ++t) {
        TextBoxData& box = boxes[static_cast<std::size_t>(t)];
        CTextManage::GetTextBox(box, texts[t]);
        if (box.bValid)
            extents[static_cast<std::size_t>(t)] = box.extents;
        else // no size: inside no bubble
            extents[static_cast<std::size_t>(t)] =
                AcDbExtents(AcGePoint3d(NAN, NAN, 0), AcGePoint3d(NAN, NAN, 0));
    }
    const kx::BoxIndex index(extents);
    std::vector<int> near;
    for (auto b = bubbles.rbegin(); b != bubbles.rend(); ++b) {
        near.clear();
        index.Near(*b, 0.0, near);
        // The texts in the order of the plain scan: the last one first.
        for (auto it = near.rbegin(); it != near.rend(); ++it) {
            const int t = *it;
            if (!texts[t] || !Inside(boxes[static_cast<std::size_t>(t)].extents, *b))
                continue;
            CString number = texts[t]->textString();
            number.Trim();
            if (number.GetLength() > kMaxNumberLength)
                break;
            BoardSteelText* item = MakeText(texts[t], BoardSteelText::kNotation);
            texts[t] = nullptr;
            if (const CString* notation = Lookup(numbers, number))
                item->strNotation = *notation;
            else
                item->bUnresolved = true;
            notations.append(item);
            break;
        }
    }

    // The other texts.
    KxArray<BoardSteelText*> plainLengths;
    for (int t = 0; t < texts.length(); ++t) {
        AcDbText* text = texts[t];
        if (!text)
            continue;
        CString s = text->textString();
        s.Trim();
        if (const CString* notation = Lookup(numbers, s)) {
            BoardSteelText* item = MakeText(text, BoardSteelText::kNotation);
            item->strNotation = *notation;
            notations.append(item);
            continue;
        }
        int kind = BoardSteelText::kNotation;
        CString body = s;
        if (body.GetLength() > 2 && (body.Left(2) == L"B:" || body.Left(2) == L"T:")) {
            kind = body[0] == L'B' ? BoardSteelText::kBottom : BoardSteelText::kTop;
            body = body.Mid(2);
            body.Trim();
        }
        if (!pattern.IsEmpty() && CKxRegOpr::checkValueForSteel(pattern, body, 0)) {
            BoardSteelText* item = MakeText(text, kind);
            item->strNotation = body;
            notations.append(item);
            continue;
        }
        const int value = DigitsValue(s);
        if (value > 45 && value < 50000) {
            BoardSteelText* item = MakeText(text, BoardSteelText::kLength);
            item->nLength = value;
            plainLengths.append(item);
            continue;
        }
        delete text;
    }
    texts.removeAll();

    // Dimension texts, when there are enough of them, say the lengths.
    KxArray<BoardSteelText*> dimensionLengths;
    AcArray<AcDbObjectId> dims;
    selection->SelDimension(dims);
    for (int i = 0; i < dims.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> e(dims[i], AcDb::kForRead);
        if (e.openStatus() != Acad::eOk)
            continue;
        KxArray<AcDbEntity*> parts;
        CRecogniseSelSet::ExplodeGetEntity(parts, e.object(), AcDbText::desc());
        for (AcDbEntity* part : parts) {
            auto* text = AcDbText::cast(part);
            if (!text) {
                delete part;
                continue;
            }
            CString s = text->textString();
            s.Trim();
            const int value = DigitsValue(s);
            if (value > 45) {
                BoardSteelText* item = MakeText(text, BoardSteelText::kLength);
                item->nLength = value;
                dimensionLengths.append(item);
            } else {
                delete text;
            }
        }
    }
    KxArray<BoardSteelText*>& chosen =
        dimensionLengths.isEmpty() || dimensionLengths.length() < plainLengths.length() ? plainLengths
                                                                                        : dimensionLengths;
    KxArray<BoardSteelText*>& dropped = &chosen == &plainLengths ? dimensionLengths : plainLengths;
    dropped.DeleteAll();
    const int delivered = chosen.length();
    lengths.append(chosen);
    chosen.removeAll();
    return delivered;
}

// ------------------------------------------------------------- matching

double CBoardSteelFit::Fold(double angle) {
    const double pi = std::numbers::pi;
    double a = std::fmod(angle, pi);
    if (a < 0)
        a += pi;
    if (a >= pi - 1e-12)
        a = 0.0;
    return a;
}

double CBoardSteelFit::AngleDiff(double a, double b) {
    const double d = std::fabs(Fold(a) - Fold(b));
    return std::min(d, std::numbers::pi - d);
}

double CBoardSteelFit::Cost(const BoardSteelLine& line, const BoardSteelText& text) {
    if (CGeoCompute::IsOutExtent(line.extents, text.box.extents, kReach))
        return kReach + 1.0;
    const AcGePoint3d foot = line.seg.closestPointTo(text.box.ptCenter);
    return foot.distanceTo(text.box.ptCenter);
}

namespace {

template <class T>
std::vector<std::vector<T*>> GroupByAngle(const std::vector<T*>& items) {
    std::vector<std::vector<T*>> groups;
    for (T* item : items) {
        auto g = std::find_if(groups.begin(), groups.end(), [&](const std::vector<T*>& group) {
            return CBoardSteelFit::AngleDiff(group.front()->dAngle, item->dAngle) < CBoardSteelFit::kAngleTol;
        });
        if (g == groups.end())
            groups.push_back({item});
        else
            g->push_back(item);
    }
    return groups;
}

template <class Assign>
void Match(const std::vector<BoardSteelLine*>& lines, const std::vector<BoardSteelText*>& texts,
           Assign assign, std::vector<int>* leftTexts = nullptr) {
    std::vector<int> rows, columns;
    kx::slabs::NearestAssign(
        static_cast<int>(lines.size()), static_cast<int>(texts.size()), CBoardSteelFit::kReach,
        [&](int r, int c) { return CBoardSteelFit::Cost(*lines[r], *texts[c]); },
        [&](int r, int c) { assign(*lines[r], texts[c]); }, rows, columns);
    if (leftTexts)
        *leftTexts = columns;
}

// The half of the bar a text stands beside: 0 the start's, 1 the end's.
int SideOf(const BoardSteelLine& line, const BoardSteelText& text) {
    const AcGeVector3d along = line.seg.endPoint() - line.seg.startPoint();
    const double len2 = along.dotProduct(along);
    if (len2 <= 0.0)
        return 0;
    const double t = (text.box.ptCenter - line.seg.startPoint()).dotProduct(along) / len2;
    return t < 0.5 ? 0 : 1;
}

} // namespace

void CBoardSteelFit::Fit(KxArray<BoardSteelLine*>& lines, const KxArray<BoardSteelText*>& texts,
                         std::vector<BoardSteelLine*>* unmatched) {
    std::vector<BoardSteelLine*> allLines(lines.begin(), lines.end());
    std::vector<BoardSteelText*> allTexts;
    for (BoardSteelText* t : texts)
        if (t)
            allTexts.push_back(t);
    auto lineGroups = GroupByAngle(allLines);
    auto textGroups = GroupByAngle(allTexts);
    std::vector<bool> used(textGroups.size(), false);

    for (const auto& lineGroup : lineGroups) {
        int best = -1;
        double bestDiff = kAngleTol;
        for (std::size_t g = 0; g < textGroups.size(); ++g) {
            if (used[g])
                continue;
            const double d = AngleDiff(lineGroup.front()->dAngle, textGroups[g].front()->dAngle);
            if (d < bestDiff) {
                bestDiff = d;
                best = static_cast<int>(g);
            }
        }
        if (best < 0) {
            if (unmatched)
                unmatched->insert(unmatched->end(), lineGroup.begin(), lineGroup.end());
            continue;
        }
        used[static_cast<std::size_t>(best)] = true;
        std::vector<BoardSteelText*> numbers, notes, lengthTexts;
        for (BoardSteelText* t : textGroups[static_cast<std::size_t>(best)]) {
            if (t->nKind == BoardSteelText::kLength)
                lengthTexts.push_back(t);
            else if (t->bUnresolved)
                numbers.push_back(t);
            else
                notes.push_back(t);
        }
        Match(lineGroup, numbers, [](BoardSteelLine& l, BoardSteelText* t) { l.pNumberText = t; });
        Match(lineGroup, notes, [](BoardSteelLine& l, BoardSteelText* t) {
            l.pNotationText = t;
            l.strNotation = t->strNotation;
        });
        // A bar has a length text beside each half: two rounds.
        auto placeLength = [](BoardSteelLine& l, BoardSteelText* t) {
            int side = SideOf(l, *t);
            if (l.pLengthText[side])
                side = 1 - side;
            l.pLengthText[side] = t;
        };
        std::vector<int> left;
        Match(lineGroup, lengthTexts, placeLength, &left);
        std::vector<BoardSteelText*> second;
        for (int c : left)
            second.push_back(lengthTexts[static_cast<std::size_t>(c)]);
        Match(lineGroup, second, placeLength);
    }

    // Bars of one number share what one of them carries.
    std::map<CString, BoardSteelLine*> byNumber;
    for (BoardSteelLine* l : allLines)
        if (l->pNotationText && l->pNumberText && !l->strNotation.IsEmpty())
            byNumber.emplace(l->pNumberText->strText, l);
    for (BoardSteelLine* l : allLines) {
        if (!l->pNumberText || l->pNotationText)
            continue;
        auto it = byNumber.find(l->pNumberText->strText);
        if (it == byNumber.end())
            continue;
        const BoardSteelLine& entered = *it->second;
        l->strNotation = entered.strNotation;
        if (l->pLengthText[0] || l->pLengthText[1])
            continue;
        for (int side = 0; side < 2; ++side)
            if (entered.pLengthText[side] &&
                std::fabs(entered.dPartLength[side] - l->dPartLength[side]) < kShareLengthTol)
                l->pLengthText[side] = entered.pLengthText[side];
    }
}
