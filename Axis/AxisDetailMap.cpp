// CAxisRecognise: the grid kept in a detail parameter map and drawn again
// from one (the layout in AxisDetailMap.h).

#include "Axis/AxisCompute.h"
#include "Axis/AxisDetailMap.h"
#include "Axis/AxisRecognise.h"
#include "base/WideFormat.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbText.h"
#include "services/RecigniseManage.h"
#include "suite/ArxBaseLib/KxOsnap.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/KernelLib/KxError.h"
#include "suite/ProjectArxLib/ProjectArx.h"

#include <climits>
#include <cstdlib>

namespace {

// The record numbers of the maps written since load.
int g_nSymbolIndex = 0;
// One counter runs over all five axis lists, so a number alone identifies an axis and a dimension
// need not store its list.
int g_nAxisIndex = 0;
int g_nLineIndex = 0;

// Fields of a bubble record by version, of an axis, of its line (an arc's
// adds nine), of a dimension.
constexpr int kSymbolFields[3] = {0, 4, 8};
// These counts must match what the Save functions write. Nothing in the text marks where a record
// ends, so a field added on one side alone shifts every field after it.
constexpr int kHeaderFields = 2;
constexpr int kAxisFields = 6;
constexpr int kLineFields = 6;
constexpr int kArcFields = 9;
constexpr int kDimensionFields = 12;
// A bubble read without a text height takes this share of its radius.
constexpr double kTextHeightOfRadius = 0.6;

// A bar inside a name would read back as a field boundary: "A|1" would count as two fields and
// push the rest of the record one place on.
CString MapName(const CString& name) {
    CString out = name;
    out.Replace(L'|', kx::axis::kNameBar);
    return out;
}

// Every field carries its own closing bar, so fields can be joined without separators. Three
// decimals are kept: 1234.5678 becomes "1234.568|".
CString Real(double value) {
    return CString(kx::Format(L"%0.3lf|", value));
}

CString Int(int value) {
    return CString(kx::Format(L"%d|", value));
}

// A map text read field by field, numbers converted as the C runtime does:
// the leading part that reads as one, 0 when none does.
class Fields {
public:
    explicit Fields(const CString& text) { KxMfc::Fun::SplitCString(text, L"|", m_parts); }
    // Whether n more fields are there.
    bool Has(int n) const { return m_next + n <= static_cast<int>(m_parts.GetSize()); }
    bool AtEnd() const { return !Has(1); }
    // There is no bounds check here, so callers ask Has for a whole record before they read its
    // first field.
    CString Text() { return m_parts[m_next++]; }
    double Real() { return std::wcstod(Text().GetString(), nullptr); }
    int Int() {
        // Where long is wider than int, a number such as 3000000000 is held at INT_MAX instead of
        // wrapping to a negative one.
        const long v = std::wcstol(Text().GetString(), nullptr, 10);
        return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
    }
    AcGePoint3d Point() {
        // x is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; two Real() calls in one argument list could swap x and y.
        const double x = Real();
        return AcGePoint3d(x, Real(), 0);
    }
    // The place of the next field, for the log.
    int Position() const { return m_next; }

private:
    CStringArray m_parts;
    int m_next = 0;
};

// Whether an axis line of the class belongs under the list's key: the
// bubble-only axes have none.
bool LineFitsList(int type, int list) {
    // A record with a line is therefore refused in list 0 whatever its type; a record without a
    // line is not put to this test.
    return list != AXIS_LINE_NONE && type == list;
}

// The bubbles of a map text (records of 4 fields, of 8 with lead lines),
// each with a circle and a centred text of no database; the number of the
// record cut short (0: the header), or -1 when the text is whole.
int ReadSymbols(const CString& text, bool withLeads, KxArray<AxisSymbolData*>& symbols) {
    // With lead lines, 18 fields are the header and two bubbles (2 + 2 * 8). With 17 the second
    // bubble is cut short and the result is 2; the first one stays in the list for the caller to
    // release.
    const int fields =
        kSymbolFields[withLeads ? AxisDetailVersion::kWithLeads : AxisDetailVersion::kWithoutLeads];
    Fields in(text);
    if (!in.Has(kHeaderFields))
        return 0;
    const double radius = in.Real();
    double height = in.Real();
    // Written as a negation so that a NaN height is replaced as well as 0 or a negative one. A
    // radius of 500 then gives a height of 300.
    if (!(height > 0))
        height = kTextHeightOfRadius * radius;
    for (int record = 1; !in.AtEnd(); ++record) {
        if (!in.Has(fields))
            return record;
        auto* symbol = new AxisSymbolData;
        symbol->strName = in.Text();
        symbol->ptCenter = in.Point();
        symbol->dRadius = radius;
        symbol->nIndex = in.Int();
        if (withLeads) {
            const AcGePoint3d from = in.Point(), to = in.Point();
            // A bubble written without a lead line stored its empty edge's
            // two equal points: it has none.
            if (from != to)
                symbol->edgeLead = CGeEdge(from, to, 0.0);
        }
        symbol->pCircle = new AcDbCircle(symbol->ptCenter, AcGeVector3d::kZAxis, radius);
        auto* name = new AcDbText(symbol->ptCenter, symbol->strName.GetString(), AcDbObjectId(), height, 0.0);
        name->setHorizontalMode(AcDb::kTextCenter);
        name->setVerticalMode(AcDb::kTextVertMid);
        // Once the text has a centred mode, AcDbText is placed by its alignment point and not by
        // its position, so the centre has to be given here too.
        name->setAlignmentPoint(symbol->ptCenter);
        symbol->pText = name;
        symbols.append(symbol);
    }
    return -1;
}

} // namespace

