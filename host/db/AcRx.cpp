#include "db/AcRx.h"

#include "base/Utf.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {
// Never destroyed: classes of libraries unloaded at exit leave it in any order.
struct Registry {
    std::mutex mutex;
    std::vector<AcRxClass*> order; // registration order, for DXF-name lookups
    AcRxDictionary classes;
    AcRxDictionary services;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

} // namespace

AcRxClass* AcRxObject::desc() {
    static AcRxClass* const cls = kx::rx::RegisterClass(L"AcRxObject", nullptr, nullptr, L"", L"");
    return cls;
}
AcRxClass* AcRxObject::isA() const {
    return AcRxObject::desc();
}

bool AcRxObject::isKindOf(const AcRxClass* aClass) const {
    const AcRxClass* mine = isA();
    return mine && mine->isDerivedFrom(aClass);
}

AcRxObject* AcRxObject::clone() const {
    return nullptr;
}
Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) {
    return Acad::eNotApplicable;
}

AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor constructor,
                     const ACHAR* dxfName, const ACHAR* appName)
    : mName(name ? name : L""), mDxfName(dxfName ? dxfName : L""), mAppName(appName ? appName : L""),
      mParent(parent), mConstructor(constructor) {
    if (parent) {
        mDepth = parent->mDepth + 1;
        std::copy(parent->mLine, parent->mLine + kLine, mLine);
    }
    if (mDepth < kLine)
        mLine[mDepth] = this;
}

AcRxClass* AcRxClass::desc() {
    static AcRxClass* const cls = kx::rx::RegisterClass(L"AcRxClass", AcRxObject::desc(), nullptr, L"", L"");
    return cls;
}
AcRxClass* AcRxClass::isA() const {
    return AcRxClass::desc();
}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    if (!other || other->mDepth > mDepth)
        return false;
    if (other->mDepth < kLine)
        return mLine[other->mDepth] == other;
    for (const AcRxClass* c = this; c; c = c->mParent)
        if (c == other)
            return true;
    return false;
}

AcRxClass* AcRxDictionary::desc() {
    static AcRxClass* const cls =
        kx::rx::RegisterClass(L"AcRxDictionary", AcRxObject::desc(), nullptr, L"", L"");
    return cls;
}
AcRxClass* AcRxDictionary::isA() const {
    return AcRxDictionary::desc();
}

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
    if (!key)
        return nullptr;
    auto it = mEntries.find(key);
    return it == mEntries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* obj) {
    if (!key)
        return nullptr;
    auto& slot = mEntries[key];
    AcRxObject* previous = slot;
    slot = obj;
    return previous;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
    if (!key)
        return nullptr;
    auto it = mEntries.find(key);
    if (it == mEntries.end())
        return nullptr;
    AcRxObject* previous = it->second;
    mEntries.erase(it);
    return previous;
}

AcRxDictionary* acrxSysRegistry() {
    return &registry().services;
}
AcRxDictionary* acrxClassDictionaryPtr() {
    return &registry().classes;
}

namespace kx::rx {

AcRxClass* RegisterClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor constructor,
                         const ACHAR* dxfName, const ACHAR* appName) {
    auto* cls = new AcRxClass(name, parent, constructor, dxfName, appName);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.classes.atPut(cls->name(), cls);
    r.order.push_back(cls);
    return cls;
}

void UnregisterClass(AcRxClass* cls) {
    if (!cls)
        return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.classes.at(cls->name()) == cls)
        r.classes.remove(cls->name());
    std::erase(r.order, cls);
    delete cls;
}

AcRxClass* FindClass(const ACHAR* name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<AcRxClass*>(r.classes.at(name));
}

AcRxClass* FindClassByDxfName(const ACHAR* dxfName) {
    if (!dxfName || !*dxfName)
        return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (AcRxClass* c : r.order)
        if (kx::CompareNoCase(c->dxfName(), dxfName) == 0)
            return c;
    return nullptr;
}

} // namespace kx::rx
