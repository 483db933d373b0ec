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
