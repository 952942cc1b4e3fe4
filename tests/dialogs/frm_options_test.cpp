/*
 * Tests for the frmOptions editor options dialog. The fixture builds factory settings, and folders
 * rooted in a fresh temporary directory. It binds the dialog to a SlideEditor and passes Init the
 * fixture's own settings, folders, parameter set and grid steps. The dialog keeps writing into
 * those members, so each test clicks or types in the dialog and then reads the members back.
 * Parameter-file tests queue the chosen file name before the click, then check the slide, the
 * folders, the parameters and the files on disk.
 */
#include "editing/slide_editor.h"
#include "dialogs/frmOptions.h"
#include "document/file_filters.h"
#include "document/parameter_file.h"
#include "document/parameter_set.h"
#include "document/properties.h"
#include "document/safe_file.h"
#include "document/slide_document.h"
#include "editing/number.h"
#include "tests/support/scripted_services.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <filesystem>

namespace {

// Compares two parameter sets array by array and returns false at the first array that differs.
bool SameParameters(const ParameterSet& a, const ParameterSet& b)
{
    // Only these nine array kinds take part, so a kind left out of this list would never be
    // compared.
    for (ParamArray which : {ParamArray::Quest, ParamArray::Anser, ParamArray::Title, ParamArray::Label,
                             ParamArray::Defis, ParamArray::Infis, ParamArray::Hint, ParamArray::Frame,
                             ParamArray::Slide})
        if (!(a.Array(which) == b.Array(which)))
            return false;
    return true;
}

class FrmOptionsTest : public ::testing::Test
{
protected:
    // Runs before every test: the temporary directory must exist before its path is used, and the
    // dialog is bound to the editor before Init.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The trailing slash lets later paths such as "sub" and "Default.dat" be joined to the
        // folder by plain concatenation.
        folder = temp.path().toStdString() + "/";
        settings = FactoryEditorSettings(1033);
        folders = FactoryEditorFolders(folder);
        dialog.SetDoc(&editor);
        // Init takes the fixture's members, and later clicks change those same objects, as
        // ClickWritesItsSettingAtOnce shows.
        dialog.Init(settings, folders, parameters, grid);
    }

    // The file the defaults button writes: DefaultsResetTheParametersButNotTheSlide reads it, and
    // CancelledDialogsChangeNothing checks that it was never created.
    std::string DefaultFile() const { return folder + "Default.dat"; }

    ScriptedServices os;
    QTemporaryDir temp;
    std::string folder;
    EditorSettings settings{};
    EditorFolders folders{};
    ParameterSet parameters = FactoryParameters();
    GridSteps grid;
    // Members are built in declaration order, so the editor exists before doc binds to its
    // document and before the dialog. They are destroyed in reverse, so the dialog goes first.
    SlideEditor editor{std::make_unique<TAGame>()};
    // Set up directly: these tests look at what the dialog does, not at undo.
    TAGame& doc = const_cast<TAGame&>(editor.Doc());
    frmOptions dialog;
};

// Checks the window title, the captions, the tool tips and the frame titles. It then checks where
// the controls sit: every listed control inside the dialog, the five question boxes inside fraAsk,
// and the snap controls inside fraSnap.
TEST_F(FrmOptionsTest, CaptionsAndTips)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Опции редактора"));
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {dialog.chkAskClose, "Запрашивать завершение работы"},
        {dialog.chkAskBloAd, "Запрашивать добавление блока"},
        {dialog.chkAskBloDe, "Запрашивать удаление блока"},
        {dialog.chkAskLabAd, "Запрашивать добавление надписи"},
        {dialog.chkAskLabDe, "Запрашивать удаление надписи"},
        {dialog.chkUseGrid, "Привязывать объекты к сетке"},
        {dialog.chkUseHintGrid, "Привязывать также подсказки"},
        {dialog.cmdParamsRead, "Прочитать параметры"},
        {dialog.cmdParamsSave, "Сохранить параметры"},
        {dialog.cmdDefaultSettings, "По умолчанию"},
        {dialog.cmdOk, "Закрыть"}};
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(control->text(), QString::fromUtf8(caption));
    EXPECT_EQ(dialog.cmdParamsRead->toolTip(), QStringLiteral("Прочитать сохраненные параметры слайда"));
    EXPECT_EQ(dialog.cmdParamsSave->toolTip(), QStringLiteral("Сохранить параметры слайда"));
    EXPECT_EQ(dialog.cmdDefaultSettings->toolTip(), QStringLiteral("Установить все параметры слайда по умолчанию"));
    EXPECT_EQ(dialog.fraAsk->title(), QStringLiteral("Запрос"));
    EXPECT_EQ(dialog.fraSnap->title(), QStringLiteral("Привязка объектов"));
    EXPECT_EQ(dialog.sGridX->text(), QStringLiteral("Сетка X:"));
    EXPECT_EQ(dialog.sGridY->text(), QStringLiteral("Сетка Y:"));
    for (const auto& [control, caption] : captions)
        EXPECT_TRUE(dialog.isAncestorOf(control)) << caption;
    for (QWidget* asked : {dialog.chkAskClose, dialog.chkAskBloAd, dialog.chkAskBloDe, dialog.chkAskLabAd,
                           dialog.chkAskLabDe})
        EXPECT_TRUE(dialog.fraAsk->isAncestorOf(asked));
    // The casts give the braced list one element type, because check boxes and Number boxes
    // together would not deduce one.
    for (QWidget* snap : {static_cast<QWidget*>(dialog.chkUseGrid), static_cast<QWidget*>(dialog.chkUseHintGrid),
                          static_cast<QWidget*>(dialog.nGridX), static_cast<QWidget*>(dialog.nGridY)})
        EXPECT_TRUE(dialog.fraSnap->isAncestorOf(snap));
}

