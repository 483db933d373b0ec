#pragma once
// The state of one read: the database being filled, the text decoder, name
// lookups of the records read so far, and the work that waits until every
// object exists (references by handle, extension dictionaries).

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfCodec.h"
#include "dxf/DxfText.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kx::dxf {

class ReadState {
public:
    explicit ReadState(AcDbDatabase& db) : db(db) {}

    AcDbDatabase& db;
    TextDecoder decoder;
    int version = 1009;

    std::wstring Text(std::string_view bytes) { return decoder.Decode(bytes); }

    // Records by name; a name no record has gets a record of its own (as the
    // host does when it reads such a file), so that nothing refers to nothing.
    AcDbObjectId Layer(std::string_view name);
    AcDbObjectId Linetype(std::string_view name);
    AcDbObjectId TextStyle(std::string_view name);
    AcDbObjectId DimStyle(std::string_view name);
    // A block by name; null when it is not (yet) read.
    AcDbObjectId Block(std::string_view name);
    // The object of a handle read so far; null when none.
    AcDbObjectId IdOf(std::uint64_t handle) const;

    // Work to do on the object just read once every object exists, with the
    // object open for write.
    void Later(std::function<void(AcDbObject*)> fn) { pending_.push_back(std::move(fn)); }
    // Hands the pending work of the object just added over to its id.
    void Bind(AcDbObjectId id);
    // Forgets the pending work of an object that was not added after all.
    void DropLater() { pending_.clear(); }
    void RunLater();

    // The common entity groups: layer, linetype, colour, lineweight, scale,
    // visibility.
    void ApplyEntity(AcDbEntity* e, const ObjectIn& in);
    // Extended data onto an object of the database (its applications
    // registered first); what the database refuses is kept as read.
    void SetXdata(AcDbObject* obj, const resbuf* xdata);

    // Registered applications by name, added when extended data names one the
    // file did not register.
    void EnsureRegApp(const std::wstring& name);

    // Layers that the file locks: locked once every entity is read.
    std::vector<AcDbObjectId> lockedLayers;
    // The highest handle the file names in a handle group (raw records included).
    std::uint64_t maxHandle = 0;

    // The entries the dictionary reader found in the object being read.
    std::vector<std::pair<std::wstring, std::uint64_t>> dictEntries;

private:
    // Names as the file spells them (trimmed) -> records, looked up without a copy of the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>()(name);
        }
    };
    using NameCache = std::unordered_map<std::string, AcDbObjectId, NameHash, std::equal_to<>>;

    AcDbObjectId record(AcDbObjectId tableId, NameCache& cache, std::string_view name,
                        AcDbSymbolTableRecord* (*make)());

    NameCache layers_, linetypes_, styles_, dimstyles_;
    std::unordered_set<std::wstring> regApps_;
    AcDbObjectId byLayer_;
    bool byLayerLooked_ = false;
    std::vector<std::function<void(AcDbObject*)>> pending_;
    std::vector<std::pair<AcDbObjectId, std::function<void(AcDbObject*)>>> later_;
};

} // namespace kx::dxf
