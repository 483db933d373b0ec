#pragma once
// Import of another office's drawing ("DRTZ", "XVTRCADTX"): the model space
// of a chosen drawing file merged into the current drawing.
//
// The chosen file is never opened itself: it is copied to a file of this
// run's own, created exclusively in the user's private temporary folder,
// and the copy is read into a side database with demand loading forced on
// and proxy notices off. A drawing with entities of a missing application
// is imported only when the user agrees; text styles whose big font is
// missing arrive with HZTXT.SHX; a drawing far from the origin (its lower
// extents corner more than 1,000,000 units away) arrives with that corner
// at the origin. Whatever way the import ends, the side database and the
// copy go and the two system variables get their old values back. A DWG
// file is read when the host has a converter for it (host/dxf/README.md).

#include <string>
#include <vector>

#include "mfc/CString.h"

class AcDbDatabase;

class CLoadDWGManage {
public:
    virtual ~CLoadDWGManage() = default;

    // The command step: asks for the file ("选择DWG文件") and imports it.
    static void Load();
    // Imports one file; true only when its model space was inserted into
    // the current drawing.
    static bool LoadDwgFile(const CString& path);
    // A new, empty file of this run's own in the user's private temporary
    // folder (created exclusively, readable by the user only); empty when
    // none can be made. The caller deletes it.
    static CString MakeTempDwgName();
    // Non-zero when the import is to be abandoned: the drawing holds
    // entities of a missing application (and none of the architecture
    // plug-in's "TDb" classes) and the user answers No.
    static int CheckUndisplayableEntities(AcDbDatabase* db);
    // The names of the database's layers, read with the current document
    // locked.
    static std::vector<CString> ListDatabaseLayers(AcDbDatabase* db);

    // Drawings whose lower extents corner lies farther from the origin than
    // this (and is set: below 1e20) are moved back to it.
    static constexpr double kFarFromOrigin = 1000000.0;
    static constexpr double kUnsetExtents = 1e20;
};