// Both grid boxes accept 0 to 64, and Page Up or Page Down moves them by 4.
TEST_F(FrmOptionsTest, GridBoxesRangeFromZeroToSixtyFour)
{
    for (Number* box : {dialog.nGridX, dialog.nGridY}) {
        EXPECT_EQ(box->MinValue(), 0);
        EXPECT_EQ(box->MaxValue(), 64);
        EXPECT_EQ(box->LargeChange(), 4);
    }
}

// Init must show every setting without changing the vector it was given.
TEST_F(FrmOptionsTest, InitShowsTheSettingsWithoutWritingThem)
{
    EditorSettings custom = settings;
    custom[4] = 1;
    custom[5] = 0;
    custom[6] = 0;
    custom[7] = 1;
    custom[8] = 1;
    custom[9] = 0;
    custom[10] = 1;
    custom[11] = 20;
    // 70 is above the box maximum of 64, so the Y box shows 64 while custom keeps 70.
    custom[12] = 70;   // beyond the box's range: shown clamped, not written back
    const EditorSettings before = custom;
    // A separate dialog is used because the fixture's dialog was already initialised with the
    // factory settings.
    frmOptions fresh;
    fresh.SetDoc(&editor);
    fresh.Init(custom, folders, parameters, grid);
    EXPECT_EQ(custom, before);
    EXPECT_TRUE(fresh.chkAskBloAd->isChecked());
    EXPECT_FALSE(fresh.chkAskBloDe->isChecked());
    EXPECT_FALSE(fresh.chkAskLabAd->isChecked());
    EXPECT_TRUE(fresh.chkAskLabDe->isChecked());
    EXPECT_TRUE(fresh.chkAskClose->isChecked());
    EXPECT_FALSE(fresh.chkUseGrid->isChecked());
    EXPECT_TRUE(fresh.chkUseHintGrid->isChecked());
    // The hint box is disabled because index 9, the snap setting, is 0 here, even though its own
    // index 10 is 1.
    EXPECT_FALSE(fresh.chkUseHintGrid->isEnabled());
    EXPECT_EQ(fresh.nGridX->Value(), 20);
    EXPECT_EQ(fresh.nGridY->Value(), 64);
}

// One row per question check box: a test-name suffix, a pointer to the dialog member, and the
// settings index the box writes.
struct CheckCase
{
    const char* name;
    // A pointer to member lets the table name each box before any dialog exists; each test applies
    // it to its own dialog.
    QCheckBox* frmOptions::*box;
    int index;
};

class FrmOptionsCheckTest : public FrmOptionsTest, public ::testing::WithParamInterface<CheckCase>
{
};

// Clicking once must flip the setting at once, and a second click must restore it. Comparing the
// whole vector with the copy taken before the first click then shows that no other index changed.
TEST_P(FrmOptionsCheckTest, ClickWritesItsSettingAtOnce)
{
    const CheckCase& c = GetParam();
    QCheckBox* box = dialog.*c.box;
    const int32_t before = settings[c.index];
    EditorSettings others = settings;
    box->click();
    // Any nonzero starting value is expected to become 0, and 0 becomes 1.
    EXPECT_EQ(settings[c.index], before ? 0 : 1);
    box->click();
    EXPECT_EQ(settings[c.index], before);
    EXPECT_EQ(settings, others);
}

