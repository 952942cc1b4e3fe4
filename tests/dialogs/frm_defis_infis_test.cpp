/*
 * Tests the DEFIS layout dialog and the INFIS input-field dialog on a SlideDialogFixture. Prepare
 * seeds the document before each dialog opens. Each Open calls StartHistory, SetDoc and Init in
 * that order. frmDEFIS also gets a getter and setter through SetBlockView for the block the slide
 * view shows, which the tests keep in a plain int. The checks cover values clamped on opening,
 * properties written as soon as a control changes, and the redraws that follow.
 */
#include "dialogs/frmDEFIS.h"
#include "dialogs/frmFont.h"
#include "dialogs/frmINFIS.h"
#include "document/properties.h"
#include "document/records.h"
#include "editing/number.h"
#include "render/infis_field.h"
#include "tests/dialogs/slide_dialog_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class FrmDEFISTest : public SlideDialogFixture
{
protected:
    // Every DEFIS test starts on a Defis slide, before the test body adds its own properties.
    FrmDEFISTest() { Prepare().SetCProp(CP::Algorithm, GameType::Defis); }
    void Open(int shownBlock = 0)
    {
        StartHistory();
        shown = shownBlock;
        // Connected before SetDoc and Init, so a redraw during opening would be counted. The tests
        // expect none.
        QObject::connect(&editor, &SlideEditor::redrawRequested, &dialog, [this] { ++redraws; });
        dialog.SetDoc(&editor);
        // These lambdas read and write the shown field, which plays the slide view's current
        // block.
        dialog.SetBlockView([this] { return shown; }, [this](int block) { shown = block; });
        dialog.Init();
    }

    int shown = 0;
    int redraws = 0;
    frmDEFIS dialog;
};

TEST_F(FrmDEFISTest, BlockBoxOpensOnABlockOfTheSlide)
{
    struct Case {
        int blocks;
        int shownBefore;
        int min, max, value;
    };
    // With no blocks, the box is pinned to 0..0. With three blocks and the overview (0) shown, the
    // minimum becomes 1 and the view moves to block 1. With block 2 already shown, the range
    // starts at 0 and block 2 is kept.
    const Case cases[] = {
        {0, 0, 0, 0, 0},  // nothing to show but the overview
        {3, 0, 1, 3, 1},  // the overview opens at block 1
        {3, 2, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocks << " blocks, showing " << c.shownBefore);
        // A fresh document for each case keeps block counts from adding up across cases.
        editor.Replace(std::make_unique<TAGame>());
        Prepare().SetCProp(CP::Algorithm, GameType::Defis);
        for (int b = 0; b < c.blocks; ++b)
            Prepare().QuestAdd(Prepare().BlockAdd());
        frmDEFIS fresh;
        int view = c.shownBefore;
        fresh.SetDoc(&editor);
        fresh.SetBlockView([&view] { return view; }, [&view](int block) { view = block; });
        fresh.Init();
        EXPECT_EQ(fresh.nBlock->MinValue(), c.min);
        EXPECT_EQ(fresh.nBlock->MaxValue(), c.max);
        EXPECT_EQ(fresh.nBlock->Value(), c.value);
        // Init pushes the box value back into the view, so view matches it even after leaving the
        // overview.
        EXPECT_EQ(view, c.value);
        if (c.blocks > 1) {
            fresh.nBlock->SetValue(c.blocks);
            EXPECT_EQ(view, c.blocks) << "the box switches the block shown";
        }
    }
}

TEST_F(FrmDEFISTest, StoredValuesOutOfRangeOpenClampedAndOnlyTheLeftMarginWaitsForTheUser)
{
    // Top 600 opens as 400 and is written back. Left 800 shows as 700 but stays 800 in the
    // document until the box is changed.
    Prepare().SetCProp(CP::DefisAnserT, 600);
    Prepare().SetCProp(CP::DefisAnserL, 800);
    Open();
    EXPECT_EQ(dialog.nAnserT->Value(), 400);
    EXPECT_EQ(Doc().CPropLong(CP::DefisAnserT), 400);
    EXPECT_EQ(dialog.nAnserL->Value(), 700);
    EXPECT_EQ(Doc().CPropLong(CP::DefisAnserL), 800);
    EXPECT_EQ(redraws, 0) << "opening draws nothing of its own";

    dialog.nAnserL->SetValue(650);
    EXPECT_EQ(Doc().CPropLong(CP::DefisAnserL), 650);
    EXPECT_GT(redraws, 0) << "a change is drawn at once";
}

TEST_F(FrmDEFISTest, HintUnderTheAnswersMovesTheGameRowsAndTheQuestionGroupFollowsItsBox)
{
    Prepare().SetCProp(CP::HasQuest, 0);
    Prepare().SetCProp(CP::DefisT, 300);
    Open();
    EXPECT_FALSE(dialog.fraQuest->isEnabled());
    dialog.chkHasQuest->click();
    EXPECT_TRUE(dialog.fraQuest->isEnabled());
    EXPECT_EQ(Doc().CPropLong(CP::HasQuest), 1);
    EXPECT_EQ(Doc().CPropLong(CP::DefisT), 300) << "opening keeps the game top margin";

    // RunDefis on moves the top margin from 300 to 450. Turning it off gives 340 rather than 300,
    // so the margin is computed again, not restored.
    dialog.chkRunDefis->click();
    EXPECT_EQ(Doc().CPropLong(CP::RunDefis), 1);
    EXPECT_EQ(Doc().CPropLong(CP::DefisT), 450);
    dialog.chkRunDefis->click();
    EXPECT_EQ(Doc().CPropLong(CP::DefisT), 340);

    dialog.nDefisX->SetValue(30);
    // The defaults button sets DefisX and DefisY to 8 and 4, replacing the 30 just entered.
    dialog.cmdDefisDef->click();
    EXPECT_EQ(Doc().CPropLong(CP::DefisX), 8);
    EXPECT_EQ(Doc().CPropLong(CP::DefisY), 4);
}

