// Bubbles drawn as references of one block with a circle and one attribute.

#include "Axis/AxisData.h"
#include "Axis/AxisSymbolManage.h"
#include "Axis/BubbleParts.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbText.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include <memory>

namespace {

using kx::axis::CircleOfEllipse;

// The reference's pieces, deleted when this goes.
struct Pieces {
    // Owned here: explode hands new entities to the caller, and the destructor deletes them, even
    // those left by an explode that failed.
    AcDbVoidPtrArray items;
    bool exploded = false;

    // The reference must not be null, so IsZF and GetCircle check it before building this.
    explicit Pieces(const AcDbBlockReference* reference) {
        exploded = reference->explode(items) == Acad::eOk;
    }
    ~Pieces() {
        for (void* p : items)
            delete static_cast<AcDbEntity*>(p);
    }
    // A copy would hold the same pointers and delete each piece twice.
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
};

// The circle a piece gives: a copy of a circle, or the circle of a nearly
// round ellipse; null for every other piece.
std::unique_ptr<AcDbCircle> CircleOfPiece(const AcDbEntity* piece) {
    // The clone lets the result outlive the Pieces it came from, which delete the original.
    if (const AcDbCircle* circle = AcDbCircle::cast(piece))
        return std::unique_ptr<AcDbCircle>(static_cast<AcDbCircle*>(circle->clone()));
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(piece))
        return std::unique_ptr<AcDbCircle>(CircleOfEllipse(ellipse));
    return nullptr;
}

} // namespace

// The gate for picked references: both BlockRecognise overloads that take an id stop here before
// asking for a block name, so an invalid id or an exception while reading simply means no bubbles
// from that pick.
bool CAxisSymbolManage::IsZF(AcDbObjectId id) const {
    if (!id.isValid())
        return false;
    try {
        TKxAcDbOpenAcTion<AcDbBlockReference> reference(id, AcDb::kForRead, true);
        return reference && IsZF(reference.Get());
    } catch (...) {
        // A reference that cannot be read through is no bubble block.
        return false;
    }
}

bool CAxisSymbolManage::IsZF(const AcDbBlockReference* reference) const {
    if (!reference || kx::axis::CountAttributes(reference) != 1)
        return false;
    // Stays open to the end of the method, because the last test still reads the attribute.
    // Counting first spares blocks with no or several attributes the cost of an explode.
    const kx::axis::FirstAttribute attribute(reference);
    if (!attribute)
        return false;
    const Pieces pieces(reference);
    if (!pieces.exploded)
        return false;
    std::unique_ptr<AcDbCircle> only;
    int circles = 0;
    for (const void* p : pieces.items)
        if (std::unique_ptr<AcDbCircle> circle = CircleOfPiece(static_cast<const AcDbEntity*>(p))) {
            // Ellipses count too: a circle plus an ellipse of ratio 0.9 makes two and fails, while
            // a circle plus one of ratio 0.5 makes one and goes on to the fit test.
            if (++circles > 1)
                return false;
            only = std::move(circle);
        }
    return circles == 1 && IsZF(only.get(), attribute.get());
}

AcDbText* CAxisSymbolManage::GetSymbolEnt(const AcDbBlockReference* reference) const {
    // A null reference is fine here, since FirstAttribute then stays null. The result is a
    // separate entity, usable after the attribute closes on return.
    const kx::axis::FirstAttribute attribute(reference);
    if (!attribute)
        return nullptr;
    return kx::axis::TextLike(attribute.get(), attribute.get()->textStringConst());
}

AcDbCircle* CAxisSymbolManage::GetCircle(const AcDbBlockReference* reference) const {
    if (!reference)
        return nullptr;
    const Pieces pieces(reference);
    if (!pieces.exploded)
        return nullptr;
    // A later circle wins over an earlier one.
    std::unique_ptr<AcDbCircle> last;
    // Unlike IsZF this does not stop at a second circle; with three, the first two copies are
    // freed as last is reassigned and the third is returned.
    for (const void* p : pieces.items)
        if (std::unique_ptr<AcDbCircle> circle = CircleOfPiece(static_cast<const AcDbEntity*>(p)))
            last = std::move(circle);
    return last.release();
}

CString CAxisSymbolManage::GetZH(const AcDbBlockReference* reference) const {
    const kx::axis::FirstAttribute attribute(reference);
    // The string is copied into a CString while the attribute is still open, because
    // textStringConst points into the attribute itself.
    return attribute ? CString(attribute.get()->textStringConst()) : CString();
}

