/*
 * Exercises the finishing dialog, which bakes drawn questions and answers into picture files
 * beside the slide, locks the slide and manages the files in its folder. Each test builds a game
 * slide, stores it through the shell fixture and opens the dialog from the window's pictures
 * command. A timer clicks through any checklist that comes first, and the dialog is rejected after
 * the test's actions. The tests then read the written files, the document's properties and the
 * canvas, and use undo to see which steps are taken back.
 */
#include "dialogs/Form3.h"
#include "dialogs/frmCheck.h"
#include "document/properties.h"
#include "document/records.h"
#include "document/safe_file.h"
#include "platform/pictures.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// "Финишинг" on a stored game-A slide with two blocks of two questions and one answer each.
class Finishing : public ShellTest {
protected:
    void start(int questType, int questBlend = 0, int anserType = 1)
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, GameType::A);
        slide.SetCProp(CP::QuestType, questType);
        slide.SetCProp(CP::QuestBlendT, questBlend);
        slide.SetCProp(CP::AnserType, anserType);
        for (int b = 1; b <= 2; ++b) {
            const int block = slide.BlockAdd();
            for (int q = 1; q <= 2; ++q) {
                const int quest = slide.QuestAdd(block);
                slide.SetQuestText(quest, "Вопрос " + std::to_string(quest));
                // A question's left is 20 + 150 * (index - 1), so index 2 sits at 170. An answer's
                // left follows its block number the same way.
                slide.WriteQuestPos(quest, 20 + 150 * (quest - 1), 40, 120, 40);
            }
            const int anser = slide.AnserAdd(block);
            slide.SetAnserText(anser, "Ответ " + std::to_string(anser));
            slide.WriteAnserPos(anser, 20 + 150 * (block - 1), 200, 100, 30);
        }
        // The slide is stored under the name Lesson, which gives it a folder. That folder, with a
        // trailing slash, is kept for the file checks.
        startOnStored(slide, "Lesson");
        folder = QFileInfo(ToQt(Doc().SlidePath())).path() + '/';
        QApplication::setActiveWindow(&window());
    }
    // Opens the dialog, lets act work it and closes it. False when it did not come. Slides with
    // pictures still missing get the checklist first: the teacher goes on past it.
    bool finishing(const std::function<void(Form3&)>& act)
    {
        // The timer fires every millisecond while the dialog runs. When the active modal widget is
        // the checklist, it presses continue so the finishing dialog can follow.
        QTimer goOn;
        goOn.setInterval(1);
        QObject::connect(&goOn, &QTimer::timeout, [] {
            if (auto* checklist = qobject_cast<frmCheck*>(QApplication::activeModalWidget()))
                checklist->cmdContinue->click();
        });
        goOn.start();
        // Returns whether the dialog appeared. act runs inside it and reject closes it, so
        // anything a test wants kept must be applied with cmdApply first.
        return clickIntoDialog<Form3>(window().cmdPictures, [act](Form3& dialog) {
            act(dialog);
            dialog.reject();
        });
    }
    static void select(Form3& dialog, const QString& name)
    {
        const auto found = dialog.File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        dialog.File1->setCurrentItem(found[0]);
    }
    static QStringList listed(const Form3& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.File1->count(); ++i)
            names << dialog.File1->item(i)->text();
        return names;
    }
    // Grabs the canvas as rendered, for exact comparisons before and after baking.
    QImage canvas() { return window().picSlide->grab().toImage(); }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString folder;
};

TEST_F(Finishing, CountsTellWhichElementsCanBeBaked)
{
    struct Case {
        int questType, questBlend;
        QString count;
        bool bakeable;
    };
    const std::vector<Case> cases = {
        {0, 0, "Вопросов: 0", false}, {0, 50, "Вопросов: 4", true}, {1, 0, "Вопросов: 4", true}, {2, 0, "Вопросов: 4", true}};
    for (const Case& c : cases) {
        start(c.questType, c.questBlend);
        ASSERT_TRUE(finishing([&](Form3& dialog) {
            EXPECT_EQ(dialog.sQuests->text(), c.count);
            EXPECT_EQ(dialog.sAnsers->text(), "Ответов: 2");
            EXPECT_EQ(dialog.chkQuests->isEnabled(), c.bakeable);
            // Nothing to bake chosen yet: only the lock can be applied.
            EXPECT_FALSE(dialog.chkSlideConvert->isEnabled());
            EXPECT_TRUE(dialog.chkSlideLock->isEnabled());
            EXPECT_TRUE(dialog.cmdApply->isEnabled());
        })) << c.questType;
        // The editor is ended after each case, so the next start builds a fresh slide.
        EndEditor();
    }
}

