// Registration of the beam types and creation of the beams.
#include "beams/GirderRecognise.h"

#include "beams/GirderRegister.h"
#include "db/AcDbObjectId.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/View.h"
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"
#include "services/PickUpManage.h"
#include "suite/LogicKernelLib/CCommandLogic.h"
#include "suite/ProjectDataLib/ProjectData.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The width a beam is registered with when it has none of its own and no pair gives one.
constexpr int kFallbackWidth = 250;

// Creates the beam along its centre; the entity's id, null when refused.
AcDbObjectId CreateBeam(int typeId, const GirderData* beam) {
    // A beam with neither a line nor an arc passes both branches and returns this null id.
    AcDbObjectId id;
    const AcArray<AcDbObjectId> related;
    CTransDataManager& gateway = *CTransDataManager::Instance();
    if (beam->m_pLine) {
        const AcGeLineSeg3d& c = beam->m_pLine->m_CenterLine;
        if (!gateway.CreateLiang(typeId, c.startPoint(), c.endPoint(), related, id))
            return AcDbObjectId();
    } else if (beam->m_pArc) {
        const AcGeCircArc3d& a = beam->m_pArc->m_CenterArc;
        // The bulge is the tangent of a quarter of the angle difference: an arc from 0 to pi/2
        // gives tan(pi/8), about 0.414.
        const double bulge = std::tan((a.endAng() - a.startAng()) / 4);
        if (!gateway.CreateLiang(typeId, a.startPoint(), a.endPoint(), bulge, related, id))
            return AcDbObjectId();
    }
    return id;
}

} // namespace

void CGirderRecognise::RegistGirderSymbol(const KxArray<GirderSymbol*>& labels) {
    // Declared before the register, so it is already open when the register's constructor reads
    // the floor's types, and it closes last.
    CProjectDbTransaction transaction;
    CGirderRegister reg;
    reg.Regist(labels);
}

void CGirderRecognise::TransDatas(KxArray<GirderData*>& beams, int defaultHeight) {
    if (beams.isEmpty())
        return;
    CProjectDbTransaction transaction;
    // Each name is registered at most once a run.
    std::map<std::wstring, int> typeIds;
    // The name alone is the key, so the first beam of a name settles type and size: after KL1 at
    // 300 x 600, a KL1 at 250 x 500 gets the same id. A refusal is not remembered; it returns 0,
    // the caller skips the beam, and the next beam of that name tries again.
    auto typeOf = [&](GirderData* beam, int width, int height) {
        const auto it = typeIds.find(beam->m_strName.str());
        if (it != typeIds.end())
            return it->second;
        int id = 0;
        if (!CDataAccess::Instance()->RegGJInfo(beam->m_strName, beam->m_nType, 1, width, height, id) ||
            id <= 0) {
            acutPrintf(L"\n不能注册构件 %s !", beam->m_strName.GetString());
            return 0;
        }
        typeIds.emplace(beam->m_strName.str(), id);
        return id;
    };
    CTransDataManager& gateway = *CTransDataManager::Instance();
    std::vector<GirderData*> sectionOnly;
    // Section-only beams wait so that a name shared with an ordinary beam is registered with the
    // ordinary beam's size.
    for (GirderData* beam : beams) {
        if (beam->m_bSectionOnly) {
            sectionOnly.push_back(beam);
            continue;
        }
        int width = beam->m_nWidth;
        // The beam's own width comes first, then its pair's, then the fallback. GetPairWidth is
        // asked only when there is a pair.
        if (width <= 0)
            width = beam->m_pLine || beam->m_pArc ? beam->GetPairWidth() : 0;
        if (width <= 0)
            width = kFallbackWidth;
        const int height = beam->m_nHeight != 0 ? beam->m_nHeight : defaultHeight;
        const int typeId = typeOf(beam, width, height);
        if (typeId <= 0)
            continue;
        // The id stays null when creation is refused, so the colour is set only after a null test.
        beam->m_id = CreateBeam(typeId, beam);
        if (!beam->m_bValid && !beam->m_id.isNull())
            gateway.SetLiangClr(beam->m_id, 1);
    }
    for (GirderData* beam : sectionOnly) {
        // No width or height is filled in here: the label's section goes to the registration as it
        // stands.
        const int typeId = typeOf(beam, beam->m_nWidth, beam->m_nHeight);
        if (typeId <= 0)
            continue;
        beam->m_id = CreateBeam(typeId, beam);
        if (beam->m_id.isNull())
            continue;
        // The type may come from another beam of the same name with a different size, so the
        // section is set on the entity itself.
        gateway.SetJM(beam->m_id, beam->m_nWidth, beam->m_nHeight, 1);
        if (!beam->m_bValid)
            gateway.SetLiangClr(beam->m_id, 1);
    }
    // The batch is finished only when at least one type was registered in this run.
    if (!typeIds.empty())
        CDataAccess::Instance()->FinishReg();
    if (AcTransactionManager* transactions = CurTransactionManager())
        transactions->flushGraphics();
    acedUpdateDisplay();
    CCommandLogic::Instance()->SortGJSimple();
}
