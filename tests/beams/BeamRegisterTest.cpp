// The beam types a run registers in the project's store, and the beams it
// creates with them.
#include "beams/GirderRecognise.h"
#include "beams/GirderRegister.h"

#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/RegMemberInfo.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "tests/beams/BeamRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A beam of the run as the validity test leaves it, on a pair of the width.
GirderData* Beam(kxtest::beams::Records& r, const wchar_t* name, int type, int width, int height,
                 int pairWidth, bool valid = true, bool sectionOnly = false) {
    // The count is read before r.Beam appends, so the first beam lies at y 0, the next at 1000,
    // and no two share a centre line.
    const double y = 1000.0 * r.beams.length();
    GirderData* beam = r.Beam(0, y, 6000, y, pairWidth);
    // r.Beam gives the beam no label, so the fields a label would decide are set by hand.
    // pairWidth stays on the line pair alone and may differ from width.
    beam->m_strName = name;
    beam->m_nType = type;
    beam->m_nWidth = width;
    beam->m_nHeight = height;
    beam->m_bValid = valid;
    beam->m_bSectionOnly = sectionOnly;
    return beam;
}

// Each test gets its own project, drawing and captured command line, so types registered by one
// test can't hold names in the next.
class BeamRegistration : public ::testing::Test {
protected:
    // gtest calls this before the fixture's members are destroyed, so the data access instance is
    // released while the project still exists.
    void TearDown() override { CDataAccess::Release(); }