INSTANTIATE_TEST_SUITE_P(Questions, FrmOptionsCheckTest,
    ::testing::Values(CheckCase{"AskClose", &frmOptions::chkAskClose, 8},
                      CheckCase{"AskBloAd", &frmOptions::chkAskBloAd, 4},
                      CheckCase{"AskBloDe", &frmOptions::chkAskBloDe, 5},
                      CheckCase{"AskLabAd", &frmOptions::chkAskLabAd, 6},
                      CheckCase{"AskLabDe", &frmOptions::chkAskLabDe, 7},
                      CheckCase{"UseGrid", &frmOptions::chkUseGrid, 9},
                      CheckCase{"UseHintGrid", &frmOptions::chkUseHintGrid, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The factory settings start with snapping on, as asserted. Turning it off sets all four steps to
// 1 and disables the hint box. Turning it on again restores the factory steps for both the objects
// and the hints. Unchecking the hint box then sets only the hint steps back to 1.
TEST_F(FrmOptionsTest, SnapBoxUpdatesTheGridStepsAndTheHintBox)
{
    ASSERT_EQ(settings[9], 1);
    dialog.chkUseGrid->click();
    EXPECT_EQ(settings[9], 0);
    EXPECT_EQ(grid, (GridSteps{1, 1, 1, 1}));
    EXPECT_FALSE(dialog.chkUseHintGrid->isEnabled());
    dialog.chkUseGrid->click();
    EXPECT_EQ(grid, (GridSteps{10, 9, 10, 9}));
    EXPECT_TRUE(dialog.chkUseHintGrid->isEnabled());
    dialog.chkUseHintGrid->click();
    EXPECT_EQ(grid, (GridSteps{10, 9, 1, 1}));
}

// The dialog is shown so that focus and key events reach the number boxes.
TEST_F(FrmOptionsTest, GridStepsFollowTheNumberBoxes)
{
    dialog.show();
    dialog.nGridX->setFocus(Qt::TabFocusReason);
    // Page Up adds the large change of 4 to the factory X step of 10, which gives 14 in both the
    // setting and the grid.
    QTest::keyClick(dialog.nGridX->Field(), Qt::Key_PageUp);
    EXPECT_EQ(settings[11], 14);
    EXPECT_EQ(grid.GridX, 14);
    dialog.nGridY->setFocus(Qt::TabFocusReason);   // the whole text is selected
    // Typed over the selected text, 99 is clamped to the maximum of 64, and the Y box also sets
    // the hint Y step.
    QTest::keyClicks(dialog.nGridY->Field(), QStringLiteral("99"));
    EXPECT_EQ(settings[12], 64);
    EXPECT_EQ(grid.HintGridY, 64);
}

// Half values round to the even neighbour: 12.5 stores 12 and 13.5 stores 14.
TEST_F(FrmOptionsTest, FractionalGridValueIsRoundedHalfToEven)
{
    dialog.nGridX->SetValue(12.5);
    EXPECT_EQ(settings[11], 12);
    dialog.nGridX->SetValue(13.5);
    EXPECT_EQ(settings[11], 14);
}

// Both file dialogs start in folders[3] with a slash added, with folders[4] joined to it as the
// proposed file name. Both use the "dat" extension and the settings filter followed by one NUL
// character, and both are owned by this dialog.
TEST_F(FrmOptionsTest, ParameterFileDialogsAskForTheCurrentFile)
{
    folders[3] = folder + "sub";
    folders[4] = "Mine.dat";
    dialog.cmdParamsRead->click();
    dialog.cmdParamsSave->click();
    ASSERT_EQ(os.openRequests.size(), 1u);
    ASSERT_EQ(os.saveRequests.size(), 1u);
    const QString expectedFolder = QString::fromStdString(folder + "sub/");
    for (const auto& request : {os.openRequests[0], os.saveRequests[0]}) {
        EXPECT_EQ(request.initialFolder, expectedFolder);
        EXPECT_EQ(request.fileName, expectedFolder + QStringLiteral("Mine.dat"));
        EXPECT_EQ(request.defaultExtension, QStringLiteral("dat"));
        EXPECT_EQ(request.filter, QString::fromStdString(SettingsFilter()) + QChar(0));
        EXPECT_EQ(request.owner, &dialog);
    }
    EXPECT_EQ(os.openRequests[0].flags, platform::OpenDialogFlags);
    EXPECT_EQ(os.saveRequests[0].flags, platform::SaveDialogFlags);
    EXPECT_EQ(os.openRequests[0].title, QStringLiteral("Открытие файла"));
    EXPECT_EQ(os.saveRequests[0].title, QStringLiteral("Сохранение файла"));
}

// With no file chosen, neither button may change the folders, the slide, its saved flag, or the
// disk.
TEST_F(FrmOptionsTest, CancelledDialogsChangeNothing)
{
    doc.SetCProp(CP::SlideColor, 0x123456);
    doc.SetSaved(true);
    const EditorFolders before = folders;
    dialog.cmdParamsRead->click();
    dialog.cmdParamsSave->click();
    EXPECT_EQ(folders, before);
    EXPECT_TRUE(doc.Saved());
    EXPECT_EQ(doc.CPropLong(CP::SlideColor), 0x123456);
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
}

// A round trip through a file in a subfolder. Saving records the folder (with its slash) and the
// file name, and copies the slide's values into the parameters. Reading the same file after the
// slide, the parameters and the folders are reset brings all of them back, with no message shown.
TEST_F(FrmOptionsTest, SavedParametersComeBackToTheSlide)
{
    doc.SetCProp(CP::SlideColor, 0x123456);
    doc.SetCProp(CP::OutSpace, 7);
    const std::string saved = folder + "sub/Class.dat";
    std::filesystem::create_directory(folder + "sub");
    os.answerSave(QString::fromStdString(saved));
    dialog.cmdParamsSave->click();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(folders[3], folder + "sub/");
    EXPECT_EQ(folders[4], "Class.dat");
    EXPECT_EQ(parameters.Value(ParamArray::Slide, SlideP::SlideColor).LongOr(), 0x123456);

    // The slide, the parameters and the folders are reset, so the values checked after the read
    // can only have come from the file.
    doc.SetCProp(CP::SlideColor, 0xFFFFFF);
    doc.SetCProp(CP::OutSpace, 1);
    parameters = FactoryParameters();
    folders[3] = folder;
    folders[4] = "Default.dat";
    os.answerOpen(QString::fromStdString(saved));
    dialog.cmdParamsRead->click();
    EXPECT_EQ(doc.CPropLong(CP::SlideColor), 0x123456);
    EXPECT_EQ(doc.CPropLong(CP::OutSpace), 7);
    EXPECT_EQ(folders[3], folder + "sub/");
    EXPECT_EQ(folders[4], "Class.dat");
    EXPECT_EQ(parameters.Value(ParamArray::Slide, SlideP::OutSpace).LongOr(), 7);
    EXPECT_TRUE(os.messages.empty());
}

// A file that is not a parameter file must stay byte for byte as it was. The folders and the saved
// flag must not change, and exactly one information message titled "Ошибка" must appear.
TEST_F(FrmOptionsTest, ReadingAForeignFileNeitherAppliesNorOverwritesIt)
{
    const std::string foreign = folder + "notes.dat";
    const std::vector<uint8_t> bytes = {'h', 'e', 'l', 'l', 'o'};
    ASSERT_TRUE(WriteFileSafely(foreign, bytes));
    doc.SetSaved(true);
    const EditorFolders before = folders;
    os.answerOpen(QString::fromStdString(foreign));
    dialog.cmdParamsRead->click();
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(foreign, after));
    EXPECT_EQ(after, bytes);
    EXPECT_EQ(folders, before);
    EXPECT_TRUE(doc.Saved());
    ASSERT_EQ(os.messages.size(), 1u);
    EXPECT_EQ(os.messages[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(os.messages[0].icon, platform::MessageIcon::Information);
}

// The defaults button resets the parameter set to the factory values and writes them to
// Default.dat. It leaves the slide's own value of 99 and its saved flag untouched.
TEST_F(FrmOptionsTest, DefaultsResetTheParametersButNotTheSlide)
{
    parameters.SlideParams.SetItem(SlideP::OutSpace, Variant::Long(99));
    doc.SetCProp(CP::OutSpace, 99);
    doc.SetSaved(true);
    dialog.cmdDefaultSettings->click();
    EXPECT_TRUE(SameParameters(parameters, FactoryParameters()));
    EXPECT_EQ(doc.CPropLong(CP::OutSpace), 99);
    EXPECT_TRUE(doc.Saved());
    ParameterSet written;
    ASSERT_TRUE(ReadParameterFile(DefaultFile(), written));
    EXPECT_TRUE(SameParameters(written, FactoryParameters()));
}

// Both the close button and Escape hide the dialog. It is shown again between the two checks.
TEST_F(FrmOptionsTest, CloseButtonAndEscapeCloseTheDialog)
{
    dialog.show();
    dialog.cmdOk->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