// The counters are raised before use, so numbering starts again at 1. Numbers only link records
// within one map, and -1 stays free to mean "no link".
void CAxisRecognise::ResetRecordCounters() {
    g_nSymbolIndex = g_nAxisIndex = g_nLineIndex = 0;
}

// The text in what is appended directly to the record number, so it has to be the rest of the
// sentence. Record 0 stands for the header of the bubble text.
void CAxisRecognise::LogMapFault(const wchar_t* what, unsigned key, int record) const {
    KXERROR::PrintInfo(CString(kx::Format(L"轴网参数表 %u 第 %d 条记录%s", key, record, what)), 1001);
}

// Recognises the grid of the drawing anew and writes it to the map. Returns 1 when something was
// written, 0 when the drawing has neither an axis with a line nor a bubble.
int CAxisRecognise::SaveData_DetailParmMap(AcDbDatabase* db, CBim_ParmDetailMap& map) {
    Release();
    KxArray<DimensionData*> dims[kDimensionListCount];
    KxArray<AxisSymbolData*> symbols;
    KxArray<AxisData*> axes[kAxisListCount];
    AcDbObjectIdArray axisLines, others;
    CAxisModelExport::GetAllAxisInfo(db, axisLines, others);
    // Dimensions and bubbles are both sought among the entities that are not axis lines; the lines
    // go to their own manager below.
    m_axisDimManage.Recognise(dims, others);
    m_symbolManage.UniteRecognise(symbols, others);
    m_dCommonRadius = m_symbolManage.GetCommonRadius();
    m_lineManage.Recognise(axisLines);
    // Compute works with process-wide tolerances, so they are set just before it. The bubble
    // diameter comes from the common radius, which is why the bubbles have to be recognised first.
    CAxisCompute::SetTolerance(CRecigniseManage::Instance()->GetTolerance()->GetAxisEqualTol(),
                               2 * m_dCommonRadius);
    CAxisCompute::Compute(axes, m_lineManage.GetAxisLines(), symbols, dims);
    JudgeAxisExtendLine(symbols, others);

    bool anyLine = false;
    // List 0 is left out because its axes exist only for bubbles, and the bubble list is tested
    // separately below.
    for (int type = AXIS_LINE_HORIZONTAL; type < kAxisListCount; ++type)
        anyLine = anyLine || !axes[type].isEmpty();
    // A drawing without a grid has nothing to keep: the map is left as it was.
    const int result = anyLine || !symbols.isEmpty() ? 1 : 0;
    if (result) {
        // The version is written only together with bubbles: the loader takes a version key
        // without a bubble text as a failure and would then refuse the axes and dimensions too.
        if (!symbols.isEmpty())
            map.AddIntValue(AxisDetailKey::kVersion, AxisDetailVersion::kWithLeads);
        // Bubbles, then axes, then dimensions: each writes the numbers the next links to.
        SaveasdDatas(symbols, map);
        SaveadDatas(axes, map);
        SavedimDatas(dims, map);
    }
    // Dimensions point at axes and axes at bubbles, so the lists are released from the pointing
    // side to the one pointed at.
    ReleaseDimensionDatas(dims);
    ReleaseAxisDatas(axes);
    ReleaseSymbolDatas(symbols);
    return result;
}