class FrmINFISTest : public SlideDialogFixture
{
protected:
    void Open()
    {
        StartHistory();
        dialog.SetDoc(&editor);
        dialog.Init();
    }
    frmINFIS dialog;
};

TEST_F(FrmINFISTest, LanguageListFallsBackToRussianAndTheButtonsPickTheirLanguage)
{
    struct Case {
        int stored;
        const char* shown;
        int kept;
    };
    // Each case stores a code and opens a fresh dialog. The unknown 4242 shows the Russian entry
    // and is rewritten to 1049, the code the first case keeps.
    const Case cases[] = {{1049, "Русский", 1049}, {1033, "Английский (США)", 1033}, {4242, "Русский", 1049},
                          {1059, "Белорусский", 1059}};
    for (const Case& c : cases) {
        Prepare().SetINFIS(Infis::InputLang, c.stored);
        frmINFIS fresh;
        // StartHistory runs after the code is stored, matching the order in Open.
        StartHistory();
        fresh.SetDoc(&editor);
        fresh.Init();
        EXPECT_EQ(fresh.cboLang->currentText(), QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(Doc().INFIS(Infis::InputLang), c.kept) << c.stored;
    }
    Open();
    // The EN and RU buttons select their entries and store the code at once.
    dialog.cmdEN->click();
    EXPECT_EQ(dialog.cboLang->currentText(), QStringLiteral("Английский (США)"));
    EXPECT_EQ(Doc().INFIS(Infis::InputLang), 1033);
    dialog.cmdRU->click();
    EXPECT_EQ(Doc().INFIS(Infis::InputLang), 1049);
    EXPECT_EQ(dialog.cboLang->count(), 160);
}

TEST_F(FrmINFISTest, WidthCaseAndSpacesAreStoredAsThePlayerReadsThem)
{
    // Width 12000 opens as 10000 and is written back. IgnoreCase 1 shows the case-sensitive box
    // unchecked, because the box is its inverse.
    Prepare().SetINFIS(Infis::FieldWidth, 12000);
    Prepare().SetINFIS(Infis::IgnoreCase, 1);
    Open();
    EXPECT_EQ(dialog.nWidth->Value(), 10000);
    EXPECT_EQ(Doc().INFIS(Infis::FieldWidth), 10000);
    EXPECT_FALSE(dialog.chkCaseSensitive->isChecked());

    dialog.chkCaseSensitive->click();
    EXPECT_EQ(Doc().INFIS(Infis::IgnoreCase), 0);
    dialog.chkCaseSensitive->click();
    EXPECT_EQ(Doc().INFIS(Infis::IgnoreCase), 1);
    // Unchecking first makes the next click check the box, whatever it opened as.
    dialog.chkBorder->setChecked(false);
    dialog.chkBorder->click();
    EXPECT_EQ(Doc().INFIS(Infis::FieldFrame), 1);
    EXPECT_TRUE(dialog.Text1->styleSheet().contains(QStringLiteral("solid"))) << "the sample shows the border";
    // By the same rule, 251.5 would be stored as 252.
    dialog.nWidth->SetValue(250.5);
    EXPECT_EQ(Doc().INFIS(Infis::FieldWidth), 250) << "halves go to the even neighbour";
}

TEST_F(FrmINFISTest, FontIsStoredOnlyWhenTheFontDialogIsClosedWithClose)
{
    Open();
    const auto before = Doc().INFISRecord();
    for (const bool accept : {false, true}) {
        // The font dialog is modal, so this script is queued on a zero-delay timer. It runs inside
        // the loop that cmdFont starts, picks Tahoma, ticks italic and closes with OK or Cancel.
        QTimer::singleShot(0, &dialog, [accept] {
            auto* font = qobject_cast<frmFont*>(QApplication::activeModalWidget());
            ASSERT_NE(font, nullptr);
            font->fntName->setCurrentItem(font->fntName->findItems(QStringLiteral("Tahoma"), Qt::MatchExactly)[0]);
            font->fntItalic->setChecked(true);
            (accept ? font->cmdOK : font->cmdCancel)->click();
        });
        dialog.cmdFont->click();
        // After Cancel, the name, the italic flag and the sample must still match the record read
        // before the first round.
        if (!accept) {
            EXPECT_EQ(Doc().INFISFN(), RecordText(before, Infis::FN));
            EXPECT_EQ(Doc().INFIS(Infis::FI), RecordLong(before, Infis::FI));
            EXPECT_FALSE(dialog.Text1->font().italic());
        }
    }
    EXPECT_EQ(Doc().INFISFN(), "Tahoma");
    EXPECT_EQ(Doc().INFIS(Infis::FI), 1);
    EXPECT_TRUE(dialog.Text1->font().italic());
}

}  // namespace
