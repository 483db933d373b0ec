#include "db/AcDbUnmodelledEntity.h"

#include <map>
#include <memory>
#include <mutex>

namespace {
struct Kinds {
    std::mutex mutex;
    std::map<std::wstring, AcRxClass*> byName;
    // Each kind stays registered while the library is loaded.
    std::vector<std::unique_ptr<kx::rx::ClassRegistration>> registrations;
};
Kinds& kinds() {
    static Kinds k;
    return k;
}
} // namespace

AcRxClass* AcDbUnmodelledEntity::desc() {
    static AcRxClass* const cls = kx::rx::RegisterClass(
        L"AcDbUnmodelledEntity", AcDbEntity::desc(), &kx::rx::Construct<AcDbUnmodelledEntity>, L"", L"KxDb");
    return cls;
}
static const kx::rx::ClassRegistration kUnmodelledRegistration(AcDbUnmodelledEntity::desc());

AcRxClass* AcDbUnmodelledEntity::isA() const {
    return mKind ? mKind : desc();
}

AcRxClass* AcDbUnmodelledEntity::kindClass(const std::wstring& className, const std::wstring& dxfName) {
    if (className.empty())
        return nullptr;
    Kinds& k = kinds();
    std::lock_guard<std::mutex> lock(k.mutex);
    auto it = k.byName.find(className);
    if (it != k.byName.end())
        return it->second;
    // No constructor: a kind is only ever made by reading one.
    AcRxClass* cls = kx::rx::RegisterClass(className.c_str(), desc(), nullptr, dxfName.c_str(), L"KxDb");
    k.registrations.push_back(std::make_unique<kx::rx::ClassRegistration>(cls));
    k.byName.emplace(className, cls);
    return cls;
}

Acad::ErrorStatus AcDbUnmodelledEntity::setKind(AcRxClass* kind) {
    if (!kind || kind->myParent() != desc())
        return Acad::eInvalidInput;
    if (!writeCheck())
        return Acad::eNotOpenForWrite;
    mKind = kind;
    return Acad::eOk;
}

std::wstring AcDbUnmodelledEntity::dxfName() const {
    return mKind ? std::wstring(mKind->dxfName()) : std::wstring();
}