int CAxisRecognise::SaveasdDatas(KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map) {
    if (symbols.isEmpty())
        return 0;
    // The text height of the first bubble that has a text (0 for none: the
    // reader then takes it from the radius).
    double height = 0.0;
    for (const AxisSymbolData* symbol : symbols)
        if (symbol->pText) {
            height = symbol->pText->height();
            break;
        }
    // One radius serves the whole text, that of the first bubble; the reader gives it to every
    // bubble.
    CString text = Real(symbols[0]->dRadius) + Real(height);
    for (AxisSymbolData* symbol : symbols) {
        // The number is kept in the bubble as well as written, because SaveadDatas reads it from
        // there for the ends of its axes.
        symbol->nIndex = ++g_nSymbolIndex;
        text += MapName(symbol->strName) + L"|";
        text += Real(symbol->ptCenter.x) + Real(symbol->ptCenter.y) + Int(symbol->nIndex);
        const AcGePoint3d a = symbol->edgeLead.GetPointBegin(), b = symbol->edgeLead.GetPointEnd();
        text += Real(a.x) + Real(a.y) + Real(b.x) + Real(b.y);
    }
    map.AddStringValue(AxisDetailKey::kSymbols, text);
    return 1;
}

int CAxisRecognise::SaveadDatas(KxArray<AxisData*>* axes, CBim_ParmDetailMap& map) {
    for (int list = 0; list < kAxisListCount; ++list) {
        CString text;
        for (AxisData* axis : axes[list]) {
            // The line is numbered before the axis record is put together, since that record names
            // the line. The -1 of an axis without a line tells the reader that no line fields
            // follow.
            if (axis->pLine) {
                axis->pLine->nIndex = ++g_nLineIndex;
                axis->nLineIndex = axis->pLine->nIndex;
            } else {
                axis->nLineIndex = -1;
            }
            axis->nStartSymbolIndex = axis->pStartSymbol ? axis->pStartSymbol->nIndex : -1;
            axis->nEndSymbolIndex = axis->pEndSymbol ? axis->pEndSymbol->nIndex : -1;
            axis->nIndex = ++g_nAxisIndex;
            text += MapName(axis->strName) + L"|";
            text += CString(kx::Format(L"%d|%d|%d|%d|%d|", axis->nIndex, axis->bNameConflict ? 1 : 0,
                                       axis->nLineIndex, axis->nStartSymbolIndex, axis->nEndSymbolIndex));
            SavelineDatas(axis->pLine, text);
        }
        if (!text.IsEmpty())
            map.AddStringValue(AxisDetailKey::kAxisLists[list], text);
    }
    return 1;
}

// Adds the line straight after its axis record, in the same text. A null line adds nothing, which
// agrees with the -1 written as its number.
int CAxisRecognise::SavelineDatas(AxisLineData*& line, CString& text) {
    if (!line)
        return 0;
    text += CString(kx::Format(L"%d|%d|%0.3lf|%0.3lf|%0.3lf|%0.3lf|", line->nIndex, line->nType,
                               line->ptStart.x, line->ptStart.y, line->ptEnd.x, line->ptEnd.y));
    // The reader decides by the type it has just read whether nine more fields follow, so they may
    // be written for arcs only.
    if (line->nType == AXIS_LINE_ARC) {
        const AcGeCircArc3d& arc = line->arc;
        const AcGePoint3d c = arc.center();
        const AcGeVector3d n = arc.normal(), r = arc.refVec();
        text += Real(c.x) + Real(c.y) + Real(n.x) + Real(n.y) + Real(r.x) + Real(r.y) + Real(arc.radius()) +
                Real(arc.startAng()) + Real(arc.endAng());
    }
    return 1;
}

