// The recognition context's tolerance overrides and the common functions:
// direction classes at their boundaries, rounding, a picked distance, the
// range choice of a dialog and the two registrable callbacks.

#include "services/RecigniseManage.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"

#include "tests/support/Drawing.h"
#include "base/Utf.h"
#include "db/AcDbLine.h"
#include "ed/CommandLine.h"
#include "ed/View.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/afx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

TEST(RecognitionContext, OverridesNestAndRestoreInReverse) {
    CRecigniseManage::Release();
    const auto tol = [] { return CRecigniseManage::Instance()->GetAcGeTol(); };
    {
        CRecigniseTempTol outer(5, 0.01);
        EXPECT_EQ(tol().equalPoint(), 5);
        EXPECT_EQ(tol().equalVector(), 0.01);
        {
            CRecigniseTempTol inner(1, 0.1);
            EXPECT_EQ(tol().equalPoint(), 1);
            EXPECT_EQ(tol().equalVector(), 0.1);
        }
        EXPECT_EQ(tol().equalPoint(), 5);
        EXPECT_EQ(tol().equalVector(), 0.01);
    }
    EXPECT_EQ(tol().equalPoint(), 0.8);
    EXPECT_EQ(tol().equalVector(), 0.001);
    CRecigniseManage::Release();
}

TEST(CommonFunctions, DirectionClassAtItsBoundaries) {
    struct Case {
        double angle;
        KX_DIRECTION expected;
    };
    const Case cases[] = {
        {0, DIR_HORIZONTAL},
        {kPi, DIR_HORIZONTAL}, // folded to 0
        {3 * kPi / 2, DIR_VERTICAL},
        {kPi - 0.004, DIR_HORIZONTAL}, // close to pi from below
        {kPi / 360, DIR_OTHER},        // the comparison is strict
        {kPi / 2 + 0.4 * kDeg, DIR_VERTICAL},
        {kPi / 2 - 0.6 * kDeg, DIR_OTHER},
        {-0.3, DIR_HORIZONTAL}, // below every bound
        {kPi / 4, DIR_OTHER},
        {2 * kPi - 0.001, DIR_HORIZONTAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRecogniseComFun::GetDirection(c.angle), c.expected) << c.angle;

    const double saved = CRecogniseComFun::GetDirCtional();
    CRecogniseComFun::SetDirCtional(2);
    EXPECT_EQ(CRecogniseComFun::GetDirCtional(), 2 * kPi / 180);
    EXPECT_EQ(CRecogniseComFun::GetDirection(1.9 * kDeg), DIR_HORIZONTAL);
    EXPECT_EQ(CRecogniseComFun::GetDirection(2.1 * kDeg), DIR_OTHER);
    CRecogniseComFun::SetDirCtional(0);
    CRecogniseComFun::SetDirCtional(-1);
    EXPECT_EQ(CRecogniseComFun::GetDirCtional(), 2 * kPi / 180);
    CRecogniseComFun::SetDirCtional(saved * 180 / kPi);
    EXPECT_DOUBLE_EQ(CRecogniseComFun::GetDirCtional(), kPi / 360);
}

TEST(CommonFunctions, AnglesAndDirectionsOfLinesAndSegments) {
    const AcDbLine down(AcGePoint3d(0, 10, 5), AcGePoint3d(0, 0, -3));
    EXPECT_DOUBLE_EQ(CRecogniseComFun::GetAngle(&down), 3 * kPi / 2);
    EXPECT_EQ(CRecogniseComFun::GetDirection(&down), DIR_VERTICAL);
    const AcGeLineSeg3d west(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0.01, 0));
    EXPECT_EQ(CRecogniseComFun::GetDirection(&west), DIR_HORIZONTAL);
    EXPECT_DOUBLE_EQ(CRecogniseComFun::GetAngle(AcGePoint2d(0, 0), AcGePoint2d(-1, -1)), 5 * kPi / 4);
    EXPECT_EQ(CRecogniseComFun::GetDirection(AcGePoint2d(0, 0), AcGePoint2d(1, 1)), DIR_OTHER);
}

TEST(CommonFunctions, RoundingHalvesAwayFromZeroAtAnyMagnitude) {
    const std::pair<double, double> cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.49, 0},
        {-0.5, -1},
        {0, 0},
        {399.5, 400},
        {1e6 - 0.2, 1e6},
        {3.4e9 + 0.5, 3400000001.0}, // beyond 32 bits
        {-3e9 - 0.5, -3000000001.0},
        {-4.2e12 + 0.4, -4.2e12},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CRecogniseComFun::ReviseCoordinate(value), expected) << value;
    AcGePoint3d p(3.4e9 + 0.6, -1.5, 7.25);
    CRecogniseComFun::ReviseCoordinate(p);
    EXPECT_EQ(p, AcGePoint3d(3400000001.0, -2, 7.25));
}

