#pragma once
// The selection every recogniser takes: where a conversion looks (the whole
// drawing, a window, a crossing window, the objects the user picked, or one
// object picked on demand), on which layers, and the identifiers of the
// entities of one kind found there. It also holds the interactive selections
// that fill it, and the explosion of an entity into pieces of one class.
//
// Every selection appends to the caller's array (nothing there is removed)
// and returns the number of identifiers in it afterwards, unless said
// otherwise. Selections never change the picked objects: a range that was
// scanned at one kind still holds what the user picked when it is switched
// back to the picked objects.

#include "base/AcArray.h"
#include "db/AcDbObjectId.h"
#include "db/Resbuf.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "mfc/Collections.h"
#include "suite/BaseClassLib/KxArray.h"

#include <unordered_set>

class AcDbEntity;
class AcRxClass;

class CRecogniseSelSet {
public:
    enum SelType {
        kSelAll = 0,      // the whole drawing
        kSelWindow = 1,   // inside the window of the first two corner points
        kSelCrossing = 2, // inside or crossing that window
        kSelObjects = 3,  // the picked objects
        kSelSingle = 4,   // one object the user picks when a filtered selection is made
    };

    CRecogniseSelSet() = default;
    CRecogniseSelSet(const CRecogniseSelSet&) = default;
    CRecogniseSelSet& operator=(const CRecogniseSelSet&) = default;
    virtual ~CRecogniseSelSet();

    // Empties the corner points.
    void Release();
    // Any kind but kSelObjects also empties the picked objects.
    void SetSelType(SelType type);
    SelType GetSelType() const { return m_selType; }
    void SetPoints(const AcArray<AcGePoint3d>& points);
    void SetPoints(const AcGePoint3d& first, const AcGePoint3d& second);
    void AddPoint(const AcGePoint3d& point);
    // The layer filter (empty: every layer). Names compare without regard
    // to letter case and are matched literally.
    void SetSelLayers(const CStringArray* layers);
    void AddSelLayers(const CStringArray* layers);
    void AddSelLayers(const CString& layer);
    const CStringArray* GetSelectLayer() const { return &m_selLayers; }
    // The picked objects; setting them does not change the kind.
    void SetSelIds(const AcArray<AcDbObjectId>& ids);
    void SetSelObjectIds(const AcArray<AcDbObjectId>& ids);
    void AddObjectIds(const AcArray<AcDbObjectId>& ids);
    void EmptySelObjectIds();
    const AcArray<AcDbObjectId>& GetSelIds() const { return m_selIds; }
    const AcArray<AcDbObjectId>* GetSelObjectIds() const { return &m_selIds; }
    // True for every kind but kSelObjects; for that one whether id was picked.
    bool IsOn(const AcDbObjectId& id) const;
    // A point the owner of the selection keeps with it; no selection uses it.
    void SetHaveBasePt(bool have) { m_bHaveBasePt = have; }
    bool HaveBasePt() const { return m_bHaveBasePt; }
    void SetBasePt(const AcGePoint3d& pt) { m_basePt = pt; }
    AcGePoint3d GetBasePt() const { return m_basePt; }

    // The user picks objects (null or empty prompts: "\n选择对象: " and
    // "\n删除对象: "). The picked objects are emptied first; on success they
    // become the selection and the kind becomes kSelObjects.
    bool UserSelObjects(const resbuf* filter = nullptr, const ACHAR* prompt = nullptr,
                        const ACHAR* removePrompt = nullptr);
    int UserSelObjectsEx(const resbuf* filter = nullptr, const ACHAR* prompt = nullptr,
                         const ACHAR* removePrompt = nullptr);
    // The user picks a point and a corner: they become the corner points and
    // the kind becomes kSelWindow (the picked objects are kept).
    bool SelectWindows(const CString& firstPrompt, const CString& cornerPrompt);
    int SelectWindowsEx(const CString& firstPrompt, const CString& cornerPrompt);

