#pragma once
// The section structure of a DXF file: HEADER, CLASSES, TABLES, BLOCKS,
// ENTITIES, OBJECTS and any other section, each checked for its closing tag.
// The walker hands records (a 0 tag and the tags up to the next 0) to a sink;
// records are reused between calls, so a sink copies what it keeps.

#include "dxf/DxfTags.h"

#include <span>
#include <vector>

namespace kx::dxf {

struct Record {
    std::string_view type;  // the value of the 0 tag
    std::uint32_t line = 0; // the line of the 0 tag
    std::vector<Tag> tags;  // the tags after the 0 tag, up to the next 0 tag

    // The first tag with this code, or null.
    const Tag* find(int code) const;
};

class SectionSink {
public:
    virtual ~SectionSink() = default;
    // The HEADER section's tags, from its first 9 group to its end.
    virtual void OnHeader(const Record& header) = 0;
    virtual void OnClass(const Record& cls) = 0;
    virtual void OnTableBegin(const Record& table) = 0;
    virtual void OnTableEntry(const Record& entry) = 0;
    virtual void OnTableEnd() = 0;
    virtual void OnBlockBegin(const Record& block) = 0;
    virtual void OnBlockEnd(const Record& endblk) = 0;
    // An entity with the records that belong to it (VERTEX or ATTRIB ... SEQEND).
    virtual void OnEntity(std::span<const Record> group) = 0;
    virtual void OnObject(const Record& object) = 0;
    // A section this walker does not know (THUMBNAILIMAGE, ACDSDATA, ...), whole.
    virtual void OnOtherSection(std::string_view name, std::span<const Record> records) = 0;
    // The ENTITIES section, offered before it is walked: a sink may read it
    // itself from the start, as far as it likes, and leaves the reader at
    // the record where the walker goes on (its ENDSEC at the furthest).
    virtual void OnEntitiesSection(TagReader& reader) {}
    // The BLOCKS section, likewise.
    virtual void OnBlocksSection(TagReader& reader) {}
};

// Walks the whole file; throws DxfError on a structure that does not close.
void WalkSections(TagReader& reader, SectionSink& sink);

// Walks the entity records from the reader's place up to the record that
// begins at byte `stop`, as the ENTITIES section's entities are walked: that
// record is read too before the group pending there goes (as a walk of the
// whole section reads it), and the reader is left at it. Throws DxfError
// when a record of another kind stands on the way, when no record begins at
// `stop`, or at the end of the data.
void WalkEntities(TagReader& reader, SectionSink& sink, std::size_t stop);
// Walks the blocks from the reader's place up to the record at `stop`, likewise.
void WalkBlocks(TagReader& reader, SectionSink& sink, std::size_t stop);

// The section whose entity records begin at byte `from`: where its 0/ENDSEC
// record begins. False when no such record is found.
bool FindSectionEnd(std::string_view bytes, std::size_t from, std::size_t& endsec);
// Where records of a type that `fits` begin in [from, to), about `spacing`
// bytes apart, `from` first, found by their shape alone (the walkers check
// each one): entity records that start a group of their own (no VERTEX,
// ATTRIB or SEQEND), or BLOCK records.
bool StartsEntityGroup(std::string_view type);
bool IsBlockRecord(std::string_view type);
std::vector<std::size_t> RecordStarts(std::string_view bytes, std::size_t from, std::size_t to,
                                      std::size_t spacing, bool (*fits)(std::string_view type));
// The bytes of a record read from `bytes`: the first byte of its 0 group,
// and the byte after its last group's line.
std::size_t RecordBegin(std::string_view bytes, const Record& r);
std::size_t RecordEnd(std::string_view bytes, const Record& r);

} // namespace kx::dxf
