#pragma once
// An entity of a built-in kind that the database does not model (a leader,
// a wipeout, a mesh, an image): like a zombie it keeps its DXF data in the
// foreign tags and has no geometry, but its class is the kind's own
// ("AcDbLeader", derived from this one), so that a caller never takes it
// for an entity of a missing application (AcDbZombieEntity).

#include "db/AcDbEntity.h"

#include <string>

class AcDbUnmodelledEntity : public AcDbEntity {
public:
    static AcRxClass* desc();
    static AcDbUnmodelledEntity* cast(const AcRxObject* inPtr) {
        return (inPtr && inPtr->isKindOf(AcDbUnmodelledEntity::desc()))
                   ? const_cast<AcDbUnmodelledEntity*>(static_cast<const AcDbUnmodelledEntity*>(inPtr))
                   : nullptr;
    }
    // The kind's class once set, else this one.
    AcRxClass* isA() const override;

    AcDbUnmodelledEntity() = default;
    AcRxObject* clone() const override { return new AcDbUnmodelledEntity(*this); }

    // The class of a built-in kind: registered on first use under the class
    // name, with its DXF name, derived from this class; the same class for
    // the same name afterwards. Null for an empty name.
    static AcRxClass* kindClass(const std::wstring& className, const std::wstring& dxfName);
    // The entity's kind (a class kindClass gave); eInvalidInput for another.
    Acad::ErrorStatus setKind(AcRxClass* kind);
    // The DXF name it is written back as.
    std::wstring dxfName() const;

private:
    AcRxClass* mKind = nullptr;
};
