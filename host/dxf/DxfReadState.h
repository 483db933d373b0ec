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

// What a BLOCK record said that its block does not hold: its flags, written
// back as read, and the path of a block that is no external reference.
constexpr std::string_view kBlockFlagsNote = "BLOCK 70 ";
constexpr std::string_view kBlockPathNote = "BLOCK 1 ";
// A dictionary's entry for an object the file lacks, or that another
// dictionary holds: "<350 or 360> <handle> <name>", written back as read.
constexpr std::string_view kDanglingEntryNote = "DICTIONARY entry ";

class ReadState {
public:
    explicit ReadState(AcDbDatabase& db) : db(db) {}

    // A state for reading entities ahead on another thread while nothing
    // changes the database: it finds records but makes none, and keeps what
    // waits (work, handle requests) for the caller to hand over in order.
    // Anything else it cannot do throws NotAhead, so that the entity is read
    // again by `main` in its turn. `main` must have called PrepareAhead() and
    // must not change until the state is gone.
    struct NotAhead {};
    struct AheadOf {
        const ReadState& main;
    };
    explicit ReadState(AheadOf ahead);
    void PrepareAhead();
    bool IsAhead() const { return main_ != nullptr; }
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;

    AcDbDatabase& db;
    TextDecoder decoder;
    int version = 1009;

    std::wstring Text(std::string_view bytes) { return decoder.Decode(bytes); }
    // A record's name: one rule for the record and for everything that names
    // it. Blanks around it are padding (as some writers put them); it ends at
    // a NUL (where the host's calls stop reading it), and a line break in it
    // is a space (the writer can put none in a value).
    std::wstring Name(std::string_view bytes);
    // Whether a name group names nothing (empty, blanks, or a NUL first).
    static bool NoName(std::string_view bytes);

    // Records by name; a name no record has gets a record of its own (as the
    // host does when it reads such a file), so that nothing refers to nothing.
    AcDbObjectId Layer(std::string_view name);
    AcDbObjectId Linetype(std::string_view name);
    AcDbObjectId TextStyle(std::string_view name);
    AcDbObjectId DimStyle(std::string_view name);
    // A block by its name in the file's bytes, or as Name made it; null
    // when it is not (yet) read.
    AcDbObjectId Block(std::string_view name);
    AcDbObjectId Block(const std::wstring& name);
    // The object of a handle read so far; null when none.
    AcDbObjectId IdOf(std::uint64_t handle) const;

    // Work to do on the object just read once every object exists, with the
    // object open for write and the state of the read.
    using LaterFn = std::function<void(AcDbObject*, ReadState&)>;
    void Later(LaterFn fn) { pending_.push_back(std::move(fn)); }
    // Hands the pending work of the object just added over to its id.
    void Bind(AcDbObjectId id);
    // The pending work, taken away (a state reading ahead hands it over so).
    std::vector<LaterFn> TakeLater() { return std::move(pending_); }
    void Bind(AcDbObjectId id, std::vector<LaterFn>&& work);
    // Forgets the pending work of an object that was not added after all.
    void DropLater() { pending_.clear(); }
    void RunLater();
    // Work for the end of the read, once every object has its final handle.
    void Finally(std::function<void()> fn) { finally_.push_back(std::move(fn)); }
    void RunFinally();

    // The common entity groups: layer, linetype, colour, lineweight, scale,
    // visibility.
    void ApplyEntity(AcDbEntity* e, const EntityCommon& in);
    // Extended data onto an object of the database (its applications
    // registered first); what the database refuses is kept as read.
    void SetXdata(AcDbObject* obj, const resbuf* xdata);

    // Registered applications by name, added when extended data names one the
    // file did not register.
    void EnsureRegApp(const std::wstring& name);

    // Handles. What the file names keeps its handle, whatever its value;
    // what the reader or the database makes gets a temporary one, from
    // kTempHandles up, renumbered above the file's once everything is read.
    static constexpr std::uint64_t kTempHandles = 0x4000000000000000ull;
    // Whether an object of the database being read holds a temporary handle.
    bool IsTemporary(std::uint64_t handle) const {
        return handle >= kTempHandles && !highFileHandles_.count(handle);
    }
    // Asks for the file's handle for an object about to be added; a
    // temporary holder of it moves aside.
    void RequestHandle(AcDbObject* obj, std::uint64_t handle);
    // Gives an object of the database the file's handle; a holder of it
    // moves aside to a temporary one.
    void MoveToHandle(AcDbObjectId id, std::uint64_t handle);
    // A temporary handle nothing holds.
    std::uint64_t NewTemporary();
    // The handle requests a state reading ahead kept, in their order.
    using HandleRequest = std::pair<AcDbObject*, std::uint64_t>;
    std::vector<HandleRequest> TakeRequests() { return std::move(requests_); }

    // Layers that the file locks: locked once every entity is read.
    std::vector<AcDbObjectId> lockedLayers;
    // The highest handle the file names in a handle group (raw records included).
    std::uint64_t maxHandle = 0;

    // Objects with an extension dictionary, and its handle: attached once
    // the OBJECTS section is read.
    std::vector<std::pair<AcDbObjectId, std::uint64_t>> xdictOwners;
    // Objects and the handles of their reactors: added once every object exists.
    std::vector<std::pair<AcDbObjectId, std::vector<std::uint64_t>>> laterReactors;

    // The entries the dictionary reader found in the object being read.
    struct DictEntry {
        std::wstring name;
        std::uint64_t handle;
        int code; // 350 or 360, as the file names it
    };
    std::vector<DictEntry> dictEntries;

private:
    // Names as the file spells them (trimmed) -> records, looked up without a copy of the name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>()(name);
        }
    };
    using NameCache = std::unordered_map<std::string, AcDbObjectId, NameHash, std::equal_to<>>;

    AcDbObjectId record(AcDbObjectId tableId, NameCache ReadState::*cache, std::string_view name,
                        AcDbSymbolTableRecord* (*make)());
    void notAhead() const {
        if (main_)
            throw NotAhead{};
    }

    const ReadState* main_ = nullptr;
    AcDbObjectId layerZero_;
    AcDbObjectId aheadByLayer_;
    std::vector<HandleRequest> requests_;
    NameCache layers_, linetypes_, styles_, dimstyles_;
    std::unordered_set<std::wstring> regApps_;
    // File handles in the temporary range (rare): they are no temporaries.
    std::unordered_set<std::uint64_t> highFileHandles_;
    std::uint64_t nextTemp_ = kTempHandles + (1ull << 40);
    AcDbObjectId byLayer_;
    bool byLayerLooked_ = false;
    std::vector<LaterFn> pending_;
    std::vector<std::pair<AcDbObjectId, LaterFn>> later_;
    std::vector<std::function<void()>> finally_;
};

} // namespace kx::dxf