int CAxisRecognise::SavedimDatas(KxArray<DimensionData*>* dims, CBim_ParmDetailMap& map) {
    SaveDimStyle(dims, map);
    CString text;
    for (int kind = 0; kind < kDimensionListCount; ++kind)
        for (const DimensionData* dim : dims[kind]) {
            // The kind written is the index of the list, not the dimension's own nType; the reader
            // uses it to choose the list again.
            text += CString(kx::Format(L"%0.3lf|%d|%d|%0.3lf|%0.3lf|%0.3lf|%0.3lf|", dim->dValue, kind,
                                       dim->bValueOk ? 1 : 0, dim->ptFirst.x, dim->ptFirst.y, dim->ptSecond.x,
                                       dim->ptSecond.y));
            text += CString(
                kx::Format(L"%0.3lf|%0.3lf|%d|", dim->ptThird.x, dim->ptThird.y, dim->bNearStart ? 1 : 0));
            // Of the axes tied to each side only the first is kept. Its number was given by
            // SaveadDatas, so the axes have to be saved before the dimensions.
            text += dim->arrAxisA.isEmpty() ? CString(L"-1|") : Int(dim->arrAxisA[0]->nIndex);
            text += dim->arrAxisB.isEmpty() ? CString(L"-1|") : Int(dim->arrAxisB[0]->nIndex);
        }
    if (!text.IsEmpty())
        map.AddStringValue(AxisDetailKey::kDimensions, text);
    return 1;
}

// Takes text size and gap from the first dimension that has an entity and lets them stand for all.
// When none has one, the key is not written and the result is 0.
int CAxisRecognise::SaveDimStyle(KxArray<DimensionData*>* dims, CBim_ParmDetailMap& map) {
    for (int kind = 0; kind < kDimensionListCount; ++kind)
        for (const DimensionData* dim : dims[kind])
            if (dim->pDimension) {
                map.AddStringValue(AxisDetailKey::kDimensionStyle,
                                   Real(dim->pDimension->dimtxt()) + Real(dim->pDimension->dimgap()));
                return 1;
            }
    return 0;
}

// Reads all records into memory first and draws only when no text was cut short, so a broken map
// adds nothing to the drawing. Returns 1 when the grid was drawn, otherwise 0.
int CAxisRecognise::LoadData_DetailParmMap(AcDbDatabase* db, CBim_ParmDetailMap& map) {
    Release();
    // The flag belongs to one load; left set, it would make each later load on this object fail.
    m_bMapBroken = false;
    KxArray<DimensionData*> dims[kDimensionListCount];
    KxArray<AxisSymbolData*> symbols;
    KxArray<AxisData*> axes[kAxisListCount];
    // Each return after this point goes through done, which releases whatever has been read so
    // far, complete or not.
    const auto done = [&](int result) {
        ReleaseDimensionDatas(dims);
        ReleaseAxisDatas(axes);
        ReleaseSymbolDatas(symbols);
        return result;
    };
    int version = 0;
    if (!map.GetIntValue(AxisDetailKey::kVersion, version))
        version = 0;
    if (version == AxisDetailVersion::kWithoutLeads || version == AxisDetailVersion::kWithLeads) {
        // Both tests below are needed: the result is 0 only when there is no bubble text, while a
        // text cut short returns 1 and sets the flag.
        const int read = version == AxisDetailVersion::kWithoutLeads ? LoadasdDatas(symbols, map)
                                                                     : LoadasdDatas2(symbols, map);
        if (!read || m_bMapBroken)
            return done(0);
    } else if (version != 0) {
        // An unknown version ends the load, since the field count of its bubble records is not
        // known and a wrong one would misread them all.
        KXERROR::PrintInfo(CString(kx::Format(L"轴网参数表的版本 %d 无法读取", version)), 1001);
        return done(0);
    }
    // Without the version key a map still holds its axes and dimensions.
    LoadadDatas(axes, symbols, map);
    // Dimensions find their axes by number, and axes their bubbles, so the three texts are read in
    // the order bubbles, axes, dimensions.
    LoaddimDatas(dims, axes, map);
    if (m_bMapBroken)
        return done(0);
    bool any = !symbols.isEmpty();
    for (int list = 0; list < kAxisListCount; ++list)
        any = any || !axes[list].isEmpty();
    for (int kind = 0; kind < kDimensionListCount; ++kind)
        any = any || !dims[kind].isEmpty();
    if (!any)
        return done(0);
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    {
        // The inner block ends the guard's life once the drawing is done, so that its destructor
        // has run before LockAxis is called below.
        const CAxisLockGuard unlocked(db);
        m_drawAxis.BeginDrawAxis(db);
        m_drawAxis.DrawAxis(axes, db);
        m_drawAxis.DrawDimension(dims, db);
        m_drawAxis.EndDrawAxis(axes, db);
        CManageKXOsnap::Instance()->RefreshAxisPt(db);
    }
    if (!symbols.isEmpty())
        LockAxis(db);
    return done(1);
}

