#include "tools/ScaleEnts.h"

#include "base/WideFormat.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/TextMetrics.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "services/ResbufList.h"
#include "suite/ArxBaseLib/ArxDbgSelSet.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr double kMinRatio = 1e-9;
// Distances and measurements below this are taken for none.
constexpr double kTinyLength = 1e-6;
constexpr double kUnitRatio = 1e-4;

} // namespace

bool CScaleEnts::IsUsableRatio(double ratio) {
    return std::isfinite(ratio) && ratio > kMinRatio;
}

void CScaleEnts::ScaleDrawing() {
    double ratio = 1.0;
    if (!GetScaleRatio(ratio))
        return;
    if (std::fabs(ratio - 1.0) < kUnitRatio) {
        kx::ed::Print(L"\n当前比例为1，不用缩放!");
        return;
    }
    ScaleSelection(ratio);
}

bool CScaleEnts::GetScaleRatio(double& ratio) {
    CResbufList filter;
    filter.AddEntityType(L"DIMENSION,TEXT,MTEXT");
    KxFun::cad::ArxDbgSelSet picked;
    picked.setAllowSingleOnly(true);
    double found = 0.0;
    switch (picked.userSelect(L"\n选择标注或标注的文字(不选对象则输入距离计算):", L"", filter.GetList())) {
    case KxFun::cad::ArxDbgSelSet::kSelected: {
        double value = 0.0;
        switch (RatioFromEntity(picked.asArray(), value)) {
        case kTrueDistance: {
            double drawn = 0.0;
            if (!GetDistance(L"\n输入图面距离", drawn))
                return false;
            found = value / drawn;
            break;
        }
        case kDimensionRatio:
            found = value;
            break;
        default:
            kx::ed::Print(L"\n选择的对象不是数字文字,也不能从中得到比例!");
            return false;
        }
        break;
    }
    case KxFun::cad::ArxDbgSelSet::kNone: {
        double real = 0.0, drawn = 0.0;
        if (!GetDistance(L"\n输入实际距离:", real) || !GetDistance(L"\n输入图面距离", drawn))
            return false;
        found = real / drawn;
        break;
    }
    default:
        return false;
    }
    if (!IsUsableRatio(found)) {
        kx::ed::Print(L"\n缩放比例必须大于0,不缩放!");
        return false;
    }
    ratio = found;
    return true;
}

int CScaleEnts::RatioFromEntity(const AcDbObjectIdArray& ids, double& value) {
    if (ids.isEmpty())
        return kNoRatio;
    TKxAcDbOpenAcTion<AcDbEntity> entity(ids[0], AcDb::kForRead);
    if (!entity)
        return kNoRatio;
    if (const auto* text = AcDbText::cast(entity.Get()))
        return IsNumberText(CString(text->textStringConst()), value) ? kTrueDistance : kNoRatio;
    if (const auto* mtext = AcDbMText::cast(entity.Get())) {
        // What the text shows: a number inside formatting codes is still one.
        const CString shown(kx::text::PlainMText(mtext->contentsView()).c_str());
        return IsNumberText(shown, value) ? kTrueDistance : kNoRatio;
    }
    const auto* dimension = AcDbDimension::cast(entity.Get());
    if (!dimension)
        return kNoRatio;
    const CString overrideText(dimension->dimensionTextConst());
    if (overrideText.IsEmpty()) {
        value = dimension->dimlfac();
        return kDimensionRatio;
    }
    double number = 0.0;
    if (!IsNumberText(overrideText, number))
        return kNoRatio;
    double measured = 0.0;
    // The host measures before DIMLFAC; what the dimension would show is that times DIMLFAC.
    if (dimension->measurement(measured) != Acad::eOk)
        return kNoRatio;
    const double shown = measured * dimension->dimlfac();
    if (!(std::fabs(shown) >= kTinyLength) || !std::isfinite(shown)) {
        kx::ed::Print(L"\n标注的测量值为0,不能计算比例!");
        return kNoRatio;
    }
    value = number * dimension->dimlfac() / shown;
    return kDimensionRatio;
}

bool CScaleEnts::IsNumberText(const CString& text, double& value) {
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!(text[i] >= L'0' && text[i] <= L'9') && text[i] != L'.')
            return false;
    // A lone "." reads as 0, which the ratio check refuses.
    value = std::wcstod(text.GetString(), nullptr);
    return true;
}

bool CScaleEnts::GetDistance(const CString& prompt, double& value) {
    for (;;) {
        ads_real distance = 0.0;
        if (acedGetDist(nullptr, prompt, &distance) != RTNORM)
            return false;
        if (std::fabs(distance) >= kTinyLength) {
            value = distance;
            return true;
        }
        kx::ed::Print(L"\n输入距离太小,请重新输入!");
    }
}

void CScaleEnts::ScaleSelection(double ratio) {
    KxFun::cad::ArxDbgSelSet selection;
    if (selection.userSelect(L"选择需要缩放的对象:", L"") != KxFun::cad::ArxDbgSelSet::kSelected)
        return;
    ads_point base = {0, 0, 0};
    if (acedGetPoint(nullptr, L"指定基点:", base) != RTNORM)
        return;
    const AcGeMatrix3d matrix = AcGeMatrix3d::scaling(ratio, AcGePoint3d(base[0], base[1], base[2]));
    int failed = 0;
    if (TransformEntities(selection.asArray(), matrix, ratio, &failed))
        kx::ed::Print(kx::Format(L"\n选择图形已按比例 %f 缩放!", ratio));
    else
        kx::ed::Print(kx::Format(
            L"\n有 %d 个选择的对象未能缩放(图层已锁定或对象不能缩放),其余已按比例 %f 缩放!", failed, ratio));
}

bool CScaleEnts::TransformEntities(const AcDbObjectIdArray& ids, const AcGeMatrix3d& matrix, double ratio,
                                   int* failed) {
    int notScaled = 0;
    for (const AcDbObjectId& id : ids) {
        TKxAcDbOpenAcTion<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity || entity->transformBy(matrix) != Acad::eOk) {
            ++notScaled;
            continue;
        }
        if (auto* dimension = AcDbDimension::cast(entity.Get())) {
            dimension->setDimlfac(dimension->dimlfac() / ratio);
            dimension->setDimscale(dimension->dimscale() * ratio);
        }
    }
    if (failed)
        *failed = notScaled;
    return notScaled == 0;
}
