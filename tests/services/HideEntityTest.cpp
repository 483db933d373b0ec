// Hiding layers and entities and recolouring them for a while: what Release
// puts back is exactly what was there before (layer states, visibility,
// true colours and the attributes' own states included).

#include "services/HideEntity.h"

#include "tests/support/Drawing.h"
#include "db/AcDbText.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using kxtest::ScopedDocument;

AcDb::Visibility VisibilityOf(AcDbObjectId id) {
    TKxAcDbOpenAcTion<AcDbEntity> e(id);
    return e ? e->visibility() : AcDb::kVisible;
}

AcCmColor ColorOf(AcDbObjectId id) {
    TKxAcDbOpenAcTion<AcDbEntity> e(id);
    return e ? e->color() : AcCmColor();
}

void SetColor(AcDbObjectId id, const AcCmColor& color) {
    TKxAcDbOpenAcTion<AcDbEntity> e(id, AcDb::kForWrite);
    ASSERT_TRUE(e);
    e->setColor(color, false);
}

void SetVisibility(AcDbObjectId id, AcDb::Visibility v) {
    TKxAcDbOpenAcTion<AcDbEntity> e(id, AcDb::kForWrite);
    ASSERT_TRUE(e);
    e->setVisibility(v, false);
}

AcCmColor Rgb(int r, int g, int b) {
    AcCmColor c;
    c.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g), static_cast<Adesk::UInt8>(b));
    return c;
}

AcCmColor Index(int i) {
    AcCmColor c;
    c.setColorIndex(static_cast<Adesk::UInt16>(i));
    return c;
}

// A drawing with layers A (on) and B (off), references on both (one
// already invisible, one with attributes of their own colour and
// visibility) and loose entities of every kind of colour.
class HideDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        drawing.Layer(L"A");
        drawing.Layer(L"B");
        block = drawing.Block(L"BLK");
        drawing.Line(0, 0, 10, 0, L"0", block);
        refA = drawing.Insert(block, 0, 0, L"A");
        refHidden = drawing.Insert(block, 100, 0, L"A");
        SetVisibility(refHidden, AcDb::kInvisible);
        refB = drawing.Insert(block, 200, 0, L"B");
        {
            TKxAcDbOpenAcTion<AcDbBlockReference> ref(refA, AcDb::kForWrite);
            auto* shown = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"S", L"TS");
            auto* hidden = new AcDbAttribute(AcGePoint3d(0, 10, 0), L"H", L"TH");
            ref->appendAttribute(attrShown, shown);
            ref->appendAttribute(attrHidden, hidden);
            shown->setColor(Rgb(10, 20, 30), false);
            hidden->setVisibility(AcDb::kInvisible, false);
            shown->close();
            hidden->close();
        }
        lineTrue = drawing.Line(0, 100, 10, 100, L"A");
        SetColor(lineTrue, Rgb(200, 100, 50));
        lineIndex = drawing.Line(0, 200, 10, 200, L"A");
        SetColor(lineIndex, Index(3));
        lineByLayer = drawing.Line(0, 300, 10, 300, L"A");
        lineInvisible = drawing.Line(0, 400, 10, 400, L"A");
        SetVisibility(lineInvisible, AcDb::kInvisible);
        CEntityOper::SetLayerIsClose(true, L"B");
    }

    struct State {
        std::map<AcDbObjectId, std::pair<AcCmColor, AcDb::Visibility>> entities;
        bool aOff = false, bOff = false;
        bool operator==(const State&) const = default;
    };
    State Snapshot() {
        State s;
        for (AcDbObjectId id :
             {refA, refHidden, refB, attrShown, attrHidden, lineTrue, lineIndex, lineByLayer, lineInvisible})
            s.entities[id] = {ColorOf(id), VisibilityOf(id)};
        s.aOff = CEntityOper::IsLayerOff(L"A");
        s.bOff = CEntityOper::IsLayerOff(L"B");
        return s;
    }

    ScopedDocument drawing;
    AcDbObjectId block, refA, refHidden, refB, attrShown, attrHidden;
    AcDbObjectId lineTrue, lineIndex, lineByLayer, lineInvisible;
};

