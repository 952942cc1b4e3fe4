/*
 * Tests for frmQAP, the dialog for question layout (kind 0) or answer layout (kind -1), built on
 * SlideDialogFixture. Open starts the undo history from the prepared slide, binds the dialog and
 * initialises it for one kind. Usable lists the enabled buttons, Number boxes and combo boxes, so
 * a test can compare the full set of controls left to the user. The tests cover what opening
 * stores, the area type, line gaps for Defis, the defaults button, clamping on opening, and the
 * colour chooser.
 */
#include "dialogs/Sula.h"
#include "dialogs/frmQAP.h"
#include "document/properties.h"
#include "document/records.h"
#include "editing/number.h"
#include "tests/dialogs/slide_dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <set>

namespace {

class FrmQAPTest : public SlideDialogFixture
{
protected:
    // The kind decides whose properties the dialog edits: 0 for the question, -1 for the answer.
    void Open(int kind)
    {
        StartHistory();
        dialog.SetDoc(&editor);
        dialog.Init(kind);
    }
    // Every control of the dialog that the user can work now.
    std::set<QWidget*> Usable()
    {
        std::set<QWidget*> usable;
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            // QAbstractButton takes in push, radio and check buttons alike; labels and frames are
            // left out.
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<Number*>(widget) ||
                                 qobject_cast<QComboBox*>(widget);
            if (control && widget->isEnabled())
                usable.insert(widget);
        }
        return usable;
    }

    frmQAP dialog;
};

// With auto width on, opening stores alignment 2 whatever was set before. With auto width off, the
// stored alignment stays as it was, so 0 stays 0 and 1 stays 1.
TEST_F(FrmQAPTest, AutoWidthStoresTheCentredAlignmentOnOpening)
{
    struct Case {
        int kind;
        int autoWidth;
        int alignment;
        int stored;
    };
    const Case cases[] = {{0, 1, 0, 2}, {-1, 1, 1, 2}, {0, 0, 0, 0}, {-1, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.autoWidth << " " << c.alignment);
        // The offsets 1 (auto width) and 7 (alignment) are counted from the question or answer
        // type index, so one table serves both kinds.
        const int base = c.kind == 0 ? CP::QuestType : CP::AnserType;
        Prepare().SetCProp(base + 1, c.autoWidth);
        Prepare().SetCProp(base + 7, c.alignment);
        Open(c.kind);
        EXPECT_EQ(Doc().CPropLong(base + 7), c.stored);
        EXPECT_EQ(dialog.cboAlign->currentIndex(), c.stored);
        EXPECT_EQ(dialog.cboAlign->isEnabled(), false) << "enabled only for fixed-width text";
    }
}

// Switching the question to type 2 writes it at once and leaves only the three type buttons,
// Defaults and Close usable. The font preview reads "N" for type 2 and "A" again after type 1.
TEST_F(FrmQAPTest, AreaLeavesOnlyTheTypesCloseAndDefaults)
{
    Prepare().SetCProp(CP::QuestType, 1);
    Open(0);
    ASSERT_TRUE(dialog.cmdFont->isEnabled());
    dialog.optType[2]->click();
    EXPECT_EQ(Doc().CPropLong(CP::QuestType), 2);
    const std::set<QWidget*> expected{dialog.optType[0], dialog.optType[1], dialog.optType[2], dialog.cmdDefaults,
                                      dialog.cmdClose};
    EXPECT_EQ(Usable(), expected);
    EXPECT_EQ(dialog.ssFont->Caption(), QStringLiteral("N"));
    dialog.optType[1]->click();
    EXPECT_EQ(dialog.ssFont->Caption(), QStringLiteral("A"));
}

