// Door and window labels: which texts are door labels and which window
// labels (with the project's registered types), and which label names which
// opening in the two passes.
#include "db/AcDbText.h"
#include "tests/walls/openings/OpeningTestSupport.h"
#include "walls/openings/DoorWinTextMatch.h"

namespace kxtest::walls {
namespace {

using Texts = std::vector<std::string>;

AcDbText* Text(const wchar_t* content, double x = 0, double y = 0) {
    auto* text = new AcDbText(AcGePoint3d(x, y, 0), content, AcDbObjectId::kNull, 300.0, 0.0);
    return text;
}

class OpeningLabels : public WallDocument {
protected:
    ~OpeningLabels() override { labels.DeleteAll(); }
    // "door M1021" / "window TC1 604 1500" per label.
    Texts Classified(int registeredOnly, std::vector<const wchar_t*> contents, Texts* left = nullptr) {
        KxArray<AcDbText*> texts;
        for (const wchar_t* c : contents)
            texts.append(Text(c));
        CDoorWinTextMatch match;
        match.Init(registeredOnly, L"M", L"C");
        match.MatchTexts(labels, texts);
        Texts out;
        for (const DoorWinLabel* l : labels) {
            std::string s = l->m_nKind == DoorWinLabel::kDoor ? "door " : "window ";
            s += kx::ToUtf8(l->m_pText->textStringConst());
            if (l->m_bRegistered)
                s.append(" ")
                    .append(std::to_string(l->m_info.m_nComType))
                    .append(" ")
                    .append(Num(l->m_info.m_dWidth));
            out.push_back(s);
        }
        if (left)
            for (AcDbText* t : texts)
                left->push_back(kx::ToUtf8(t->textStringConst()));
        texts.DeleteAll();
        labels.DeleteAll();
        return out;
    }
    DoorWinLabelArray labels;
};

TEST_F(OpeningLabels, TextsAreDoorLabelsWindowLabelsOrNothing) {
    project.AddType(604, L"TC1", {}, {{L"宽度", L"1500"}, {L"高度", L"1800"}});
    project.AddType(601, L"FM1", {}, {{L"宽度", L"1000"}, {L"高度", L"2100"}});
    project.AddType(302, L"C9", {}, {{L"宽度", L"240"}});
    const std::vector<const wchar_t*> texts = {L"M1021", L"M 1021", L"C1518", L"MC1",
                                               L"tc1",   L"FM1",    L"C9",    L"Q1"};
    // With undefined openings converted: the identifiers count, a
    // registered name (any case) first; a wall type is no opening type.
    EXPECT_EQ(Classified(0, texts), Texts({"door M1021", "door M 1021", "window C1518", "door MC1",
                                           "window tc1 604 1500", "door FM1 601 1000", "window C9"}));
    // Only registered names.
    EXPECT_EQ(Classified(1, texts), Texts({"window tc1 604 1500", "door FM1 601 1000"}));
}

TEST_F(OpeningLabels, WithOnlyRegisteredNamesAndNoTypeNothingIsDecided) {
    Texts left;
    EXPECT_EQ(Classified(1, {L"M1021", L"C1518"}, &left), Texts{});
    EXPECT_EQ(left, Texts({"M1021", "C1518"}));
}

// Openings along x and labels at points, fitted.
struct Fitting {
    DoorWinCandArray openings;
    DoorWinLabelArray labels;
    ~Fitting() {
        openings.DeleteAll();
        labels.DeleteAll();
    }
    void Opening(double x0, double y0, double x1, double y1) {
        auto* c = new DoorWinCandidate();
        c->SetCurve(new AcGeLineSeg3d(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
        openings.append(c);
    }
    // width 0: a label of an identifier; else a registered type of the width.
    void Label(const wchar_t* name, double x, double y, double width = 0) {
        auto* l = new DoorWinLabel();
        l->m_nKind = DoorWinLabel::kDoor;
        l->m_pText = Text(name, x, y);
        l->m_info.m_dWidth = width;
        l->m_bRegistered = width > 0;
        labels.append(l);
    }
    Texts Named() const {
        Texts out;
        for (const DoorWinCandidate* c : openings)
            out.push_back(c->m_pLabel ? kx::ToUtf8(c->m_pLabel->m_pText->textStringConst()) : "-");
        return out;
    }
};

TEST_F(OpeningLabels, TheSecondPassPairsNearestWithNearest) {
    Fitting f;
    f.Opening(0, 0, 900, 0);
    f.Opening(950, -400, 950, 300); // 500 from both labels
    f.Label(L"A", 450, 300);        // 300 from the first
    f.Label(L"B", 450, -400);       // 400 from the first
    CDoorWindowSymbolFit::Fit(f.openings, f.labels, 1000);
    EXPECT_EQ(f.Named(), Texts({"A", "B"}));
}

TEST_F(OpeningLabels, AtTheMaximumDistanceOnlyTheFirstPassTakesALabel) {
    for (const double width : {900.0, 0.0}) {
        SCOPED_TRACE(width);
        Fitting f;
        f.Opening(0, 0, 900, 0);
        f.Label(L"A", 450, 1000, width);
        CDoorWindowSymbolFit::Fit(f.openings, f.labels, 1000);
        EXPECT_EQ(f.Named(), Texts({width > 0 ? "A" : "-"}));
    }
}

TEST_F(OpeningLabels, ALabelReplacedInTheFirstPassNamesAnotherOpeningInTheSecond) {
    Fitting f;
    f.Opening(0, 0, 900, 0);
    f.Opening(0, -500, 900, -500);
    f.Label(L"A", 450, -100, 900); // nearest the first, then 400 from the second
    f.Label(L"B", 450, 50, 900);   // nearer the first: it replaces A there
    CDoorWindowSymbolFit::Fit(f.openings, f.labels, 1000);
    EXPECT_EQ(f.Named(), Texts({"B", "A"}));
}

TEST_F(OpeningLabels, EachLabelNamesOneOpeningOfItsWidth) {
    Fitting f;
    f.Opening(0, 0, 900, 0);       // 900
    f.Opening(2000, 0, 3500, 0);   // 1500
    f.Label(L"A", 2750, 200, 900); // nearer the 1500, but of the 900
    f.Label(L"B", 450, 200, 1500); // nearer the 900, but of the 1500
    CDoorWindowSymbolFit::Fit(f.openings, f.labels, 3000);
    EXPECT_EQ(f.Named(), Texts({"A", "B"}));
}

} // namespace
} // namespace kxtest::walls
