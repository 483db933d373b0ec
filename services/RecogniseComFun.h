#pragma once
// Helpers shared by the recognisers and dialogs: angles of point pairs, the
// direction class of an angle under a settable angular tolerance, a distance
// picked on screen, the current-selection choice of a range combo box,
// rounding to whole drawing units, two callbacks through which other modules
// of the suite take over jobs of this one, and the "TRANSCFG" command.

#include "base/AcArray.h"
#include "base/Adesk.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcDbLine;
class AcGeLineSeg3d;
class CAdUiBaseDialog;
class CComboBox;
class CRecogniseSelSet;

// Takes a point list and a point (their meaning is the registering module's).
using PTRANSINFOFUN = void (*)(AcArray<AcGePoint3d>& points, AcGePoint3d& point);
// Clears a floor's drawing: the floor's identifier and its database.
using PCLEARCADFUN = void (*)(Adesk::UInt32 floorId, AcDbDatabase* db);

enum KX_DIRECTION {
    DIR_OTHER = 0,
    DIR_HORIZONTAL = 1,
    DIR_VERTICAL = 2,
};

class CRecogniseComFun {
public:
    CRecogniseComFun() = default;
    virtual ~CRecogniseComFun() = default;

    // Plan angle of the direction from the first to the second point, in [0, 2pi).
    static double GetAngle(const AcGePoint3d& first, const AcGePoint3d& second);
    static double GetAngle(const AcGePoint2d& first, const AcGePoint2d& second);
    static double GetAngle(const AcDbLine* line);

    static KX_DIRECTION GetDirection(double angle);
    static KX_DIRECTION GetDirection(const AcGePoint3d& first, const AcGePoint3d& second);
    static KX_DIRECTION GetDirection(const AcGePoint2d& first, const AcGePoint2d& second);
    static KX_DIRECTION GetDirection(const AcGeLineSeg3d* seg);
    static KX_DIRECTION GetDirection(const AcDbLine* line);

    // Degrees; zero or negative leaves the tolerance as it was.
    static void SetDirCtional(double degrees);
    static double GetDirCtional() { return m_dDirectional; }

    // Halves away from zero. Rounds in double: drawings in survey
    // coordinates lie beyond the range of a 32-bit integer.
    static double ReviseCoordinate(double value);
    static void ReviseCoordinate(AcGePoint3d& pt);

    // A distance picked on screen (rubber band, measured in the XY plane),
    // rounded to a whole number. False, with dist unchanged, when the user
    // cancels or the distance does not fit an int.
    static bool PickUpDist(int& dist, const CString& prompt);
    // The user picks the objects of a range: on success the combo box gets
    // its "当前选择" item when it has only "整个图形", and item 1 is chosen.
    // Runs while the calling dialog has handed control to the editor.
    static bool SelRange(CRecogniseSelSet& selSet, CComboBox& combo);
    // A dialog's range button: takes the dialog's values, hands the editor
    // over while the user picks the range (SelRange), shows the values again
    // when a range was picked. False when the dialog should be cancelled:
    // input is pending once it is back. Values that do not pass pick nothing.
    static bool SelRangeFromDialog(CAdUiBaseDialog& dialog, CRecogniseSelSet& selSet, CComboBox& combo);
    // A range combo's choice: its second item the picked objects, else the whole drawing.
    static void SetRangeFromCombo(CRecogniseSelSet& selSet, const CComboBox& combo);

    static void RegTransInfoFun(PTRANSINFOFUN fn) { m_pTransInfo_DX = fn; }
    static void UnRegTransInfoFun() { m_pTransInfo_DX = nullptr; }
    // 1 after calling the registered callback; 0 when none is registered.
    static int DoTransInfoFun(AcArray<AcGePoint3d>& points, AcGePoint3d& point);
    static void RegClearCADFun(PCLEARCADFUN fn) { m_pClearCAD_Fun = fn; }
    static void UnRegClearCADFun() { m_pClearCAD_Fun = nullptr; }
    static int DoClearCADFun(Adesk::UInt32 floorId, AcDbDatabase* db);

    // The "TRANSCFG" command: writes the tolerance set in force to the
    // tolerance file, reading the file first when this is its first use.
    static void TransCfg();

protected:
    static double m_dDirectional;
    static PTRANSINFOFUN m_pTransInfo_DX;
    static PCLEARCADFUN m_pClearCAD_Fun;
};