TEST_F(Finishing, BakingWithTheExtensionWritesBitmapsAndLeavesTheSlideAsItWas)
{
    start(1);
    const auto before = SlideBytes(Doc());
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        dialog.chkQuests->click();
        ASSERT_TRUE(dialog.chkBMP->isEnabled());
        dialog.chkBMP->click();
        // Files with an extension cannot become the slide's pictures.
        EXPECT_FALSE(dialog.chkSlideConvert->isEnabled());
        EXPECT_FALSE(dialog.chkSlideLock->isEnabled());
        dialog.cmdApply->click();
        // Applying clears the choice, and the new files appear in the list, named by block and
        // element number with .bmp.
        EXPECT_FALSE(dialog.chkQuests->isChecked());
        for (const char* name : {"Q0101.bmp", "Q0102.bmp", "Q0201.bmp", "Q0202.bmp"})
            EXPECT_TRUE(listed(dialog).contains(name)) << name;
    }));
    // Each bitmap is the question as drawn, at its size on the canvas.
    const QStringList names = {"Q0101.bmp", "Q0102.bmp", "Q0201.bmp", "Q0202.bmp"};
    for (int i = 1; i <= 4; ++i) {
        const QByteArray bytes = read(folder + names[i - 1]);
        EXPECT_EQ(platform::DetectPictureKind(bytes), platform::PictureKind::Bmp);
        const QImage baked = platform::DecodePicture(bytes);
        EXPECT_EQ(baked.size(), window().cQuest[size_t(i)]->size()) << i;
        EXPECT_EQ(baked.convertToFormat(QImage::Format_RGB32),
                  window().cQuest[size_t(i)]->Image().convertToFormat(QImage::Format_RGB32)) << i;
    }
    // Answers were not chosen, so none were written, and the slide's bytes are unchanged.
    EXPECT_FALSE(QFileInfo::exists(folder + "A0101.bmp"));
    EXPECT_EQ(SlideBytes(Doc()), before);
}

TEST_F(Finishing, BakingWithNewPropertiesKeepsTheCanvasAndIsUndoneAsAWhole)
{
    // Answer type 2 makes the answers bakeable too. Converting the slide then resets both types to
    // 0 and sets the BC field of both format records to 0xFFFFFF.
    start(1, 0, 2);
    const QImage look = canvas();
    const auto before = SlideBytes(Doc());
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        dialog.chkQuests->click();
        dialog.chkAnsers->click();
        dialog.chkSlideConvert->click();
        dialog.cmdApply->click();
    }));
    EXPECT_EQ(Doc().CPropLong(CP::QuestType), 0);
    EXPECT_EQ(Doc().CPropLong(CP::QuestBlendT), 0);
    EXPECT_EQ(RecordLong(Doc().QuestExt(), Fmt::BC), 0xFFFFFF);
    EXPECT_EQ(Doc().CPropLong(CP::AnserType), 0);
    EXPECT_EQ(RecordLong(Doc().AnserExt(), Fmt::BC), 0xFFFFFF);
    // Converted pictures carry no extension, unlike the .bmp files written without conversion.
    EXPECT_TRUE(QFileInfo::exists(folder + "Q0202"));
    EXPECT_TRUE(QFileInfo::exists(folder + "A0201"));
    EXPECT_EQ(window().CurrentBlock(), 0);
    // The view returns to the overview. The canvas drawn from the new pictures equals the one
    // drawn from the elements.
    EXPECT_TRUE(canvas() == look) << "the baked pictures look as the drawn elements did";

    // One undo restores the slide's bytes and removes the baked files.
    window().actUndo->trigger();
    EXPECT_EQ(SlideBytes(Doc()), before);
    for (const char* name : {"Q0101", "Q0202", "A0101", "A0201"})
        EXPECT_FALSE(QFileInfo::exists(folder + name)) << name;
    EXPECT_TRUE(canvas() == look);
}

TEST_F(Finishing, DefisAnswersAreBakedWhereTheBlockViewLaysThemOut)
{
    // No positions are written for these elements. The answers are baked from where the block view
    // places them.
    TAGame slide;
    slide.SetCProp(CP::Algorithm, GameType::Defis);
    slide.SetCProp(CP::AnserType, 1);
    for (int b = 1; b <= 2; ++b) {
        const int block = slide.BlockAdd();
        slide.QuestAdd(block);
        for (int a = 1; a <= 2; ++a)
            slide.SetAnserText(slide.AnserAdd(block), "Ответ " + std::to_string(a));
    }
    startOnStored(slide, "Defis");
    folder = QFileInfo(ToQt(Doc().SlidePath())).path() + '/';
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        dialog.chkAnsers->click();
        dialog.cmdApply->click();
    }));
    for (const char* name : {"A0101", "A0102", "A0201", "A0202"})
        EXPECT_EQ(platform::DetectPictureKind(read(folder + name)), platform::PictureKind::Bmp) << name;
    EXPECT_EQ(window().CurrentBlock(), 0);
}

