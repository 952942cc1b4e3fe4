/*
 * Tests the font chooser frmFont and the Sula widget. Start hands Init a current choice, the
 * kDefaults defaults, the offered names, and colours and a size cap from a FontInit. Each test
 * then overrides only the fields it names. After Init, PFFN, PFFS, PFFB, PFFI, PFFC and PFBC
 * report name, size, bold, italic, text colour and background. Accept tells whether the dialog
 * closed with OK. ScriptedServices supplies the colour chooser's answers.
 */
#include "dialogs/Sula.h"
#include "dialogs/frmFont.h"
#include "dialogs/pick_color.h"
#include "tests/support/scripted_services.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList kOffered{QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Courier New")};
// Restored by the Default button: Arial at 10.5, bold on, italic off.
const frmFont::Choice kDefaults{QStringLiteral("Arial"), 10.5, 1, 0, 204};

// Fields a test leaves unnamed keep these values: a 0x00FF00 background that can be chosen, and a
// size list capped at 16.
struct FontInit {
    QString name = QStringLiteral("Arial");
    double size = 10.5;
    int foreColor = 0;
    int backColor = 0x00FF00;
    bool backColorEnabled = true;
    int maxSize = 16;
};

void Start(frmFont& dialog, const FontInit& init)
{
    // The current choice starts with bold off and italic on. 0xD9FFFF is the default background
    // that later tests expect after a reset.
    dialog.Init({init.name, init.size, 0, 1, 204}, kDefaults, kOffered, init.foreColor, init.backColor, 0,
                0xD9FFFF, true, init.backColorEnabled, init.maxSize);
}

TEST(FrmFont, SizeListAndNearestSize)
{
    struct Case {
        double size;
        int maxSize;
        const char* selected;
        int offered;
    };
    // A size is matched to the nearest entry, so 10.7 selects 10,5 and 10.8 selects 11. A size
    // above the cap, such as 17 with cap 16, or one not listed, such as 34, falls back to 9. The
    // cap also sets the count, 9 entries for 16 and 28 for 72.
    const Case cases[] = {
        {10.5, 16, "10,5", 9}, {10.7, 16, "10,5", 9}, {10.8, 16, "11", 9}, {17, 16, "9", 9},
        {17, 20, "17", 12},    {72, 72, "72", 28},    {34, 72, "9", 28},  {16.25, 71, "16", 12},
    };
    for (const Case& c : cases) {
        ScriptedServices os;
        frmFont dialog;
        Start(dialog, {.size = c.size, .maxSize = c.maxSize});
        SCOPED_TRACE(testing::Message() << c.size << " / " << c.maxSize);
        EXPECT_EQ(dialog.fntSize->count(), c.offered);
        ASSERT_TRUE(dialog.fntSize->currentItem());
        EXPECT_EQ(dialog.fntSize->currentItem()->text(), QString::fromUtf8(c.selected));
        // PFFS reports the parsed entry, so 10.7 comes back as 10.5.
        EXPECT_DOUBLE_EQ(dialog.PFFS(), FontSizeFromText(QString::fromUtf8(c.selected)));
    }
}

TEST(FrmFont, NamesMatchWithoutRegardToCaseAndAnUnknownNameGivesTheFirstListed)
{
    ScriptedServices os;
    frmFont dialog;
    // tAHOMA matches Tahoma without regard to case, and the listed spelling is returned.
    Start(dialog, {.name = QStringLiteral("tAHOMA")});
    EXPECT_EQ(dialog.PFFN(), QStringLiteral("Tahoma"));

    frmFont other;
    Start(other, {.name = QStringLiteral("Comic Sans MS")});
    EXPECT_EQ(other.fntName->item(0)->text(), QStringLiteral("Arial")) << "the list is sorted";
    other.cmdOK->click();
    EXPECT_TRUE(other.Accept());
    EXPECT_EQ(other.PFFN(), QStringLiteral("Arial"));
}

