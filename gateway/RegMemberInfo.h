#pragma once
// Component-type registration: new component types entered in the current
// project's catalogue, on the current floor, before model entities of those
// types are made. A name is one type per code and floor: asking again for a
// type of the same name, code and definition (mode, section outline,
// parameters) hands back its id; a name that a type of another definition
// holds registers nothing (0, with a line in the error log), so that no
// member silently takes a type of the wrong size.
//
// Registrations come in batches. Inside a project transaction
// (CProjectDbTransaction) the first registration opens the batch as one
// level of it, and FinishReg ends the batch and keeps it in that
// transaction: a run whose transaction does not commit takes its
// registrations with it, and a transaction cannot commit while a batch in it
// is still open, so a run that forgets FinishReg keeps nothing. Without a
// transaction each registration is kept at once.
//
// Rooms (701) are registered with the ids of their finish types, and
// balconies and canopies get one edge kind per side of their outline after
// the outline itself; both take part in the batch as every registration does.
//
// Every name and value reaches the store through its bound parameters.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/Collections.h"
#include "mfc/CString.h"
#include "suite/BaseClassLib/KxSingleton.h"
#include "suite/ProjectDbLib/ProjectStore.h"

class CRegMemberInfo : public KxSingleton<CRegMemberInfo> {
public:
    // One parameter of a component type: its name and its value as text.
    struct ParmInfo {
        CString m_strName;
        CString m_strValue;
    };
    // One registered component type as the catalogue lists it. Width and
    // height are those of its section's box, or else its "宽度" and "高度"
    // parameters; 0 where it has neither.
    struct GJInfo {
        int m_nComId = 0;
        int m_nComType = 0;
        CString m_strName;
        double m_dWidth = 0.0;
        double m_dHeight = 0.0;
    };
    // Where the wall finish of the short RegGJ_FJ goes.
    enum WallSlot { kWallConcrete = 0, kWallBrick = 1, kWallOther = 2 };

    // A type drawn from a section outline: points relative to the type's
    // insertion point, one bulge each. The outline must enclose an area.
    // The type is stored in section (vector) mode with the outline and the
    // width and length of its box as parameters of the section. The
    // integer arguments other than the code are the callers' constants and
    // are not used here. Further parameters, when given, are stored with the
    // type in the same step. Non-zero with the id of the type on success.
    int RegGJ_GJInfo(const CString& name, int typeCode, int kind, const AcArray<AcGePoint3d>& points,
                     const AcArray<double>& bulges, int mode, int& comId, int reserved,
                     const CArray<ParmInfo>* parms = nullptr);
    // A type defined by named parameters (possibly none).
    int RegGJ_GJInfo(const CString& name, int typeCode, int kind, const CArray<ParmInfo>& parms, int& comId);
    // A room type with its finishes: the finish types (ids from the
    // parameter form) of the wall faces of concrete, brick and other walls
    // (704), of the floor (702), the ceiling (710), the dado (706) and the
    // skirting (703); 0 where it has none. A finish id that is not a type of
    // its code in the project registers nothing. Non-zero with the room's id.
    int RegGJ_FJ(const CString& name, int wallConcrete, int wallBrick, int wallOther, int floorFinish,
                 int ceiling, int dado, int skirting, int& roomId);
    // The same with one wall finish, in the slot the second argument names
    // (WallSlot); any other slot registers nothing.
    int RegGJ_FJ(const CString& name, int wallSlot, int wall, int floorFinish, int ceiling, int dado,
                 int skirting, int& roomId);
    // The edge kinds of a type drawn from an outline, one per side in vertex
    // order: 1 against a wall, 2 free. The count must be the outline's.
    int SetYTYP_BianInfo(int comId, const CUIntArray& kinds);
    // Replaces the array with every component type of the project (every
    // floor), in the order they were registered.
    void GetMCInfoArray(CArray<GJInfo>& infos) const;
    // Ends the batch the registrations since the last FinishReg opened.
    void FinishReg();
    // True while a batch is open in the current project.
    bool IsBatchOpen() const;

private:
    friend class KxSingleton<CRegMemberInfo>;
    CRegMemberInfo() = default;
    ~CRegMemberInfo() = default;

    // Opens the batch when the current project has a transaction and no
    // batch is open in it; false when the store refuses.
    bool EnterBatch(const std::shared_ptr<kx::suite::ProjectStore>& store);
    static bool StoreParms(int comId, const CArray<ParmInfo>* parms);
    static bool HasBlankName(const CArray<ParmInfo>* parms);

    // What a registration asks for, to tell whether a type of the name is it.
    struct Definition {
        bool vectorMode = false;
        std::vector<kx::suite::SectionVertex> outline; // vector mode
        const CArray<ParmInfo>* parms = nullptr;       // of the common kind
    };
    static bool IsDefinedAs(const kx::suite::ProjectStore& store, int comId, const Definition& wanted);
    template <class Define>
    int Register(const CString& name, int typeCode, int& comId, const Definition& wanted, Define&& define);

    void Forget();

    // The batch is the store level at this depth, marked by a token written
    // inside it. A weak reference, so that a project that closes (rolling
    // back what was open) takes it along.
    std::weak_ptr<kx::suite::ProjectStore> m_batchStore;
    int m_batchDepth = 0;
    std::int64_t m_batchToken = 0;
};
