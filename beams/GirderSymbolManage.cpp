#include "beams/GirderSymbolManage.h"

#include "beams/GirderPatterns.h"
#include "db/AcDbText.h"
#include "geometry/BoxIndex.h"
#include "geometry/LineGeAction.h"
#include "services/RecigniseManage.h"
#include "services/TextManage.h"
#include "suite/RegexLib/KxRegex.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// The rotations of a section size and the label it completes differ by at
// most this much (plain difference, not folded).
constexpr double kSectionRotationTol = 0.3490658503988659; // 20 degrees

// A group's digits as the C run time reads a number: leading digits only,
// held at the largest int.
int ToInt(const CString& digits) {
    std::int64_t value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const wchar_t c = digits[i];
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

const CTolerance& Tolerances() {
    return *CRecigniseManage::Instance()->GetTolerance();
}

AcDbText* CloneText(const AcDbText* text) {
    return text ? static_cast<AcDbText*>(text->clone()) : nullptr;
}

AcDbExtents CornerExtents(const AcGePoint3d* corners) {
    AcDbExtents e;
    for (int i = 0; i < 4; ++i)
        e.addPoint(Flat(corners[i]));
    return e;
}

} // namespace

bool CGirderSymbolManage::GetSize(int& width, int& height, const wchar_t* text) {
    CString s(text ? text : L"");
    s.Replace(L"×", L"x");
    CKxWhat what;
    if (CKxRegex::getValue(kx::beams::kSizeTwoHeightsPattern, s, what) && what.size() > 3) {
        const int w = ToInt(what.str(1)), h1 = ToInt(what.str(2)), h2 = ToInt(what.str(3));
        if (w <= 90 || h1 <= 90 || h2 <= 90)
            return false;
        width = w;
        height = static_cast<int>((static_cast<std::int64_t>(h1) + h2) / 2);
        return true;
    }
    if (CKxRegex::getValue(kx::beams::kSizePattern, s, what) && what.size() > 2) {
        const int w = ToInt(what.str(1)), h = ToInt(what.str(2));
        if (w <= 90 || h <= 90)
            return false;
        width = w;
        height = h;
        return true;
    }
    return false;
}

CString CGirderSymbolManage::NormaliseForRules(const CString& text) {
    CString s = text;
    s.TrimLeft();
    // The patterns end at a space or parenthesis after the name: a text that
    // ends with its name still offers one.
    s += L" ";
    s.Replace(L"（", L"(");
    s.Replace(L"）", L")");
    return s;
}

int CGirderSymbolManage::Recognise(KxArray<GirderSymbol*>& labels, const CRecogniseSelSet* selection) {
    KxArray<AcDbText*> texts;
    if (CTextManage::GetTexts(texts, selection, true, true) <= 0) {
        texts.DeleteAll();
        return 0;
    }
    for (AcDbText* text : texts) {
        int width = 0, height = 0;
        if (!GetSize(width, height, text->textStringConst()))
            continue;
        auto* label = new GirderSymbol();
        label->m_nWidth = width;
        label->m_nHeight = height;
        label->m_ptPos = Flat(text->position());
        label->SetText(CloneText(text));
        labels.append(label);
    }
    texts.DeleteAll();
    LinkLeaders(labels, selection);
    return 0;
}

int CGirderSymbolManage::Recognise(KxArray<GirderSymbol*>& labels, const CRecogniseSelSet* selection,
                                   const KxArray<GJSymbolTypeParam>& rules) {
    KxArray<AcDbText*> texts;
    if (CTextManage::GetTexts(texts, selection, true, true) <= 0) {
        texts.DeleteAll();
        return 0;
    }
    int matched = 0;
    KxArray<GirderSectionSize*> sizes;
    for (int i = 0; i < texts.length();) {
        AcDbText* text = texts[i];
        const CString normalised = NormaliseForRules(text->textStringConst());
        bool taken = false;
        for (const GJSymbolTypeParam& rule : rules) {
            // The whole label must be the rule's form: an identifier that must
            // open the label takes no label that only contains it.
            CKxWhat what;
            if (!CKxRegex::matchWhole(rule.strRegex, normalised, what) || what.size() <= 1)
                continue;
            auto* label = new GirderSymbol();
            label->m_nType = rule.nType;
            label->SetText(text);
            label->MakeName();
            label->m_strName = what.str(1);
            label->m_ptPos = Flat(text->position());
            if (!GetSize(label->m_nWidth, label->m_nHeight, text->textStringConst()))
                label->m_nWidth = label->m_nHeight = 0;
            labels.append(label);
            ++matched;
            texts.removeAt(i);
            taken = true;
            break;
        }
        if (taken)
            continue;
        int width = 0, height = 0;
        if (GetSize(width, height, text->textStringConst())) {
            auto* size = new GirderSectionSize();
            size->m_nWidth = width;
            size->m_nHeight = height;
            size->m_ptPos = Flat(text->position());
            size->m_pText = text;
            sizes.append(size);
        }
        ++i;
    }
    FitSectionSize(labels, sizes);
    for (const GirderSectionSize* size : sizes) {
        auto* label = new GirderSymbol();
        label->m_nWidth = size->m_nWidth;
        label->m_nHeight = size->m_nHeight;
        label->m_ptPos = size->m_ptPos;
        label->m_strName.Format(L"*L%d*%d", size->m_nWidth, size->m_nHeight);
        label->m_bSectionOnly = true;
        label->m_nType = kx::beams::kSecondaryBeamType;
        label->SetText(CloneText(size->m_pText));
        labels.append(label);
    }
    sizes.DeleteAll();
    texts.DeleteAll();
    LinkLeaders(labels, selection);
    FillSizeWithSame(labels);
    return matched;
}

