#pragma once
// Explosion of large blocks: imported plans often arrive as a few huge block
// references (a whole floor in one block) that the recognisers cannot see
// into. Every visible reference of the current drawing whose extents reach
// 2000 drawing units in x or in y (or cannot be measured) is replaced by its
// pieces, one level per run; references to blocks with attribute
// definitions (title blocks) always stay.
//
// A reference is opened for writing before any piece is appended, so that
// one that cannot be changed (on a locked layer) is left whole and nothing
// is doubled; pieces appended for a reference whose erase then fails are
// erased again. The command line gives how many were exploded and left.

#include "db/AcDbObjectId.h"

class AcDbBlockReference;
class AcDbBlockTableRecord;

class CExplodeBlock {
public:
    // Both sides of a reference that stays are less than this.
    static constexpr double kLargeSide = 2000.0;

    virtual ~CExplodeBlock() = default;

    // On the host's working database.
    void ExplodeLargeBlocks();
    // Every visible direct reference to the block definition, whatever its size.
    void ExplodeBlockReferences(AcDbBlockTableRecord* block);

    // What the last run did.
    int Exploded() const { return m_exploded; }
    int Left() const { return m_left; }

private:
    // The reference is open for read; true when it was replaced by its pieces.
    bool ExplodeOne(AcDbBlockReference* reference);
    void Report(const wchar_t* what) const;

    int m_exploded = 0;
    int m_left = 0;
};
