#pragma once
// Runtime class information: every host object knows its class (isA), every
// class its parent, DXF name and application, and a class can be looked up by
// name in one process-wide dictionary.
//
// A class declares itself with ACRX_DECLARE_MEMBERS(Class) in its body and
// defines itself once, in one source file, with one of
//   ACRX_NO_CONS_DEFINE_MEMBERS(Class, Parent)            abstract, no DXF name
//   ACRX_CONS_DEFINE_MEMBERS(Class, Parent)               creatable, no DXF name
//   ACRX_DXF_DEFINE_MEMBERS(Class, Parent, L"DXF", L"App") creatable, with DXF name
// The class registers when its library is loaded and leaves the dictionary
// when that library is unloaded. The module-load messages (AcRx::AppMsgCode)
// live with the dynamic linker in ed/Rx.h.

#include "base/AcadErrorStatus.h"
#include "base/Adesk.h"

#include <cstddef>
#include <map>
#include <string>

class AcRxClass;

class AcRxObject {
public:
    virtual ~AcRxObject() = default;

    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
    virtual AcRxClass* isA() const;
    bool isKindOf(const AcRxClass* aClass) const;

    // A new heap copy of this object that the caller owns; null when the
    // class cannot be copied. Database objects come back not in any database.
    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

protected:
    AcRxObject() = default;
    AcRxObject(const AcRxObject&) = default;
    AcRxObject& operator=(const AcRxObject&) = default;
};

using AcRxPseudoConstructor = AcRxObject* (*)();

class AcRxClass : public AcRxObject {
public:
    AcRxClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor constructor, const ACHAR* dxfName,
              const ACHAR* appName);

    static AcRxClass* desc();
    AcRxClass* isA() const override;

    const ACHAR* name() const { return mName.c_str(); }
    // Empty for classes that have no DXF name of their own.
    const ACHAR* dxfName() const { return mDxfName.c_str(); }
    const ACHAR* appName() const { return mAppName.c_str(); }
    AcRxClass* myParent() const { return mParent; }
    // True for this class itself and for every class it derives from.
    bool isDerivedFrom(const AcRxClass* other) const;
    // A new object of this class, or null for an abstract class.
    AcRxObject* create() const { return mConstructor ? mConstructor() : nullptr; }
    AcRxPseudoConstructor constructor() const { return mConstructor; }

private:
    std::wstring mName;
    std::wstring mDxfName;
    std::wstring mAppName;
    AcRxClass* mParent;
    AcRxPseudoConstructor mConstructor;
    // The class's line of descent from the root, so that a cast (asked for
    // millions of times over a drawing) is one comparison: mLine[d] is the
    // ancestor at depth d, for the depths that fit.
    static constexpr std::size_t kLine = 12;
    std::size_t mDepth = 0;
    const AcRxClass* mLine[kLine] = {};
};

// A name -> object dictionary (keys compared exactly). It does not own its
// entries.
class AcRxDictionary : public AcRxObject {
public:
    static AcRxClass* desc();
    AcRxClass* isA() const override;

    virtual AcRxObject* at(const ACHAR* key) const;
    // Stores obj under key; returns the entry it replaced, or null.
    virtual AcRxObject* atPut(const ACHAR* key, AcRxObject* obj);
    // Removes the entry and returns it, or null.
    virtual AcRxObject* remove(const ACHAR* key);
    virtual bool has(const ACHAR* key) const { return at(key) != nullptr; }
    virtual Adesk::UInt32 numEntries() const { return static_cast<Adesk::UInt32>(mEntries.size()); }

private:
    std::map<std::wstring, AcRxObject*> mEntries;
};

// The process-wide registry of services ("AcEditor" and the like).
AcRxDictionary* acrxSysRegistry();
// The dictionary of runtime classes by class name (values are AcRxClass*).
AcRxDictionary* acrxClassDictionaryPtr();
#define acrxClassDictionary (acrxClassDictionaryPtr())

namespace kx::rx {
// Registration behind the macros; returns the new class (owned by the
// dictionary). A second class of the same name replaces the first.
AcRxClass* RegisterClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor constructor,
                         const ACHAR* dxfName, const ACHAR* appName);
void UnregisterClass(AcRxClass* cls);
AcRxClass* FindClass(const ACHAR* name);
// Several classes may share one DXF name (the dimension kinds, the 2D and 3D
// polylines); this gives the first one registered. Compared without case.
AcRxClass* FindClassByDxfName(const ACHAR* dxfName);

// Keeps a class registered while the library that defines it is loaded.
class ClassRegistration {
public:
    explicit ClassRegistration(AcRxClass* cls) : mClass(cls) {}
    ~ClassRegistration() { UnregisterClass(mClass); }
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
    AcRxClass* mClass;
};

template <class T>
AcRxObject* Construct() {
    return new T();
}
} // namespace kx::rx

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                                     \
public:                                                                                                      \
    static AcRxClass* desc();                                                                                \
    static CLASS_NAME* cast(const AcRxObject* inPtr) {                                                       \
        return (inPtr && inPtr->isKindOf(CLASS_NAME::desc()))                                                \
                   ? const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(inPtr))                          \
                   : nullptr;                                                                                \
    }                                                                                                        \
    AcRxClass* isA() const override

#define KX_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS, CONSTRUCTOR, DXF_NAME, APP_NAME)                     \
    AcRxClass* CLASS_NAME::desc() {                                                                          \
        static AcRxClass* const cls =                                                                        \
            kx::rx::RegisterClass(L"" #CLASS_NAME, PARENT_CLASS::desc(), CONSTRUCTOR, DXF_NAME, APP_NAME);   \
        return cls;                                                                                          \
    }                                                                                                        \
    AcRxClass* CLASS_NAME::isA() const {                                                                     \
        return CLASS_NAME::desc();                                                                           \
    }                                                                                                        \
    static kx::rx::ClassRegistration kx_rx_registration_##CLASS_NAME(CLASS_NAME::desc())

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                                \
    KX_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS, nullptr, L"", L"")
#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                                   \
    KX_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS, &kx::rx::Construct<CLASS_NAME>, L"", L"")
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF_NAME, APP_NAME)                                \
    KX_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS, &kx::rx::Construct<CLASS_NAME>, DXF_NAME, APP_NAME)
// Abstract, but with the DXF name its concrete kinds share (DIMENSION).
#define ACRX_DXF_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF_NAME, APP_NAME)                        \
    KX_RX_DEFINE_MEMBERS_(CLASS_NAME, PARENT_CLASS, nullptr, DXF_NAME, APP_NAME)
