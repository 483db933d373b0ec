#pragma once
// The pieces every generated benchmark drawing has: entity and record
// heads, tables, the plain linetypes, the two spaces' records and blocks,
// and the OBJECTS section with the layouts.

#include "dxf/DxfOut.h"

#include <cstdint>
#include <string_view>

namespace kxbench {

// Handles the tables, the spaces and their layouts have in every drawing of this kind.
inline constexpr const char* kBlockRecordTable = "1";
inline constexpr const char* kModelSpace = "1F";
inline constexpr const char* kPaperSpace = "1B";

// The HEADER section's start (version AC1032, code page ANSI_936,
// millimetres); the caller adds variables, then ends it with its handle
// seed and an empty CLASSES section.
void WriteHeaderStart(kx::dxf::TagWriter& w);
void WriteHeaderEnd(kx::dxf::TagWriter& w, std::uint64_t handseed);

struct DrawingParts {
    kx::dxf::TagWriter& w;
    std::uint64_t handle = 0x100; // the next handle to give

    std::uint64_t next() { return handle++; }
    // 0, 5, 330, the entity subclass, 8 and the entity's own subclass.
    void entity(const char* type, std::string_view layer, std::string_view owner, const char* sub);
    void entity(const char* type, std::uint64_t h, std::string_view layer, std::string_view owner,
                const char* sub);
    // The end of an insert's attributes.
    void seqEnd(std::string_view layer, std::string_view owner);
    void tableHead(const char* name, const char* h, int count);
    // A record with the given handle (a dimension style's goes in 105).
    void record(const char* type, std::uint64_t h, const char* table, const char* sub);
    // ByBlock, ByLayer and Continuous.
    void plainLinetypes(const char* table, std::uint64_t firstHandle);
    // The BLOCK_RECORDs of model and paper space.
    void spaceRecords();
    void blockBegin(std::string_view name, std::uint64_t h, std::string_view owner, int flags);
    void blockEnd(std::uint64_t h, std::string_view owner);
    // The OBJECTS section with the group and layout dictionaries, and EOF.
    void objectsAndEnd();
};

} // namespace kxbench