TEST_F(HideDrawing, HidingLayersAndTheirReferencesThenPuttingThemBack) {
    const State before = Snapshot();
    CHideEntity hide;
    hide.Release(); // nothing to do yet
    CStringArray layers;
    layers.Add(L"A");
    layers.Add(L"B");
    hide.Hide(layers);
    hide.Hide(L"A");
    EXPECT_EQ(hide.GetHiddenLayers().GetSize(), 3);
    EXPECT_TRUE(CEntityOper::IsLayerOff(L"A"));
    // The visible references of both layers, each once.
    EXPECT_EQ(
        std::vector<AcDbObjectId>(hide.GetInvisibleReferences().begin(), hide.GetInvisibleReferences().end()),
        (std::vector<AcDbObjectId>{refA, refB}));
    EXPECT_EQ(VisibilityOf(refA), AcDb::kInvisible);
    EXPECT_EQ(VisibilityOf(attrShown), AcDb::kInvisible);

    hide.Release();
    EXPECT_EQ(hide.GetHiddenLayers().GetSize(), 0);
    // A stays on, B (off before) stays off, the invisible reference and
    // attribute stay invisible.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HideDrawing, HidingWithoutReleaseLeavesTheDrawingAsHidden) {
    {
        CHideEntity hide;
        hide.Hide(L"A");
    }
    EXPECT_TRUE(CEntityOper::IsLayerOff(L"A"));
    EXPECT_EQ(VisibilityOf(refA), AcDb::kInvisible);
}

TEST_F(HideDrawing, InvisibleEntitiesAreListedOnceAndRestoredWhenTheListGoes) {
    const State before = Snapshot();
    {
        CEntityInvisible hidden;
        hidden.AddEntity(AcArray<AcDbObjectId>{lineTrue, lineTrue, lineInvisible, refA, AcDbObjectId()});
        // The entity that was invisible already is not the list's to show.
        EXPECT_EQ(std::vector<AcDbObjectId>(hidden.begin(), hidden.end()),
                  (std::vector<AcDbObjectId>{lineTrue, refA}));
        EXPECT_EQ(VisibilityOf(lineTrue), AcDb::kInvisible);
        CEntityInvisible copy(hidden); // copying changes nothing in the drawing
        copy.removeAll();
        EXPECT_EQ(VisibilityOf(refA), AcDb::kInvisible);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HideDrawing, RecolouringGivesBackTheWholeColour) {
    const State before = Snapshot();
    CTempChangeColor recolour;
    recolour.Release(); // nothing to do yet
    recolour.SetTempColor(AcArray<AcDbObjectId>{lineTrue, lineIndex, lineByLayer, refA}, Index(1));
    for (AcDbObjectId id : {lineTrue, lineIndex, lineByLayer, refA, attrShown})
        EXPECT_EQ(ColorOf(id), Index(1));
    // A second recolouring undoes the first before it starts; an entity
    // listed twice ends with the colour it had before the first time.
    recolour.SetTempColor(AcArray<AcDbObjectId>{lineTrue, lineTrue, AcDbObjectId()}, Rgb(1, 2, 3));
    EXPECT_EQ(ColorOf(lineIndex), Index(3));
    EXPECT_EQ(ColorOf(lineTrue), Rgb(1, 2, 3));
    EXPECT_EQ(recolour.GetIds().length(), 2);
    recolour.Release();
    EXPECT_EQ(ColorOf(lineTrue), Rgb(200, 100, 50)); // the true colour, not its nearest index
    {
        CTempChangeColor scoped;
        scoped.SetTempColor(AcArray<AcDbObjectId>{refA, lineByLayer}, Index(5));
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HideDrawing, AHideAndRecolourCycleLeavesTheDrawingAsItWas) {
    const State before = Snapshot();
    CTempChangeColor recolour;
    recolour.SetTempColor(AcArray<AcDbObjectId>{refA, lineTrue, lineInvisible}, Rgb(255, 0, 0));
    CHideEntity hide;
    hide.Hide(L"A");
    CEntityInvisible hidden;
    hidden.AddEntity(AcArray<AcDbObjectId>{lineTrue, lineIndex, lineInvisible});
    hide.Hide(L"B");
    hidden.Release();
    hide.Release();
    recolour.Release();
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
