// The grid kept in a detail parameter map: the texts as written, a converted
// grid saved and drawn again into an empty drawing, and maps that are old,
// cut short, spoilt or empty.

#include "Axis/AxisDetailMap.h"
#include "Axis/AxisRecognise.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "services/PickUpManage.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/ProjectArxLib/ProjectArx.h"

#include "tests/Axis/AxisTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;

std::wstring TextOf(const CBim_ParmDetailMap& map, unsigned key) {
    CString text;
    return map.GetStringValue(key, text) ? std::wstring(text.GetString()) : std::wstring(L"<none>");
}

std::vector<std::wstring> Split(const std::wstring& text) {
    std::vector<std::wstring> out;
    std::size_t from = 0;
    for (std::size_t bar = text.find(L'|'); bar != std::wstring::npos; bar = text.find(L'|', from)) {
        out.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    return out;
}

// A map's content with its record numbers replaced by what they link to, so
// that two writes of one grid compare equal: the bubbles by name and centre,
// each axis by name, flag, line and the bubbles at its ends, each dimension
// by its fields and the names of its two axes. Sorted, as a second
// recognition need not keep the order.
struct MapContent {
    std::vector<std::wstring> bubbles, axes, dims;
    int version = 0;
    bool operator==(const MapContent&) const = default;
};

MapContent ContentOf(const CBim_ParmDetailMap& map) {
    MapContent out;
    map.GetIntValue(AxisDetailKey::kVersion, out.version);
    std::map<std::wstring, std::wstring> bubble, axisName;
    const std::vector<std::wstring> b = Split(TextOf(map, AxisDetailKey::kSymbols));
    for (std::size_t i = 2; i + 8 <= b.size(); i += 8) {
        bubble[b[i + 3]] = b[i] + L"@" + b[i + 1] + L"," + b[i + 2];
        out.bubbles.push_back(bubble[b[i + 3]] + L" lead " + b[i + 4] + L"," + b[i + 5] + L"-" + b[i + 6] +
                              L"," + b[i + 7]);
    }
    const auto link = [&](const std::wstring& n) {
        return n == L"-1" ? n : bubble.count(n) ? bubble[n] : L"?";
    };
    for (unsigned key : AxisDetailKey::kAxisLists) {
        const std::vector<std::wstring> a = Split(TextOf(map, key));
        for (std::size_t i = 0; i + 6 <= a.size();) {
            std::wstring row = std::to_wstring(key) + L" " + a[i] + L" conflict " + a[i + 2] + L" from " +
                               link(a[i + 4]) + L" to " + link(a[i + 5]);
            axisName[a[i + 1]] = a[i];
            const bool hasLine = a[i + 3] != L"-1";
            i += 6;
            if (hasLine && i + 6 <= a.size()) {
                // An arc by its centre, normal, reference, radius and angles:
                // its ends come from angles kept to three decimals.
                const bool arc = a[i + 1] == L"4";
                const std::size_t n = arc ? 15 : 6;
                for (std::size_t k = arc ? 6 : 1; k < n && i + k < a.size(); ++k)
                    row += L" " + a[i + k];
                i += n;
            }
            out.axes.push_back(row);
        }
    }
    const std::vector<std::wstring> d = Split(TextOf(map, AxisDetailKey::kDimensions));
    for (std::size_t i = 0; i + 12 <= d.size(); i += 12) {
        // The value and its flag are left out: a dimension is drawn again
        // without its text, and measures what it measures.
        std::wstring row = d[i + 1] + L" ";
        for (std::size_t k = 3; k < 10; ++k)
            row += d[i + k] + L" ";
        row += (d[i + 10] == L"-1" ? L"-" : axisName[d[i + 10]]) + L"/" +
               (d[i + 11] == L"-1" ? L"-" : axisName[d[i + 11]]);
        out.dims.push_back(row);
    }
    std::sort(out.bubbles.begin(), out.bubbles.end());
    std::sort(out.axes.begin(), out.axes.end());
    std::sort(out.dims.begin(), out.dims.end());
    return out;
}

void PrintTo(const MapContent& c, std::ostream* os) {
    *os << "version " << c.version << "\n";
    for (const auto* list : {&c.bubbles, &c.axes, &c.dims})
        for (const std::wstring& row : *list)
            *os << kx::ToUtf8(row) << "\n";
}

// What a load drew into the grid model: axis lines, other axis entities
// (circles, texts, arcs) and dimensions.
struct Drawn {
    int lines = 0, dims = 0, texts = 0, all = 0;
    std::vector<std::wstring> names;
};

Drawn DrawnIn(AcDbDatabase* db) {
    Drawn out;
    for (const kxtest::GridObject& g : kxtest::GridObjects(db)) {
        ++out.all;
        if (g.axis && g.cls == "AcDbLine") {
            ++out.lines;
            out.names.push_back(g.name);
        }
        out.dims += g.cls.find("Dimension") != std::string::npos ? 1 : 0;
        out.texts += g.cls == "AcDbText" ? 1 : 0;
    }
    std::sort(out.names.begin(), out.names.end());
    return out;
}

int Logged(const wchar_t* what) {
    int n = 0;
    for (const std::wstring& line : KxCls::oth::CErrorLog::Instance()->RecentLines())
        n += line.find(what) != std::wstring::npos ? 1 : 0;
    return n;
}

CPickUpManage Picker(const wchar_t* name, std::initializer_list<const wchar_t*> layers) {
    CPickUpManage picker(name);
    for (const wchar_t* layer : layers)
        picker.AddToDifferentLayer(layer);
    return picker;
}

class DetailMap : public AxisTest {
protected:
    kxtest::ScopedProject project;
    CAxisRecognise run;
};

// A horizontal axis named 1, its line numbered 7 and its bubbles 3 and 4,
// written after two bubble-only axes and six axes with lines (the lists go
// in order, the bubble-only one first); a dimension tied to no axis.
TEST_F(DetailMap, TheTextsOfAWrittenGrid) {
    {
        AxisLists earlier;
        for (int i = 0; i < 6; ++i)
            earlier.Axis(AXIS_LINE_VERTICAL, i * 1000.0, 0, i * 1000.0, 5000);
        for (const wchar_t* name : {L"X1", L"X2"}) {
            auto* onlyBubble = new AxisData;
            onlyBubble->strName = name;
            earlier.axes[AXIS_LINE_NONE].append(onlyBubble);
        }
        earlier.symbols.append(kxtest::Bubble(0, -400, L"1"));
        earlier.symbols.append(kxtest::Bubble(1000, -400, L"2"));
        earlier.axes[AXIS_LINE_NONE][1]->pStartSymbol = earlier.symbols[1];
        CBim_ParmDetailMap scratch;
        EXPECT_EQ(run.SaveasdDatas(earlier.symbols, scratch), 1);
        EXPECT_EQ(run.SaveadDatas(earlier.axes, scratch), 1);
        // Bubble-only axes carry no line; a link to a bubble stays.
        EXPECT_EQ(TextOf(scratch, AxisDetailKey::kSymbolAxes), L"X1|1|0|-1|-1|-1|X2|2|0|-1|2|-1|");
        EXPECT_EQ(TextOf(scratch, AxisDetailKey::kHorizontalAxes), L"<none>");
    }
    AxisLists g;
    AxisData* axis = g.Axis(AXIS_LINE_HORIZONTAL, -1500, 0, 12300.25, 0.0004, L"1");
    axis->pStartSymbol = kxtest::Bubble(-1900, 0, L"1");
    axis->pEndSymbol = kxtest::Bubble(12700, 0, L"1");
    axis->pEndSymbol->edgeLead = CGeEdge(AcGePoint3d(12500, 0, 0), AcGePoint3d(12300, 0, 0), 0.0);
    g.symbols.append(axis->pStartSymbol);
    g.symbols.append(axis->pEndSymbol);
    DimensionData* loose = kxtest::Dimension(DIMENSION_ALONG_X, 0, 3600);
    loose->ptSecond = AcGePoint3d(3600, 0, 0);
    loose->ptThird = AcGePoint3d(3600, -2000, 0);
    loose->bValueOk = true;
    g.dims[DIMENSION_ALONG_X].append(loose);

    CBim_ParmDetailMap map;
    EXPECT_EQ(run.SaveasdDatas(g.symbols, map), 1);
    EXPECT_EQ(run.SaveadDatas(g.axes, map), 1);
    EXPECT_EQ(run.SavedimDatas(g.dims, map), 1);
    EXPECT_EQ(TextOf(map, AxisDetailKey::kHorizontalAxes),
              L"1|9|0|7|3|4|7|1|-1500.000|0.000|12300.250|0.000|");
    const std::vector<std::wstring> bubbles = Split(TextOf(map, AxisDetailKey::kSymbols));
    ASSERT_EQ(bubbles.size(), 18u);
    EXPECT_EQ(bubbles[0], L"400.000");
    EXPECT_EQ(std::vector<std::wstring>(bubbles.begin() + 10, bubbles.end()),
              (std::vector<std::wstring>{L"1", L"12700.000", L"0.000", L"4", L"12500.000", L"0.000",
                                         L"12300.000", L"0.000"}));
    EXPECT_EQ(bubbles[5], L"3");
    EXPECT_EQ(TextOf(map, AxisDetailKey::kDimensions),
              L"3600.000|1|1|0.000|0.000|3600.000|0.000|3600.000|-2000.000|0|-1|-1|");
    // No dimension holds an entity: no style.
    EXPECT_EQ(TextOf(map, AxisDetailKey::kDimensionStyle), L"<none>");
    EXPECT_EQ(run.SaveDimStyle(g.dims, map), 0);
    CString none;
    AxisLineData* noLine = nullptr;
    EXPECT_EQ(run.SavelineDatas(noLine, none), 0);
    EXPECT_TRUE(none.IsEmpty());
}

// "|" ends a field: a name that holds one is written with "¦" instead, so
// that the fields after it stay in place and the grid loads.
TEST_F(DetailMap, ABarInANameIsReplacedOnWriting) {
    AxisLists g;
    AxisData* axis = g.Axis(AXIS_LINE_VERTICAL, 0, -1500, 0, 8700, L"1|A");
    axis->pStartSymbol = kxtest::Bubble(0, -1900, L"1|A");
    g.symbols.append(axis->pStartSymbol);
    CBim_ParmDetailMap map;
    map.AddIntValue(AxisDetailKey::kVersion, AxisDetailVersion::kWithLeads);
    run.SaveasdDatas(g.symbols, map);
    run.SaveadDatas(g.axes, map);
    EXPECT_EQ(TextOf(map, AxisDetailKey::kVerticalAxes),
              L"1¦A|1|0|1|1|-1|1|2|0.000|-1500.000|0.000|8700.000|");
    kxtest::ScopedDrawing target;
    EXPECT_EQ(run.LoadData_DetailParmMap(target.db(), map), 1);
    EXPECT_EQ(DrawnIn(target.db()).names, std::vector<std::wstring>{L"1¦A"});
}

// The grid of the fixture converted, kept in a map and drawn from it into an
// empty drawing: recognised again, that drawing writes the same bubbles,
// axes (the arc's centre, radius and angles among them), links and
// dimension places and ties, to three decimals, under new numbers.
TEST_F(DetailMap, AConvertedGridComesBackFromItsMap) {
    CBim_ParmDetailMap kept;
    {
        kxtest::ScopedDocument drawing(kxtest::FixtureDir() / "Axis" / "grid.dxf");
        ASSERT_TRUE(drawing.db());
        CRecogniseSelSet sel;
        run.Recognise(Picker(L"轴符", {L"AXIS_TEXT"}), Picker(L"轴线", {L"AXIS"}), &sel);
        ASSERT_EQ(run.SaveData_DetailParmMap(drawing.db(), kept), 1);
    }
    const MapContent first = ContentOf(kept);
    EXPECT_EQ(first.version, 2);
    EXPECT_GE(first.bubbles.size(), 10u);
    EXPECT_GE(first.axes.size(), 10u);
    EXPECT_GE(first.dims.size(), 5u);
    EXPECT_TRUE(std::any_of(first.axes.begin(), first.axes.end(),
                            [](const std::wstring& a) { return a.rfind(L"40031 R1", 0) == 0; }));
    EXPECT_NE(TextOf(kept, AxisDetailKey::kDimensionStyle), L"<none>");

    kxtest::ScopedDrawing empty;
    CAxisRecognise other;
    ASSERT_EQ(other.LoadData_DetailParmMap(empty.db(), kept), 1);
    // Read as it was drawn: the grid is not corrected a second time.
    CAxisSet::Instance()->SetIsAdjust(false);
    CBim_ParmDetailMap again;
    ASSERT_EQ(other.SaveData_DetailParmMap(empty.db(), again), 1);
    EXPECT_EQ(ContentOf(again), first);
    EXPECT_NE(TextOf(again, AxisDetailKey::kSymbols), TextOf(kept, AxisDetailKey::kSymbols)); // new numbers
}

// The grid correction runs on saving while the adjust flag is as at load,
// and not once a dialog conversion has cleared it.
TEST_F(DetailMap, SavingCorrectsTheGridOnlyBeforeADialogConversion) {
    kxtest::ScopedDrawing drawing;
    AxisLists g;
    // The middle column 0.4 off its whole place.
    const std::pair<double, const wchar_t*> columns[] = {{0, L"1"}, {3603.6, L"2"}, {7200, L"3"}};
    for (const auto& [x, name] : columns) {
        AxisData* a = g.Axis(AXIS_LINE_VERTICAL, x, -1500, x, 8700, name);
        a->pStartSymbol = kxtest::Bubble(x, -1900, name);
        g.symbols.append(a->pStartSymbol);
    }
    for (const auto& [y, name] : {std::pair<double, const wchar_t*>{0.0, L"A"}, {6000.0, L"B"}}) {
        AxisData* a = g.Axis(AXIS_LINE_HORIZONTAL, -1500, y, 8700, y, name);
        a->pStartSymbol = kxtest::Bubble(-1900, y, name);
        g.symbols.append(a->pStartSymbol);
    }
    CDrawAxis drawer;
    drawer.BeginDrawAxis(drawing.db());
    drawer.DrawAxis(g.axes, drawing.db());

    const auto middleColumn = [&](const CBim_ParmDetailMap& map) {
        const std::vector<std::wstring> f = Split(TextOf(map, AxisDetailKey::kVerticalAxes));
        std::vector<std::wstring> xs;
        for (std::size_t i = 0; i + 12 <= f.size(); i += 12)
            xs.push_back(f[i + 8]);
        std::sort(xs.begin(), xs.end());
        return xs.size() == 3 ? xs[1] : L"?";
    };
    CBim_ParmDetailMap corrected, asDrawn;
    ASSERT_EQ(run.SaveData_DetailParmMap(drawing.db(), corrected), 1);
    EXPECT_EQ(middleColumn(corrected), L"3604.000");
    CAxisSet::Instance()->SetIsAdjust(false);
    ASSERT_EQ(run.SaveData_DetailParmMap(drawing.db(), asDrawn), 1);
    EXPECT_EQ(middleColumn(asDrawn), L"3603.600");
}

// Maps written by hand: two rows and a column with a bubble each, one
// dimension between the rows. What loads from them, and what is left out
// (links to no record stay empty, and a dimension without its two axes is
// not drawn).
TEST_F(DetailMap, WhatLoadsFromAMap) {
    const std::wstring bubbles2 = L"400.000|350.000|"
                                  L"A|-1900.000|0.000|1|-1500.000|0.000|-1000.000|0.000|"
                                  L"1|0.000|-1900.000|2|0.000|0.000|0.000|0.000|";
    const std::wstring bubbles1 = L"400.000|350.000|A|-1900.000|0.000|1|1|0.000|-1900.000|2|";
    const std::wstring rows = L"A|1|0|1|1|-1|1|1|-1500.000|0.000|8700.000|0.000|"
                              L"B|2|0|2|-1|-1|2|1|-1500.000|6000.000|8700.000|6000.000|";
    const std::wstring column = L"1|3|0|3|2|-1|3|2|0.000|-1500.000|0.000|8700.000|";
    const std::wstring dim = L"6000.000|2|1|-1500.000|0.000|-1500.000|6000.000|-3200.000|6000.000|1|1|2|";
    struct Case {
        const char* name;
        int version; // 0: no key
        std::wstring bubbles, rows, column, dims;
        int result, lines, dims_drawn;
        const wchar_t* logged; // a line the load adds to the error log, or null
    };
    const Case cases[] = {
        {"bubbles with lead lines", 2, bubbles2, rows, column, dim, 1, 3, 1, nullptr},
        {"bubbles without lead lines", 1, bubbles1, rows, column, dim, 1, 3, 1, nullptr},
        {"no version key: axes and dimensions still", 0, L"", rows, column, dim, 1, 3, 1, nullptr},
        {"a version this build does not know", 3, bubbles2, rows, column, dim, 0, 0, 0, L"版本 3"},
        {"a bubble version without bubbles", 2, L"", rows, column, dim, 0, 0, 0, nullptr},
        {"nothing at all", 0, L"", L"", L"", L"", 0, 0, 0, nullptr},
        {"a bubble cut short", 2, bubbles2.substr(0, bubbles2.size() - 12), rows, column, dim, 0, 0, 0,
         L"40026 第 2 条记录不完整"},
        {"a line cut short", 2, bubbles2, rows, column.substr(0, column.size() - 9), dim, 0, 0, 0,
         L"40029 第 1 条记录不完整"},
        {"an arc cut short", 2, bubbles2, rows, L"1|3|0|3|2|-1|3|4|0.000|-1500.000|0.000|8700.000|1.000|",
         dim, 0, 0, 0, L"不完整"},
        {"a dimension cut short", 2, bubbles2, rows, column, dim + L"3000.000|2|", 0, 0, 0,
         L"40027 第 2 条记录不完整"},
        {"dimension kinds 0 and 7", 2, bubbles2, rows, column,
         L"6000.000|0|1|0|0|0|0|0|0|0|1|2|" + dim + L"6000.000|7|1|0|0|0|0|0|0|0|1|2|", 1, 3, 1,
         L"40027 第 3 条记录的尺寸类型"},
        {"a vertical line under the rows' key", 2, bubbles2,
         rows + L"C|4|0|4|-1|-1|4|2|0.000|0.000|0.000|100.000|", column, dim, 1, 3, 1,
         L"40028 第 3 条记录的轴线类型"},
        {"a link to no record", 2, bubbles2, rows, L"1|3|0|3|9|-1|3|2|0.000|-1500.000|0.000|8700.000|",
         L"6000.000|2|1|-1500.000|0.000|-1500.000|6000.000|-3200.000|6000.000|1|1|8|", 1, 3, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBim_ParmDetailMap map;
        if (c.version)
            map.AddIntValue(AxisDetailKey::kVersion, c.version);
        const std::pair<unsigned, const std::wstring*> texts[] = {{AxisDetailKey::kSymbols, &c.bubbles},
                                                                  {AxisDetailKey::kHorizontalAxes, &c.rows},
                                                                  {AxisDetailKey::kVerticalAxes, &c.column},
                                                                  {AxisDetailKey::kDimensions, &c.dims}};
        for (const auto& [key, text] : texts)
            if (!text->empty())
                map.AddStringValue(key, CString(text->c_str()));
        const int before = c.logged ? Logged(c.logged) : 0;
        kxtest::ScopedDrawing target;
        CAxisRecognise load;
        EXPECT_EQ(load.LoadData_DetailParmMap(target.db(), map), c.result);
        const Drawn drawn = DrawnIn(target.db());
        EXPECT_EQ(drawn.lines, c.lines);
        EXPECT_EQ(drawn.dims, c.dims_drawn);
        if (c.result == 0) {
            EXPECT_EQ(drawn.all, 0);
        }
        if (c.logged) {
            EXPECT_EQ(Logged(c.logged), before + 1);
        }
    }
}

// The bubbles read back: every one gets the header's radius and text height,
// a lead line when one was written; a header without a text height (no
// bubble had a text) gives texts of 0.6 times the radius.
TEST_F(DetailMap, BubblesTakeTheHeadersSizes) {
    const auto load = [&](const std::wstring& text, int version, KxArray<AxisSymbolData*>& symbols) {
        CBim_ParmDetailMap map;
        map.AddIntValue(AxisDetailKey::kVersion, version);
        map.AddStringValue(AxisDetailKey::kSymbols, CString(text.c_str()));
        return version == 1 ? run.LoadasdDatas(symbols, map) : run.LoadasdDatas2(symbols, map);
    };
    KxArray<AxisSymbolData*> symbols;
    ASSERT_EQ(load(L"450.000|300.000|A|10.000|20.000|5|10.000|470.000|10.000|900.000|"
                   L"B|1000.000|20.000|6|0.000|0.000|0.000|0.000|",
                   2, symbols),
              1);
    ASSERT_EQ(symbols.length(), 2);
    EXPECT_EQ(symbols[0]->strName, CString(L"A"));
    EXPECT_EQ(symbols[0]->nIndex, 5);
    EXPECT_EQ(symbols[1]->dRadius, 450.0);
    EXPECT_EQ(symbols[1]->pCircle->radius(), 450.0);
    EXPECT_EQ(symbols[1]->pText->height(), 300.0);
    EXPECT_EQ(symbols[0]->edgeLead.GetPointBegin(), AcGePoint3d(10, 470, 0));
    EXPECT_EQ(symbols[0]->edgeLead.GetPointEnd(), AcGePoint3d(10, 900, 0));
    EXPECT_EQ(symbols[1]->edgeLead.GetPointBegin(), symbols[1]->edgeLead.GetPointEnd());
    EXPECT_EQ(CAxisRecognise::GetSymbolData(symbols, 6), symbols[1]);
    EXPECT_EQ(CAxisRecognise::GetSymbolData(symbols, 7), nullptr);
    CAxisRecognise::ReleaseSymbolDatas(symbols);

    ASSERT_EQ(load(L"500.000|0.000|A|10.000|20.000|5|", 1, symbols), 1);
    ASSERT_EQ(symbols.length(), 1);
    EXPECT_EQ(symbols[0]->pText->height(), 300.0);
    CAxisRecognise::ReleaseSymbolDatas(symbols);

    // Written from bubbles the first of which has no text.
    AxisLists g;
    g.symbols.append(
        new AxisSymbolData(nullptr, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 400)));
    g.symbols[0]->dRadius = 400;
    g.symbols.append(kxtest::Bubble(1000, 0, L"B"));
    g.symbols[1]->dRadius = 400;
    g.symbols[1]->pText->setHeight(320);
    CBim_ParmDetailMap map;
    run.SaveasdDatas(g.symbols, map);
    EXPECT_EQ(Split(TextOf(map, AxisDetailKey::kSymbols))[1], L"320.000");
    AxisLists none;
    none.symbols.append(new AxisSymbolData(nullptr, nullptr));
    none.symbols[0]->dRadius = 400;
    CBim_ParmDetailMap bare;
    run.SaveasdDatas(none.symbols, bare);
    EXPECT_EQ(Split(TextOf(bare, AxisDetailKey::kSymbols))[1], L"0.000");
    EXPECT_EQ(run.SaveasdDatas(symbols, bare), 0); // no bubble, nothing written
}

// A drawing without a grid keeps nothing: 0 and the map as it was.
TEST_F(DetailMap, ADrawingWithoutAGridSavesNothing) {
    kxtest::ScopedDrawing drawing;
    drawing.Layer(L"WALL");
    drawing.Line(0, 0, 6000, 0, L"WALL");
    CBim_ParmDetailMap map;
    map.AddIntValue(99, 1);
    EXPECT_EQ(run.SaveData_DetailParmMap(drawing.db(), map), 0);
    EXPECT_EQ(map.GetCount(), 1);
}

} // namespace