TEST_F(Finishing, LockingStoresTheSlideAndTheBoxIsThenDisabled)
{
    start(0);
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        dialog.chkSlideLock->click();
        dialog.cmdApply->click();
    }));
    // The stored file is read back on its own to confirm that the lock was written to disk.
    TAGame stored;
    ASSERT_TRUE(stored.Read(ToStd(folder + "Index.qpk")));
    EXPECT_EQ(stored.CPropLong(CP::Lock), 1);
    EXPECT_TRUE(Doc().Saved());
    // On the next opening, a locked slide has both the lock box and apply disabled.
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        EXPECT_FALSE(dialog.chkSlideLock->isEnabled());
        EXPECT_FALSE(dialog.cmdApply->isEnabled());
    }));
}

TEST_F(Finishing, FileListPreviewsAndDeletesButNeverTheSlideFile)
{
    start(0);
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Q0101 is a bitmap without an extension, the two .bmp files differ in letter case, and
    // notes.txt is not a picture.
    writeFile(folder + "Q0101", platform::BmpBytes(red));
    writeFile(folder + "old.bmp", platform::BmpBytes(red));
    writeFile(folder + "OLD2.BMP", platform::BmpBytes(red));
    writeFile(folder + "notes.txt", "not a picture");
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        // The list is in byte order, so upper-case names come before lower-case ones, and it
        // includes the slide file itself.
        EXPECT_EQ(listed(dialog), (QStringList{"Index.qpk", "OLD2.BMP", "Q0101", "notes.txt", "old.bmp"}));
        select(dialog, "Q0101");
        EXPECT_TRUE(dialog.Picture1->HasPicture());
        EXPECT_TRUE(dialog.cmdDelete->isEnabled());
        // Black while a mouse button is held on the preview.
        QTest::mousePress(dialog.Picture1, Qt::LeftButton);
        EXPECT_EQ(dialog.Picture1->BackColor(), 0);
        QTest::mouseRelease(dialog.Picture1, Qt::LeftButton);
        EXPECT_EQ(dialog.Picture1->BackColor(), 0xFFFFFF);
        // The slide file gives no preview and cannot be deleted.
        select(dialog, "Index.qpk");
        EXPECT_FALSE(dialog.Picture1->HasPicture());
        EXPECT_FALSE(dialog.cmdDelete->isEnabled());
        // Not a picture: the preview stays, the file can go.
        select(dialog, "Q0101");
        select(dialog, "notes.txt");
        // A non-picture selected after Q0101 leaves the previous preview in place, and delete
        // stays enabled.
        EXPECT_TRUE(dialog.Picture1->HasPicture());
        EXPECT_TRUE(dialog.cmdDelete->isEnabled());
        dialog.cmdDelete->click();
        EXPECT_FALSE(listed(dialog).contains("notes.txt"));
        // The bitmap delete removes both .bmp names whatever their case, leaving the slide file
        // and Q0101.
        dialog.cmdBMPDelete->click();
        EXPECT_EQ(listed(dialog), (QStringList{"Index.qpk", "Q0101"}));
    }));
    // Each deletion is a step of its own; the files come back with them.
    window().actUndo->trigger();
    EXPECT_TRUE(QFileInfo::exists(folder + "old.bmp"));
    EXPECT_TRUE(QFileInfo::exists(folder + "OLD2.BMP"));
    // The first undo brings back only the bitmaps from the last step. notes.txt returns with the
    // second undo.
    EXPECT_FALSE(QFileInfo::exists(folder + "notes.txt"));
    window().actUndo->trigger();
    EXPECT_TRUE(QFileInfo::exists(folder + "notes.txt"));
}

TEST_F(Finishing, BitmapsThatCannotBeWrittenAreCountedAndTold)
{
    start(1);
    // The hook fails every chunk, so none of the four bitmaps can be written.
    SetWriteChunkHook([](std::size_t, std::size_t) { return false; });
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        dialog.chkQuests->click();
        dialog.cmdApply->click();
    }));
    SetWriteChunkHook({});
    ASSERT_EQ(services.messages.size(), 1u);
    // The failures are reported in one message with their count, 4, rather than one message per
    // file.
    EXPECT_EQ(services.messages[0].text, "Не удалось сохранить картинок: 4.");
    EXPECT_FALSE(QFileInfo::exists(folder + "Q0101"));
}

TEST_F(Finishing, HelpOpensOnlyWhenThereIsAHelpFile)
{
    start(0);
    // With no help file set, the help button is disabled.
    ASSERT_TRUE(finishing([&](Form3& dialog) { EXPECT_FALSE(dialog.cmdHelp->isEnabled()); }));
    writeFile(programFolder + "T44ED99.chm", "help");
    // Once the editor's help file points at an existing file, clicking help asks the services to
    // open that document.
    Editor().helpFile = programFolder + "T44ED99.chm";
    ASSERT_TRUE(finishing([&](Form3& dialog) {
        ASSERT_TRUE(dialog.cmdHelp->isEnabled());
        dialog.cmdHelp->click();
    }));
    EXPECT_EQ(services.openedDocuments, std::vector<QString>{programFolder + "T44ED99.chm"});
}

}  // namespace