// For answers of type 1, the line-gap box is enabled on a game-A slide and disabled on a Defis
// slide.
TEST_F(FrmQAPTest, LineGapIsNotForDefisTexts)
{
    for (const int game : {GameType::A, GameType::Defis}) {
        Prepare().SetCProp(CP::Algorithm, game);
        Prepare().SetCProp(CP::AnserType, 1);
        Open(-1);
        EXPECT_EQ(dialog.nInter->isEnabled(), game != GameType::Defis) << game;
    }
}

// Defaults must write the listed answer values over the prepared ones and check the first type
// button. They set the background colour in the answer format to 0xFFFFFF while keeping the font
// items of the prepared format.
TEST_F(FrmQAPTest, DefaultsMakePicturesWithTheListedValuesAndKeepTheFont)
{
    TAGame& doc = Prepare();
    const Variant font = MakeFormat("Courier New", 14, 0, 1, 204, 0x00FF00, 0x123456);
    doc.SetAnserExt(font);
    const std::pair<int, int> before[] = {{CP::AnserType, 1},   {CP::AnserAutoW, 0},   {CP::AnserAutoH, 0},
                                          {CP::AnserWidth, 120}, {CP::AnserHeight, 50}, {CP::AnserBorderX, 9},
                                          {CP::AnserBorderY, 9}, {CP::AnserAlign, 0},   {CP::AnserInter, 7},
                                          {CP::AnserBlendT, 99}};
    for (const auto& [index, value] : before)
        doc.SetCProp(index, value);
    Open(-1);
    dialog.cmdDefaults->click();
    const std::pair<int, int> after[] = {{CP::AnserType, 0},   {CP::AnserAutoW, 1},   {CP::AnserAutoH, 1},
                                         {CP::AnserWidth, 60}, {CP::AnserHeight, 27}, {CP::AnserBorderX, 4},
                                         {CP::AnserBorderY, 4}, {CP::AnserAlign, 2},  {CP::AnserInter, 0},
                                         {CP::AnserBlendT, 0}};
    for (const auto& [index, value] : after)
        EXPECT_EQ(Doc().CPropLong(index), value) << index;
    EXPECT_TRUE(dialog.optType[0]->isChecked());
    const Variant ext = Doc().AnserExt();
    EXPECT_EQ(RecordLong(ext, Fmt::BC), 0xFFFFFF);
    for (int item : {Fmt::FN, Fmt::FS, Fmt::FB, Fmt::FI, Fmt::CH, Fmt::FC})
        EXPECT_EQ(RecordText(ext, item), RecordText(font, item)) << item;
}

// Opening clamps stored values and writes them back: a width of 900 becomes 800 and a blend of 300
// becomes 255. A chosen colour is written to the question format and to the preview at once.
TEST_F(FrmQAPTest, StoredValuesOutOfRangeAreStoredClampedAndColoursAreWrittenAtOnce)
{
    Prepare().SetCProp(CP::QuestWidth, 900);
    Prepare().SetCProp(CP::QuestBlendT, 300);
    Open(0);
    EXPECT_EQ(Doc().CPropLong(CP::QuestWidth), 800);
    EXPECT_EQ(Doc().CPropLong(CP::QuestBlendT), 255);

    os.colorAnswers.push_back(0x00AA00);
    dialog.optType[0]->click();
    dialog.cmdColor->click();
    EXPECT_EQ(RecordLong(Doc().QuestExt(), Fmt::BC), 0x00AA00);
    EXPECT_EQ(dialog.ssFont->BackColor(), 0x00AA00);
    ASSERT_EQ(os.colorRequests.size(), 1u);
    EXPECT_EQ(os.colorRequests[0].customColors[0], 0xFFFFFF) << "white is offered beside the current colour";
    // The second click's queued answer is -1, and afterwards the colour must stay 0x00AA00.
    os.colorAnswers.push_back(-1);
    dialog.cmdColor->click();
    EXPECT_EQ(RecordLong(Doc().QuestExt(), Fmt::BC), 0x00AA00) << "a cancelled chooser changes nothing";
}

}  // namespace