int CAxisRecognise::LoadasdDatas(KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map) {
    CString text;
    if (!map.GetStringValue(AxisDetailKey::kSymbols, text) || text.IsEmpty())
        return 0;
    const int cut = ReadSymbols(text, false, symbols);
    return cut < 0 ? 1 : MapCutShort(AxisDetailKey::kSymbols, cut);
}

int CAxisRecognise::LoadasdDatas2(KxArray<AxisSymbolData*>& symbols, CBim_ParmDetailMap& map) {
    CString text;
    if (!map.GetStringValue(AxisDetailKey::kSymbols, text) || text.IsEmpty())
        return 0;
    const int cut = ReadSymbols(text, true, symbols);
    return cut < 0 ? 1 : MapCutShort(AxisDetailKey::kSymbols, cut);
}

// Returns 1 like a successful read, so callers cannot tell from the result; LoadData_DetailParmMap
// looks at the flag. After a cut axis text the dimensions are still read, but nothing is drawn.
int CAxisRecognise::MapCutShort(unsigned key, int record) {
    LogMapFault(L"不完整，未读取", key, record);
    m_bMapBroken = true;
    return 1;
}

// Two kinds of bad record are treated differently: one cut short stops the reading and spoils the
// whole map, one under the wrong key is logged and skipped alone.
int CAxisRecognise::LoadadDatas(KxArray<AxisData*>* axes, KxArray<AxisSymbolData*>& symbols,
                                CBim_ParmDetailMap& map) {
    for (int list = 0; list < kAxisListCount; ++list) {
        const unsigned key = AxisDetailKey::kAxisLists[list];
        CString text;
        if (!map.GetStringValue(key, text) || text.IsEmpty())
            continue;
        Fields in(text);
        for (int record = 1; !in.AtEnd(); ++record) {
            if (!in.Has(kAxisFields))
                return MapCutShort(key, record);
            auto* axis = new AxisData;
            axis->strName = in.Text();
            axis->nIndex = in.Int();
            axis->bNameConflict = in.Int() != 0;
            axis->nLineIndex = in.Int();
            axis->nStartSymbolIndex = in.Int();
            axis->nEndSymbolIndex = in.Int();
            bool fits = true;
            if (axis->nLineIndex != -1) {
                if (!in.Has(kLineFields)) {
                    // The axis is not in a list yet, so the release in the caller would not reach
                    // it; each early exit deletes it here.
                    delete axis;
                    return MapCutShort(key, record);
                }
                auto* line = new AxisLineData;
                // The line is attached before its fields are read, so it already belongs to the
                // axis if the arc fields turn out to be missing.
                axis->pLine = line;
                line->nIndex = in.Int();
                line->nType = in.Int();
                line->ptStart = in.Point();
                line->ptEnd = in.Point();
                if (line->nType == AXIS_LINE_ARC) {
                    if (!in.Has(kArcFields)) {
                        delete axis;
                        return MapCutShort(key, record);
                    }
                    // The fields come in the order SavelineDatas writes them. Each is read in a
                    // declaration of its own, which fixes the order; calls placed inside arc.set
                    // would not.
                    const AcGePoint3d centre = in.Point();
                    const double nx = in.Real(), ny = in.Real();
                    const AcGePoint3d ref = in.Point();
                    const double radius = in.Real(), start = in.Real(), end = in.Real();
                    line->arc.set(centre, AcGeVector3d(nx, ny, 1.0), AcGeVector3d(ref.x, ref.y, 0), radius,
                                  start, end);
                }
                // Tested only after the line's fields have been taken, so that skipping the axis
                // leaves the reader at the start of the next record.
                fits = LineFitsList(line->nType, list);
            }
            if (!fits) {
                // Drawn under the wrong class it would be a line where an arc belongs, or the reverse.
                LogMapFault(L"的轴线类型与其键不符，未读取", key, record);
                delete axis;
                continue;
            }
            // A number that no bubble has gives a null pointer, the same as an end without a
            // bubble.
            if (axis->nStartSymbolIndex != -1)
                axis->pStartSymbol = GetSymbolData(symbols, axis->nStartSymbolIndex);
            if (axis->nEndSymbolIndex != -1)
                axis->pEndSymbol = GetSymbolData(symbols, axis->nEndSymbolIndex);
            axes[list].append(axis);
        }
    }
    return 1;
}