TEST(FrmFont, CancelLeavesAcceptFalseAndCloseAcceptsTheChoice)
{
    ScriptedServices os;
    frmFont dialog;
    Start(dialog, {});
    dialog.fntBold->click();
    // Row 5 of this list is 13. It is reported before Cancel discards the choice.
    dialog.fntSize->setCurrentRow(5);
    EXPECT_EQ(dialog.PFFB(), 1);
    EXPECT_DOUBLE_EQ(dialog.PFFS(), 13);
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.Accept());

    frmFont escaped;
    Start(escaped, {});
    escaped.show();
    // Escape closes like Cancel: the dialog is hidden and Accept is false.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.Accept());
    EXPECT_FALSE(escaped.isVisible());
}

TEST(FrmFont, TransparentSetThenClearedGivesTheDefaultBackground)
{
    ScriptedServices os;
    frmFont dialog;
    Start(dialog, {.backColor = 0x00FF00});
    // Transparency shows as -1 in both PFBC and the sample.
    dialog.chkTransparent->click();
    EXPECT_EQ(dialog.PFBC(), -1);
    EXPECT_EQ(dialog.ssFont->BackColor(), -1);
    dialog.chkTransparent->click();
    EXPECT_EQ(dialog.PFBC(), 0xD9FFFF) << "the default, not the colour before";
}

TEST(FrmFont, DefaultsResetTheBackgroundOnlyWhenItCanBeChosen)
{
    // When the background cannot be chosen, Default still resets name, size, bold, italic and text
    // colour, but the background stays 0x00FF00.
    for (const bool backColorEnabled : {true, false}) {
        ScriptedServices os;
        frmFont dialog;
        Start(dialog, {.name = QStringLiteral("Tahoma"), .size = 14, .foreColor = 0x123456,
                       .backColor = 0x00FF00, .backColorEnabled = backColorEnabled});
        EXPECT_EQ(dialog.cmdBackColor->isEnabled(), backColorEnabled);
        dialog.cmdDefault->click();
        EXPECT_EQ(dialog.PFFN(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(dialog.PFFS(), 10.5);
        EXPECT_EQ(dialog.PFFB(), 1);
        EXPECT_EQ(dialog.PFFI(), 0);
        EXPECT_EQ(dialog.PFFC(), 0);
        EXPECT_EQ(dialog.PFBC(), backColorEnabled ? 0xD9FFFF : 0x00FF00);
    }
}

TEST(FrmFont, ColourChooserIsSeededAndACancelKeepsTheColour)
{
    ScriptedServices os;
    frmFont dialog;
    Start(dialog, {.foreColor = 0x112233});
    // The request records the custom slots: default text colour 0 in slot 0, current 0x112233 in
    // slot 1, white in slot 15.
    dialog.cmdForeColor->click();  // no answer: cancelled
    ASSERT_EQ(os.colorRequests.size(), 1u);
    EXPECT_EQ(os.colorRequests[0].customColors[0], 0) << "the default text colour first";
    EXPECT_EQ(os.colorRequests[0].customColors[1], 0x112233);
    EXPECT_EQ(os.colorRequests[0].customColors[15], 0xFFFFFF);
    EXPECT_EQ(dialog.PFFC(), 0x112233);

    // A queued answer is used by the next request and goes to both PFFC and the sample.
    os.colorAnswers.push_back(0x0000FF);
    dialog.cmdForeColor->click();
    EXPECT_EQ(dialog.PFFC(), 0x0000FF);
    EXPECT_EQ(dialog.ssFont->ForeColor(), 0x0000FF);
}

TEST(Sula, PressingShowsTheSampleAgainstBlack)
{
    Sula sample;
    sample.resize(100, 40);
    sample.SetBackColor(0x00FF00);
    // While the button is held the window colour is black. Release restores the background that
    // was set.
    QTest::mousePress(&sample, Qt::LeftButton);
    EXPECT_EQ(sample.palette().color(QPalette::Window), QColor(Qt::black));
    QTest::mouseRelease(&sample, Qt::LeftButton);
    EXPECT_EQ(sample.palette().color(QPalette::Window), QColor(0, 255, 0));
}

} // namespace