TEST(CommonFunctions, PickedDistanceIsRoundedToAWholeNumber) {
    kxtest::ScopedDocument drawing;
    struct Case {
        const wchar_t* answer;
        bool ok;
        int expected;
    };
    const Case cases[] = {
        {L"12.5", true, 13},
        {L"12.49", true, 12},
        {L"*cancel*", false, -7},
        {L"5e9", false, -7},
    };
    for (const Case& c : cases) {
        kxtest::Script({c.answer});
        const kxtest::EchoPrompts echo;
        kx::ed::CommandLineCapture cmd;
        int dist = -7;
        EXPECT_EQ(CRecogniseComFun::PickUpDist(dist, L"\n请输入厚度:"), c.ok) << kx::ToUtf8(c.answer);
        EXPECT_EQ(dist, c.expected);
        EXPECT_NE(cmd.Text().find(L"请输入厚度:"), std::wstring::npos);
    }
}

// The distance picked with two points is measured in plan, z set aside,
// and the band dragged to the second point is dashed.
TEST(CommonFunctions, PickedDistanceIsMeasuredInPlanWithADashedBand) {
    kxtest::ScopedDocument drawing;
    const int bands = kx::ed::CurrentView().rubberBands;
    kxtest::Script({L"0,0,0", L"3,4,12"});
    int dist = -7;
    ASSERT_TRUE(CRecogniseComFun::PickUpDist(dist, L"\n请输入厚度:"));
    EXPECT_EQ(dist, 5) << "13 in space";
    EXPECT_EQ(kx::ed::CurrentView().rubberBands, bands + 1);
    EXPECT_TRUE(kx::ed::CurrentView().lastBandDashed);
}

TEST(CommonFunctions, RangeChoiceFollowsThePick) {
    kxtest::ScopedDocument drawing;
    drawing.Layer(L"WALL");
    const AcDbObjectId line = drawing.Line(0, 0, 10, 0, L"WALL");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CComboBox one, two;
    ASSERT_TRUE(one.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 11));
    ASSERT_TRUE(two.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 12));
    one.AddString(L"整个图形");
    two.AddString(L"整个图形");
    two.AddString(L"当前选择");

    CRecogniseSelSet sel;
    kxtest::Script({kxtest::Handles({line}), L""});
    ASSERT_TRUE(CRecogniseComFun::SelRange(sel, one));
    EXPECT_EQ(one.GetCount(), 2);
    EXPECT_EQ(one.GetCurSel(), 1);
    CString text;
    one.GetLBText(1, text);
    EXPECT_EQ(text, L"当前选择");
    EXPECT_EQ(sel.GetSelType(), CRecogniseSelSet::kSelObjects);
    EXPECT_EQ(sel.GetSelIds().length(), 1);

    kxtest::Script({kxtest::Handles({line}), L""});
    ASSERT_TRUE(CRecogniseComFun::SelRange(sel, two));
    EXPECT_EQ(two.GetCount(), 2);
    EXPECT_EQ(two.GetCurSel(), 1);

    // A cancelled pick leaves the combo box alone; the picked objects are gone.
    CComboBox three;
    ASSERT_TRUE(three.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 13));
    three.AddString(L"整个图形");
    three.SetCurSel(0);
    kxtest::Script({L"*cancel*"});
    EXPECT_FALSE(CRecogniseComFun::SelRange(sel, three));
    EXPECT_EQ(three.GetCount(), 1);
    EXPECT_EQ(three.GetCurSel(), 0);
    EXPECT_TRUE(sel.GetSelIds().isEmpty());
    parent.DestroyWindow();
}

struct CallbackLog {
    static inline int calls = 0;
    static inline Adesk::UInt32 floor = 0;
    static inline AcDbDatabase* db = nullptr;
    static inline int points = 0;
};

TEST(CommonFunctions, CallbacksRunOnlyWhileRegistered) {
    AcDbDatabase db(false);
    EXPECT_EQ(CRecogniseComFun::DoClearCADFun(7, &db), 0);
    CRecogniseComFun::RegClearCADFun([](Adesk::UInt32 floor, AcDbDatabase* d) {
        ++CallbackLog::calls;
        CallbackLog::floor = floor;
        CallbackLog::db = d;
    });
    EXPECT_EQ(CRecogniseComFun::DoClearCADFun(7, &db), 1);
    EXPECT_EQ(CallbackLog::calls, 1);
    EXPECT_EQ(CallbackLog::floor, 7u);
    EXPECT_EQ(CallbackLog::db, &db);
    CRecogniseComFun::UnRegClearCADFun();
    EXPECT_EQ(CRecogniseComFun::DoClearCADFun(8, &db), 0);
    EXPECT_EQ(CallbackLog::calls, 1);

    AcArray<AcGePoint3d> pts;
    pts.append(AcGePoint3d(1, 2, 3));
    AcGePoint3d pt;
    EXPECT_EQ(CRecogniseComFun::DoTransInfoFun(pts, pt), 0);
    CRecogniseComFun::RegTransInfoFun([](AcArray<AcGePoint3d>& p, AcGePoint3d& q) {
        CallbackLog::points = p.length();
        q = p[0];
    });
    EXPECT_EQ(CRecogniseComFun::DoTransInfoFun(pts, pt), 1);
    EXPECT_EQ(CallbackLog::points, 1);
    EXPECT_EQ(pt, AcGePoint3d(1, 2, 3));
    CRecogniseComFun::UnRegTransInfoFun();
    EXPECT_EQ(CRecogniseComFun::DoTransInfoFun(pts, pt), 0);
}

} // namespace