int CAxisRecognise::LoaddimDatas(KxArray<DimensionData*>* dims, KxArray<AxisData*>* axes,
                                 CBim_ParmDetailMap& map) {
    CString text;
    if (!map.GetStringValue(AxisDetailKey::kDimensions, text) || text.IsEmpty())
        return 0;
    Fields in(text);
    for (int record = 1; !in.AtEnd(); ++record) {
        if (!in.Has(kDimensionFields))
            return MapCutShort(AxisDetailKey::kDimensions, record);
        // All twelve fields are taken before the kind is judged, so a skipped dimension does not
        // disturb the one after it.
        const double value = in.Real();
        const int kind = in.Int();
        const bool valueOk = in.Int() != 0;
        const AcGePoint3d first = in.Point(), second = in.Point(), third = in.Point();
        const bool nearStart = in.Int() != 0;
        const int axisA = in.Int(), axisB = in.Int();
        if (kind < DIMENSION_ALONG_X || kind >= kDimensionListCount) {
            LogMapFault(L"的尺寸类型不在 1 到 6 之间，未读取", AxisDetailKey::kDimensions, record);
            continue;
        }
        auto* dim = new DimensionData;
        dim->dValue = value;
        dim->nType = kind;
        dim->bValueOk = valueOk;
        dim->ptFirst = first;
        dim->ptSecond = second;
        dim->ptThird = third;
        dim->bNearStart = nearStart;
        // For an angle the third point is the vertex and the arc is drawn through the first point;
        // for the other kinds the third point sets where the dimension line runs.
        if (kind == DIMENSION_ANGLE)
            dim->pDimension = new AcDb3PointAngularDimension(third, first, second, first);
        else
            dim->pDimension = new AcDbAlignedDimension(first, second, third);
        // If the axis was skipped while loading, its number finds nothing and this side stays
        // empty, as it does for -1.
        if (axisA != -1)
            if (AxisData* a = GetAxisData(axes, axisA))
                dim->arrAxisA.append(a);
        if (axisB != -1)
            if (AxisData* b = GetAxisData(axes, axisB))
                dim->arrAxisB.append(b);
        dims[kind].append(dim);
    }
    return 1;
}

// Searches from the front and returns the first match, or null; the caller has dealt with -1
// before.
AxisSymbolData* CAxisRecognise::GetSymbolData(const KxArray<AxisSymbolData*>& symbols, int number) {
    for (AxisSymbolData* symbol : symbols)
        if (symbol->nIndex == number)
            return symbol;
    return nullptr;
}

// Searches all five lists, since a dimension stores only the axis number; the shared counter keeps
// numbers from repeating between the lists of a saved map.
AxisData* CAxisRecognise::GetAxisData(KxArray<AxisData*>* axes, int number) {
    for (int list = 0; list < kAxisListCount; ++list)
        for (AxisData* axis : axes[list])
            if (axis->nIndex == number)
                return axis;
    return nullptr;
}