void CGirderSymbolManage::LinkLeaders(KxArray<GirderSymbol*>& labels, const CRecogniseSelSet* selection) {
    KxArray<AcGeLineSeg3d*> segments;
    CLineGeAction::GetLines(segments, selection);
    Recognise(labels, segments, Tolerances().GirderDimLineDist());
    segments.DeleteAll();
}

double CGirderSymbolManage::GetMinDistance(const AcGePoint3d* a, const AcGePoint3d* b) {
    double least = 10000000.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            least = std::min(least, Flat(a[i]).distanceTo(Flat(b[j])));
    return least;
}

void CGirderSymbolManage::FitSectionSize(const KxArray<GirderSymbol*>& labels,
                                         KxArray<GirderSectionSize*>& sizes) {
    if (sizes.isEmpty())
        return;
    const double scale = Tolerances().GirderSectionDistScale();
    const int count = sizes.length();
    std::vector<std::array<AcGePoint3d, 4>> boxes(count);
    std::vector<AcDbExtents> extents(count);
    for (int i = 0; i < count; ++i) {
        CTextManage::GetTextBox(boxes[i].data(), sizes[i]->m_pText);
        extents[i] = CornerExtents(boxes[i].data());
    }
    // Corner to corner within the limit means box within the limit, so the
    // index offers every size the scan in list order would look at.
    kx::BoxIndex index(extents);
    std::vector<char> used(count, 0);
    int left = count;
    std::vector<int> near;
    for (GirderSymbol* label : labels) {
        if (!label->m_pText || (label->m_nWidth > 0 && label->m_nHeight > 0))
            continue;
        const double limit = label->m_pText->height() * scale;
        if (!(limit > 0))
            continue;
        AcGePoint3d corners[4];
        CTextManage::GetTextBox(corners, label->m_pText);
        index.Near(CornerExtents(corners), limit, near);
        int best = -1;
        double bestDist = limit;
        for (int i : near) {
            if (used[i] ||
                std::fabs(sizes[i]->m_pText->rotation() - label->m_pText->rotation()) > kSectionRotationTol)
                continue;
            const double d = GetMinDistance(boxes[i].data(), corners);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        if (best < 0)
            continue;
        label->m_nWidth = sizes[best]->m_nWidth;
        label->m_nHeight = sizes[best]->m_nHeight;
        used[best] = 1;
        index.Remove(extents[best], best);
        if (--left == 0)
            break;
    }
    KxArray<GirderSectionSize*> rest;
    for (int i = 0; i < count; ++i) {
        if (used[i])
            delete sizes[i];
        else
            rest.append(sizes[i]);
    }
    sizes = rest;
}

void CGirderSymbolManage::FillSizeWithSame(KxArray<GirderSymbol*>& labels) {
    std::map<std::wstring, const GirderSymbol*> sized;
    for (GirderSymbol* label : labels)
        if (!label->m_bSectionOnly && label->m_nWidth > 0 && label->m_nHeight > 0)
            sized.emplace(label->GetName().str(), label);
    for (GirderSymbol* label : labels) {
        if (label->m_nWidth > 0 && label->m_nHeight > 0)
            continue;
        const auto it = sized.find(label->GetName().str());
        if (it == sized.end())
            continue;
        label->m_nWidth = it->second->m_nWidth;
        label->m_nHeight = it->second->m_nHeight;
    }
}