    // Entities of one class, on the layers of the filter (exact names).
    int SelLine(AcArray<AcDbObjectId>& ids) const;
    int SelPolyline(AcArray<AcDbObjectId>& ids) const;
    int Sel2dPolyline(AcArray<AcDbObjectId>& ids) const;
    int SelArc(AcArray<AcDbObjectId>& ids) const;
    int SelCircle(AcArray<AcDbObjectId>& ids) const;
    int SelSolid(AcArray<AcDbObjectId>& ids) const;
    int SelHatch(AcArray<AcDbObjectId>& ids) const;
    // Every dimension class.
    int SelDimension(AcArray<AcDbObjectId>& ids) const;
    // Texts; a content that is not empty is a wildcard pattern of the text.
    int SelText(AcArray<AcDbObjectId>& ids, const CString& content = CString()) const;
    int SelMText(AcArray<AcDbObjectId>& ids, const CString& content = CString()) const;
    // Texts of the prefix followed by one to three digits; the two integers
    // are not used.
    int SelTextNum(AcArray<AcDbObjectId>& ids, const CString& prefix, int minNum = 0, int maxNum = 999) const;
    int SelMTextNum(AcArray<AcDbObjectId>& ids, const CString& prefix, int minNum = 0,
                    int maxNum = 999) const;
    // Block references, of the named block when the name is not empty.
    int SelBlock(AcArray<AcDbObjectId>& ids, const CString& blockName = CString()) const;
    // Returns 0 and selects nothing for a class without a DXF name.
    int SelAnyEntitys(AcArray<AcDbObjectId>& ids, const AcRxClass* cls) const;
    // An empty name takes entities of every class.
    int SelAnyEntitys(AcArray<AcDbObjectId>& ids, const CString& dxfName) const;
    // The caller's filter chain, used as it is.
    int SelAnyEntitys(AcArray<AcDbObjectId>& ids, const resbuf* filter) const;
    // The picked objects of the class named (empty: any) on the filter's layers.
    int EntSelSelect(AcArray<AcDbObjectId>& ids, const CString& dxfName) const;

    // The host's selections. AllSelect with a null filter takes the layer
    // filter; the others use the filter as given. Each returns 0 when the
    // host selects nothing.
    int AllSelect(AcArray<AcDbObjectId>& ids, const resbuf* filter) const;
    int WindowSelect(AcArray<AcDbObjectId>& ids, const AcGePoint3d& first, const AcGePoint3d& second,
                     const resbuf* filter) const;
    int CrossingSelect(AcArray<AcDbObjectId>& ids, const AcGePoint3d& first, const AcGePoint3d& second,
                       const resbuf* filter) const;
    // One pick; true when exactly one entity was picked.
    bool SingleSelect(AcDbObjectId& id, const resbuf* filter) const;
    // The same with a prompt (null or empty: "\n选择一个对象: ").
    bool SingleReSelect(AcDbObjectId& id, const resbuf* filter, const ACHAR* prompt) const;

    // Appends the identifiers of a host selection set; returns the array's length.
    static int AsObjectIdArray(AcArray<AcDbObjectId>& ids, const ads_name ss);
    // Appends the pieces of the entity's explosion that are of the class
    // (the caller owns them): other pieces are exploded further, block
    // references one level only; hatches give nothing. Returns the number
    // appended.
    static int ExplodeGetEntity(KxArray<AcDbEntity*>& parts, const AcDbEntity* entity, const AcRxClass* cls);
    // One pick without prompt or filter: the text the first picked entity
    // reads as goes to text (a pick may find several). True when that text is
    // not empty; a cancelled pick, or one that found nothing, leaves text as
    // it was.
    static bool GetOneTextContent(CString& text);

private:
    int SelEntitys(AcArray<AcDbObjectId>& ids, const resbuf* filter) const;
    int SelEntitys(AcArray<AcDbObjectId>& ids, const CString& dxfName) const;
    int SelEntitys(AcArray<AcDbObjectId>& ids, const AcRxClass* cls) const;
    int SelTextLike(AcArray<AcDbObjectId>& ids, const AcRxClass* cls, const CString& content) const;
    // The entities among `from` whose class is named (empty: any) and whose
    // layer is in the filter.
    int TakeByNameAndLayer(AcArray<AcDbObjectId>& ids, const AcArray<AcDbObjectId>& from,
                           const CString& dxfName) const;
    bool HasWindow() const { return m_points.length() >= 2; }
    void ZoomToWindow() const;
    const std::unordered_set<AcDbObjectId>& PickedIndex() const;
    void PickedChanged() { m_pickedIndexValid = false; }

    SelType m_selType = kSelAll;
    AcArray<AcGePoint3d> m_points;
    CStringArray m_selLayers;
    bool m_bHaveBasePt = false;
    AcGePoint3d m_basePt;
    AcArray<AcDbObjectId> m_selIds;
    // Membership of the picked objects, built when first asked.
    mutable std::unordered_set<AcDbObjectId> m_pickedIndex;
    mutable bool m_pickedIndexValid = false;
};