    // The types of the floor as "name code width x height", sorted.
    std::vector<std::string> Types(std::initializer_list<int> codes) const {
        std::vector<std::string> out;
        const kx::suite::ProjectStore& store = project.store();
        for (int code : codes)
            for (const kx::suite::ComponentRow& row : store.Components(store.CurrentFloor(), code)) {
                // The bounds start inverted so that the first vertex sets all four. A section
                // needs at least one vertex: without any, the differences stay at -2e300, which
                // lround can't return.
                double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
                for (const kx::suite::SectionVertex& v : store.Section(row.id)) {
                    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
                }
                out.push_back(kx::ToUtf8(row.name) + " " + std::to_string(code) + " " +
                              std::to_string(std::lround(x1 - x0)) + "x" +
                              std::to_string(std::lround(y1 - y0)));
            }
        // Sorted as plain strings, so expected lists put "*" before letters whatever the order of
        // codes or registration.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The beam's type id, section and review mark.
    std::string Created(const GirderData* beam) const {
        // The id is null until a run creates the beam; a beam that can't be opened reads as
        // "none".
        kxtest::ReadOpen<CKxAcLiang> liang(beam->m_id);
        if (!liang)
            return "none";
        return std::to_string(liang->GetComId()) + " " + std::to_string(std::lround(liang->GetWidth())) +
               "x" + std::to_string(std::lround(liang->GetHeight())) +
               (liang->GetColorFlag() ? " review" : "") + (liang->GetJMFlag() ? " section set" : "");
    }
    // Ids are given out by the store, so tests look them up by name and code; 0 means that the
    // floor has no such type.
    int TypeId(const wchar_t* name, int code) const {
        const kx::suite::ProjectStore& store = project.store();
        const auto row = store.FindComponent(store.CurrentFloor(), code, name);
        return row ? row->id : 0;
    }

    kxtest::ScopedProject project;
    kxtest::ScopedDocument drawing;
    kx::ed::CommandLineCapture commandLine;
};

TEST_F(BeamRegistration, EachNameIsOneTypeAndEachBeamIsCreatedWithIt) {
    kxtest::beams::Records r;
    GirderData* a = Beam(r, L"KL300X600", 101, 300, 600, 300);
    GirderData* b = Beam(r, L"KL300X600", 101, 300, 600, 300);
    // Height 0 is registered as 1, hence 250x1, and the beam that isn't valid gets the review
    // mark.
    GirderData* unlabelled = Beam(r, L"*L250", 102, 250, 0, 250, false);
    // Neither the beam nor its pair has a width here, and the type falls back to 250.
    GirderData* noWidth = Beam(r, L"B0", 101, 0, 500, 0);
    // The beam's own 200 wins over the pair's 250.
    GirderData* section = Beam(r, L"*L200*400", 102, 200, 400, 250, false, true);
    CGirderRecognise().TransDatas(r.beams, 1);
    EXPECT_EQ(Types({101, 102}), (std::vector<std::string>{"*L200*400 102 200x400", "*L250 102 250x1",
                                                           "B0 101 250x500", "KL300X600 101 300x600"}));
    const std::string kl = std::to_string(TypeId(L"KL300X600", 101));
    EXPECT_EQ(Created(a), kl + " 300x600");
    EXPECT_EQ(Created(b), kl + " 300x600");
    EXPECT_EQ(Created(unlabelled), std::to_string(TypeId(L"*L250", 102)) + " 250x1 review");
    EXPECT_EQ(Created(noWidth), std::to_string(TypeId(L"B0", 101)) + " 250x500");
    // Section-only beams come last, their section set.
    EXPECT_EQ(Created(section), std::to_string(TypeId(L"*L200*400", 102)) + " 200x400 review section set");
    EXPECT_EQ(commandLine.Text(), L"");
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
}

TEST_F(BeamRegistration, LabelsRegisterUnderTheirGroupSmallOnesOnlyWhenTheFloorLacksTheirName) {
    {
        // Labels of no beam go only into r.labels, the list that is registered here.
        kxtest::beams::Records r;
        r.Label(nullptr, 0, 0, L"WKL1", 300, 700, false, 112);
        r.Label(nullptr, 0, 0, L"DKL1", 400, 800, false, 134);
        r.Label(nullptr, 0, 0, L"KL8", 8, 600, false, 101);
        r.Label(nullptr, 0, 0, L"*L200*400", 200, 400, true, 102); // section-only: not registered
        r.Label(nullptr, 0, 0, L"KL0", 300, 0, false, 101);        // no height: not registered
        CGirderRecognise().RegistGirderSymbol(r.labels);
    }
    // WKL1 has code 112 but is stored under its group 101, so asking for 112 adds nothing. The
    // width 8 of KL8 becomes 1, as no KL8 exists yet.
    EXPECT_EQ(Types({101, 102, 112, 134}),
              (std::vector<std::string>{"DKL1 134 400x800", "KL8 101 1x600", "WKL1 101 300x700"}));
    // A small label of a name the floor has in its group takes that type.
    int kl9 = 0;
    ASSERT_TRUE(CDataAccess::Instance()->RegGJInfo(L"KL9", 101, 1, 300, 900, kl9));
    {
        kxtest::beams::Records r;
        // Code 111 falls in group 101, where KL9 is already 300x900, so no 1x900 type appears.
        r.Label(nullptr, 0, 0, L"KL9", 8, 900, false, 111);
        CGirderRecognise().RegistGirderSymbol(r.labels);
    }
    // The types of the first block are still on the floor; DKL1 is missing only because 134 isn't
    // asked for.
    EXPECT_EQ(Types({101}),
              (std::vector<std::string>{"KL8 101 1x600", "KL9 101 300x900", "WKL1 101 300x700"}));
    EXPECT_EQ(commandLine.Text(), L"");
}

TEST_F(BeamRegistration, ARunWhoseRegistrationsAllFailSaysSoAndKeepsNothing) {
    // The names are held by types of other sections.
    int id = 0;
    // Same name and code but height 700 against the beam's 600: the registration is refused and
    // the stored section kept.
    ASSERT_TRUE(CDataAccess::Instance()->RegGJInfo(L"KL300X600", 101, 1, 300, 700, id));
    ASSERT_TRUE(CDataAccess::Instance()->RegGJInfo(L"*L250", 102, 1, 250, 500, id));
    kxtest::beams::Records r;
    GirderData* a = Beam(r, L"KL300X600", 101, 300, 600, 300);
    GirderData* b = Beam(r, L"*L250", 102, 250, 0, 250, false);
    CGirderRecognise().TransDatas(r.beams, 1);
    // One message for each refused name, in the order of the beams.
    EXPECT_EQ(commandLine.Text(), L"\n不能注册构件 KL300X600 !\n不能注册构件 *L250 !");
    EXPECT_TRUE(a->m_id.isNull());
    EXPECT_TRUE(b->m_id.isNull());
    EXPECT_EQ(Types({101, 102}), (std::vector<std::string>{"*L250 102 250x500", "KL300X600 101 300x700"}));
    // The batch must be closed after a failed run too.
    EXPECT_FALSE(CRegMemberInfo::Instance()->IsBatchOpen());
}

TEST_F(BeamRegistration, GroupsOfTheTypeCodes) {
    // The mapping is a single step: 147 gives 111, although 111 itself gives 101, so applying it
    // twice would change the result. Codes such as 134 and 0 come back unchanged.
    const std::pair<int, int> groups[] = {{111, 101}, {112, 101}, {121, 102}, {131, 104}, {132, 104},
                                          {147, 111}, {157, 111}, {101, 101}, {134, 134}, {0, 0}};
    for (const auto& [code, group] : groups) {
        EXPECT_EQ(CGirderRegister::GetGroupType(code), group) << code;
    }
    EXPECT_EQ(CGirderRegister::GetGroupIndex(102), 2);
    // -1 stands for a code without a group index.
    EXPECT_EQ(CGirderRegister::GetGroupIndex(134), -1);
}

// Without the fixture no project is open. The capture comes first because the constructor itself
// prints the message.
TEST(BeamRegistrationWithoutProject, SaysThatThereIsNoFloor) {
    kx::ed::CommandLineCapture commandLine;
    CGirderRegister reg;
    EXPECT_EQ(commandLine.Text(), L"\n运行错误:不能取得当前楼层ID!");
}

} // namespace
