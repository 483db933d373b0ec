#pragma once
// Drawings the DXF tests read: a file into a database (a failure to read is
// a test failure), and the entities of its model space by kind.

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace kxtest {

inline std::unique_ptr<AcDbDatabase> ReadDrawing(const std::filesystem::path& p) {
    AcDbDatabase* db = nullptr;
    std::wstring msg;
    EXPECT_EQ(kx::dxf::ReadDxf(p, db, msg), Acad::eOk) << p << ": " << kx::ToUtf8(msg);
    return std::unique_ptr<AcDbDatabase>(db);
}

template <class T>
std::vector<const T*> ModelSpace(const AcDbDatabase& db) {
    std::vector<const T*> out;
    const auto* ms = AcDbBlockTableRecord::cast(kx::PeekObject(db.modelSpaceId()));
    for (AcDbObjectId id : ms ? ms->entityIds() : std::vector<AcDbObjectId>())
        if (const T* e = T::cast(kx::PeekObject(id)))
            out.push_back(e);
    return out;
}

} // namespace kxtest