int CAxisSymbolManage::BlockRecognise(KxArray<AxisSymbolData*>& symbols) {
    if (!m_pPickedIds || m_pPickedIds->isEmpty())
        return 0;
    // One invalid id is enough to send the whole search to the block names: with picks valid,
    // valid, invalid, none of the three is examined.
    bool allValid = true;
    for (const AcDbObjectId& id : *m_pPickedIds)
        allValid = allValid && id.isValid();
    int count = 0;
    if (allValid) {
        m_arrBlockName.RemoveAll();
        for (const AcDbObjectId& id : *m_pPickedIds)
            count += BlockRecognise(id, symbols);
        return count;
    }
    for (INT_PTR i = 0; i < m_arrBlockName.GetSize(); ++i)
        count += AddBlockToZFDatas(m_arrBlockName[i], symbols);
    return count;
}

int CAxisSymbolManage::BlockRecognise(AcDbObjectId id, KxArray<AxisSymbolData*>& symbols) const {
    if (!IsZF(id))
        return 0;
    CString name;
    if (!CEntityOper::GetBlockName(id, name))
        return 1;
    return AddBlockToZFDatas(name, symbols);
}

int CAxisSymbolManage::AddBlockToZFDatas(const CString& blockName, KxArray<AxisSymbolData*>& symbols) const {
    if (!m_pSelSet)
        return 0;
    AcArray<AcDbObjectId> ids;
    m_pSelSet->SelBlock(ids, blockName);
    AddBlockToZFDatas(ids, symbols);
    // Counts the references selected, not the bubbles added: if 10 are selected and 7 pass the fit
    // test, symbols grows by 7 and the result is 10.
    return ids.length();
}

void CAxisSymbolManage::AddBlockToZFDatas(const AcArray<AcDbObjectId>& ids,
                                          KxArray<AxisSymbolData*>& symbols) const {
    for (const AcDbObjectId& id : ids) {
        std::unique_ptr<AcDbText> text;
        std::unique_ptr<AcDbCircle> circle;
        {
            // The inner scope closes the reference before the test and the append; text and circle
            // are copies, so they remain usable.
            TKxAcDbOpenAcTion<AcDbBlockReference> reference(id);
            if (!reference)
                continue;
            text.reset(GetSymbolEnt(reference.Get()));
            circle.reset(GetCircle(reference.Get()));
        }
        // Tested for each reference, since an attribute can be moved or edited in one insertion
        // without touching the others. Ownership of both entities passes to the new record.
        if (text && circle && IsZF(circle.get(), text.get()))
            symbols.append(new AxisSymbolData(text.release(), circle.release()));
    }
}

int CAxisSymbolManage::CommonBlockRecognise(KxArray<AxisSymbolData*>& symbols) const {
    if (!m_pSelSet)
        return 0;
    AcArray<AcDbObjectId> ids;
    // These candidates skip the one-attribute, one-circle check of IsZF for references. A block
    // with two circles can still give a bubble, judged by its first attribute and its last circle.
    if (m_pSelSet->SelBlock(ids, CString()) > 0)
        AddBlockToZFDatas(ids, symbols);
    return 0;
}

// There is no fallback to block names here; an invalid id adds 0 and the other picks are still
// searched.
int CAxisSymbolManage::BlockRecognise(KxArray<CAxisData*>& records) const {
    if (!m_pPickedIds)
        return 0;
    int count = 0;
    for (const AcDbObjectId& id : *m_pPickedIds)
        count += BlockRecognise(id, records);
    return count;
}

int CAxisSymbolManage::BlockRecognise(AcDbObjectId id, KxArray<CAxisData*>& records) const {
    if (!IsZF(id))
        return 0;
    CString name;
    if (!CEntityOper::GetBlockName(id, name))
        return 1;
    if (!m_pSelSet)
        return 0;
    AcArray<AcDbObjectId> ids;
    m_pSelSet->SelBlock(ids, name);
    AddBlockToZFDatas(ids, records);
    // This count feeds the comparison with AxisBlockNum that decides whether the circle-and-text
    // search runs as well.
    return ids.length();
}

void CAxisSymbolManage::AddBlockToZFDatas(const AcArray<AcDbObjectId>& ids,
                                          KxArray<CAxisData*>& records) const {
    for (const AcDbObjectId& id : ids) {
        CString name;
        std::unique_ptr<AcDbCircle> circle;
        {
            TKxAcDbOpenAcTion<AcDbBlockReference> reference(id);
            if (!reference)
                continue;
            // Without an attribute the name is empty, and the record is still made as long as
            // there is a circle.
            name = GetZH(reference.Get());
            circle.reset(GetCircle(reference.Get()));
        }
        if (circle)
            records.append(new CAxisData(circle.get(), name));
    }
}
