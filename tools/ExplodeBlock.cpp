#include "tools/ExplodeBlock.h"

#include <memory>
#include <set>

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbSymbolTable.h"
#include "ed/CommandLine.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/KxFun.h"

namespace {

AcDbDatabase* WorkingDatabase() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The block definitions that hold attribute definitions.
std::set<AcDbObjectId> BlocksWithAttributes(AcDbDatabase* db) {
    std::set<AcDbObjectId> out;
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return out;
    AcDbBlockTableIterator* raw = nullptr;
    const Acad::ErrorStatus es = table->newIterator(raw);
    table->close();
    if (es != Acad::eOk)
        return out;
    std::unique_ptr<AcDbBlockTableIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbBlockTableRecord* block = nullptr;
        if (it->getRecord(block, AcDb::kForRead) != Acad::eOk)
            continue;
        if (block->hasAttributeDefinitions())
            out.insert(block->objectId());
        block->close();
    }
    return out;
}

bool IsSmall(const AcDbBlockReference* reference) {
    AcDbExtents ext;
    if (reference->getGeomExtents(ext) != Acad::eOk)
        return false;
    const double width = ext.maxPoint().x - ext.minPoint().x;
    const double height = ext.maxPoint().y - ext.minPoint().y;
    return width < CExplodeBlock::kLargeSide && height < CExplodeBlock::kLargeSide;
}

void DeletePieces(AcDbVoidPtrArray& pieces, int from) {
    for (int i = from; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);
    pieces.removeAll();
}

} // namespace

bool CExplodeBlock::ExplodeOne(AcDbBlockReference* reference) {
    if (reference->upgradeOpen() != Acad::eOk)
        return false; // a locked layer, say: the reference stays whole
    AcDbVoidPtrArray pieces;
    if (reference->explode(pieces) != Acad::eOk) {
        DeletePieces(pieces, 0);
        return false;
    }
    AcDbObjectIdArray appended;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbObjectId id;
        if (KxFun::ent::AddToDb(static_cast<AcDbEntity*>(pieces[i]), id) != Acad::eOk) {
            DeletePieces(pieces, i);
            KxFun::ent::Erase(appended);
            return false;
        }
        appended.append(id);
    }
    pieces.removeAll();
    if (reference->erase() != Acad::eOk) {
        KxFun::ent::Erase(appended);
        return false;
    }
    return true;
}

void CExplodeBlock::ExplodeLargeBlocks() {
    m_exploded = m_left = 0;
    const std::set<AcDbObjectId> titleBlocks = BlocksWithAttributes(WorkingDatabase());
    CRecogniseSelSet selection;
    AcDbObjectIdArray ids;
    selection.SelBlock(ids, CString());
    for (const AcDbObjectId& id : ids) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk || !reference)
            continue;
        if (reference->visibility() != AcDb::kInvisible &&
            !titleBlocks.count(reference->blockTableRecord()) && !IsSmall(reference))
            ++(ExplodeOne(reference) ? m_exploded : m_left);
        reference->close();
    }
    Report(L"大块参照");
}

void CExplodeBlock::ExplodeBlockReferences(AcDbBlockTableRecord* block) {
    m_exploded = m_left = 0;
    if (!block)
        return;
    AcDbObjectIdArray ids;
    if (block->getBlockReferenceIds(ids, true, false) != Acad::eOk)
        return;
    for (const AcDbObjectId& id : ids) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk || !reference)
            continue;
        if (reference->visibility() != AcDb::kInvisible)
            ++(ExplodeOne(reference) ? m_exploded : m_left);
        reference->close();
    }
    Report(L"块参照");
}

void CExplodeBlock::Report(const wchar_t* what) const {
    if (m_exploded == 0 && m_left == 0)
        return;
    if (m_left == 0)
        acutPrintf(L"\n分解了 %d 个%s。", m_exploded, what);
    else
        acutPrintf(L"\n分解了 %d 个%s, %d 个未能分解 (所在图层锁定或不能分解), 仍留在图中。", m_exploded,
                   what, m_left);
}
