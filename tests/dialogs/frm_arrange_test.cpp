/*
 * Drives the align, distribute and select dialogs against a SlideEditor that holds a TAGame. Each
 * test sets the game type through gameType, then calls SetDoc before Init. The tests then click
 * controls and check the checked boxes, the Apply button, and the values the dialog reports or
 * stores.
 */
#include "dialogs/frmAlign.h"
#include "dialogs/frmPos.h"
#include "dialogs/frmSel.h"
#include "document/properties.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "editing/slide_editor.h"
#include "tests/support/scripted_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

class ArrangeDialogs : public ::testing::Test {
protected:
    void gameType(int type)
    {
        // The game type is written into the editor's document, so a dialog opened afterwards reads
        // it from there.
        editor.Edit("type", [type](TAGame& doc) { doc.SetCProp(CP::Algorithm, type); });
    }
    // Declared before the editor, so it is constructed first and lives for the whole test.
    ScriptedServices os;
    SlideEditor editor{std::make_unique<TAGame>()};
};

TEST_F(ArrangeDialogs, AlignBoxesClearWhatTheyConflictWith)
{
    gameType(GameType::Infis);
    frmAlign dialog;
    dialog.SetDoc(&editor);
    dialog.Init();
    // std::map iterates in key order B, L, R, T, W. That is why the expected string is sorted
    // before it is compared.
    const std::map<char, QCheckBox*> boxes = {
        {'L', dialog.chkL}, {'R', dialog.chkR}, {'T', dialog.chkT}, {'B', dialog.chkB}, {'W', dialog.chkW}};
    // Each case gives the clicks in order and the boxes left checked. For "LR", R clears L. For
    // "LT", both stay, because left and top do not conflict. For "LTW", W clears both. For "LL",
    // the second click unchecks L.
    const struct {
        const char* clicks;
        const char* checked;
    } cases[] = {
        {"L", "L"}, {"LR", "R"}, {"RL", "L"}, {"LT", "LT"}, {"RB", "RB"}, {"TB", "B"},
        {"LTW", "W"}, {"WB", "B"}, {"WL", "L"}, {"LL", ""}, {"LTT", "L"},
    };
    for (const auto& c : cases) {
        // Init resets the boxes for each case, and Apply is expected disabled before any click.
        dialog.Init();
        EXPECT_FALSE(dialog.cmdApply->isEnabled());
        for (const char* k = c.clicks; *k; ++k)
            boxes.at(*k)->click();
        std::string checked;
        for (const auto& [name, box] : boxes)
            if (box->isChecked())
                checked += name;
        std::string expected = c.checked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(checked, expected) << c.clicks;
        EXPECT_EQ(dialog.cmdApply->isEnabled(), !expected.empty()) << c.clicks;
    }
    dialog.Init();
    dialog.chkL->click();
    dialog.chkT->click();
    // Edges reports the checked boxes as flags, so clicking L then T sets only left and top.
    const editing::AlignEdges edges = dialog.Edges();
    EXPECT_TRUE(edges.left && edges.top);
    EXPECT_FALSE(edges.right || edges.bottom || edges.width);
}

TEST_F(ArrangeDialogs, WidthIsOfferedOnlyForInputFields)
{
    for (int type : {GameType::None, GameType::A, GameType::Defis, GameType::Infis}) {
        gameType(type);
        frmAlign dialog;
        dialog.SetDoc(&editor);
        dialog.Init();
        // Of the four types, only Infis is expected to enable the width box.
        EXPECT_EQ(dialog.chkW->isEnabled(), type == GameType::Infis) << type;
        EXPECT_EQ(dialog.windowTitle(), "Выровнять");
    }
}

TEST_F(ArrangeDialogs, DistanceIsStoredAtOnceEvenWhenCancelled)
{
    EditorSettings settings{};
    settings[ES::Distance] = 7;
    frmPos dialog;
    dialog.SetDoc(&editor);
    dialog.Init(settings);
    EXPECT_EQ(dialog.nDist->Value(), 7);
    EXPECT_EQ(settings[ES::Distance], 7) << "filling the box stores nothing";
    // The box writes into the settings passed to Init on each change. A later Cancel therefore
    // cannot undo it.
    dialog.nDist->SetValue(12);
    EXPECT_EQ(settings[ES::Distance], 12);
    // 250 is stored as 100.
    dialog.nDist->SetValue(250);
    EXPECT_EQ(settings[ES::Distance], 100) << "0..100";
    dialog.cmdCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings[ES::Distance], 100);
}

TEST_F(ArrangeDialogs, DistributeDirectionsExcludeEachOther)
{
    EditorSettings settings{};
    frmPos dialog;
    dialog.SetDoc(&editor);
    dialog.Init(settings);
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    dialog.chkV->click();
    EXPECT_TRUE(dialog.cmdApply->isEnabled());
    EXPECT_TRUE(dialog.Vertical());
    // Checking horizontal unchecks vertical. Clicking it again leaves neither direction.
    dialog.chkH->click();
    EXPECT_FALSE(dialog.chkV->isChecked());
    EXPECT_FALSE(dialog.Vertical());
    dialog.chkH->click();
    EXPECT_FALSE(dialog.cmdApply->isEnabled()) << "neither direction";
}

TEST_F(ArrangeDialogs, SelectOffersGroupsByGameTypeAndADoubleClickApplies)
{
    for (int type : {GameType::A, GameType::Defis, GameType::Infis}) {
        gameType(type);
        frmSel dialog;
        dialog.SetDoc(&editor);
        dialog.Init();
        EXPECT_EQ(dialog.Choice(), frmSel::None);
        EXPECT_FALSE(dialog.cmdApply->isEnabled());
        EXPECT_TRUE(dialog.chkQuests->isEnabled());
        EXPECT_TRUE(dialog.chkAll->isEnabled());
        // Answers and the question-answer choice are expected disabled only on a Defis slide.
        EXPECT_EQ(dialog.chkAnsers->isEnabled(), type != GameType::Defis) << type;
        EXPECT_EQ(dialog.chkQA->isEnabled(), type != GameType::Defis) << type;
    }
    frmSel dialog;
    dialog.SetDoc(&editor);
    dialog.Init();
    dialog.chkAll->click();
    EXPECT_TRUE(dialog.cmdApply->isEnabled());
    EXPECT_EQ(dialog.Choice(), frmSel::All);
    // A double click selects that group and accepts the dialog, so Choice moves from All to
    // Quests.
    QTest::mouseDClick(dialog.chkQuests, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice(), frmSel::Quests);
}

}  // namespace
