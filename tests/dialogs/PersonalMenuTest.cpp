// The personal menu's rows for each kind of user, online and in the offline edition.
#include "DialogFrames.h"

#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "net/GV_packs_OFFMODE.h"

#include <vector>

namespace atlas::test {
namespace {

namespace T = KES::TRANS_lib;

class PersonalMenu : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        Start();
        // Rows are drawn only while a panel is the bar's extension, so the personal one is put
        // there before any test looks for them.
        bar->Set_ExtensionInterface(&panels->IF_EXT_PERSONAL);
    }
    // The rows drawn, as (GUI text, y).
    std::vector<std::pair<int, float>> Rows() {
        // The rows come from the last pass, so frames run first to let a change of user or mode
        // reach the screen.
        Frames(2);
        std::vector<std::pair<int, float>> rows;
        // Matches are added in the order they were drawn, so the comparisons below check the order
        // of the rows as well as their heights.
        for (const auto& r : LastPass().controls)
            for (int text : {131, 306, 307})
                if (r.kind == platform::GuiControlKind::Button && r.caption == ">  " + T::GuiText(text))
                    rows.emplace_back(text, r.rect.y);
        return rows;
    }
    using Rowset = std::vector<std::pair<int, float>>;
};

TEST_F(PersonalMenu, EachKindOfUserSeesItsRows) {
    auto& user = KES::Pack::USER();
    user.Login("7", "s3ss", "ana", "pw");
    EXPECT_EQ(Rows(), (Rowset{{307, 60}, {131, 120}}));
    EXPECT_FLOAT_EQ(personal->DH_PERSONALMENU.RECT_int.height, 230);
    KES::Pack::OFFMODE().offline = true;
    // Offline, row 131 goes and row 307 keeps its place at 60.
    EXPECT_EQ(Rows(), (Rowset{{307, 60}}));
    user.Login("0", "", "demo", "");
    EXPECT_EQ(Rows(), Rowset{}) << "the demo user in the offline edition";
    KES::Pack::OFFMODE().offline = false;
    EXPECT_EQ(Rows(), (Rowset{{306, 60}}));
}

TEST_F(PersonalMenu, TheSignInRowOpensTheSignInForm) {
    KES::Pack::USER().Login("0", "", "demo", "");
    Frames(2);
    auto* login = controller->sceneObject().getComponent<GUI_LOGIN>().get();
    // Cleared first, so that a flag that was already true cannot pass the test.
    login->SHOW_LOGIN_Module = false;
    Click(">  " + T::GuiText(306));
    EXPECT_TRUE(login->SHOW_LOGIN_Module);
}

} // namespace
} // namespace atlas::test
