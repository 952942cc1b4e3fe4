/*
 * Tests the block duplicate, up and down commands through the real main window: Ctrl+D,
 * Ctrl+Shift+PageUp and PageDown, the menu actions and the block box's context menu. The fixture
 * stores a three block slide whose picture files hold text naming their element. A byte map of the
 * folder, without Index.qpk, therefore shows which picture followed which element after a command,
 * an undo or a redo. Each test compares that map and the slide's bytes before and after, and
 * checks which actions are enabled in each view.
 */
#include "document/block_order.h"
#include "document/properties.h"
#include "editing/block_pictures.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"
#include <QMenu>
#include <QTest>
#include <map>

namespace {

using Files = std::map<QString, QByteArray>;

// A game type 1 slide of three blocks in its folder, block b with b questions and one answer,
// and a picture file for every element whose bytes name the element ("Q0302" holds "Q 3.2").
class BlockOrderCommands : public ShellTest {
protected:
    void start()
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, GameType::A);
        // Block b gets b questions at x 100 b and y 30 e, plus one answer at y 300, so block 3 has
        // three questions.
        for (int b = 1; b <= 3; ++b) {
            const int block = slide.BlockAdd();
            for (int e = 1; e <= b; ++e) {
                const int q = slide.QuestAdd(block);
                slide.SetQuestText(q, "Вопрос " + std::to_string(b) + "." + std::to_string(e));
                slide.WriteQuestPos(q, 100 * b, 30 * e, 80, 25);
            }
            slide.WriteAnserPos(slide.AnserAdd(block), 100 * b, 300, 80, 25);
        }
        folder = makeFolder("Slide");
        // Picture names come from PQuestName and PAnserName for the block and element; their
        // content is "Q b.e" or "A b.1", so a moved file shows where it came from.
        for (int b = 1; b <= 3; ++b) {
            for (int e = 1; e <= b; ++e)
                writeFile(folder + ToQt(TAGame::PQuestName(b, e)), QStringLiteral("Q %1.%2").arg(b).arg(e).toUtf8());
            writeFile(folder + ToQt(TAGame::PAnserName(b, 1)), QStringLiteral("A %1.1").arg(b).toUtf8());
        }
        // Two extra files: a .bmp beside Q 1.1's picture and the background S0000; the expected
        // maps show the .bmp travelling with its element while S0000 stays.
        writeFile(folder + "Q0101.bmp", "baked Q 1.1");
        writeFile(folder + "S0000", "background");
        startOnStored(slide, "Slide");
        // Makes the window active so the key clicks reach it.
        QApplication::setActiveWindow(&window());
    }
    Files files() const
    {
        Files all;
        // QDir::Hidden includes hidden files, so none escapes the comparison.
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(folder + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            all[name] = file.readAll();
        }
        // Index.qpk is left out; the slide itself is compared through SlideBytes.
        all.erase("Index.qpk");
        return all;
    }
    void ctrlKey(int key, Qt::KeyboardModifiers more = {})
    {
        // Keys go to the focused widget when there is one, else to the window, as a user's key
        // press would.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier | more);
    }
    QAction* action(const char* name) { return window().FindCommand(name)->action; }

    QString folder;
};

TEST_F(BlockOrderCommands, DuplicateInsertsACopyAfterTheBlockAndItsPicturesFollow)
{
    start();
    // With block 1 current, duplicate inserts the copy as block 2 and moves old blocks 2 and 3 to
    // 3 and 4.
    window().SetCurrentBlock(1);
    const BlockContent first = ReadBlockContent(Doc(), 1);
    ctrlKey(Qt::Key_D);
    ASSERT_EQ(Doc().BlockCount(), 4);
    EXPECT_EQ(window().CurrentBlock(), 2) << "the view goes to the copy";
    EXPECT_EQ(ReadBlockContent(Doc(), 2), first);
    EXPECT_EQ(Doc().QuestCount(3), 2);
    EXPECT_EQ(Doc().QuestCount(4), 3);
    // Block 1's pictures, .bmp included, appear again under block 2's names; old block 2's
    // pictures now carry the 03 prefix and old block 3's the 04 prefix.
    const Files expected = {
        {"S0000", "background"},   {"Q0101", "Q 1.1"}, {"Q0101.bmp", "baked Q 1.1"}, {"A0101", "A 1.1"},
        {"Q0201", "Q 1.1"},        {"Q0201.bmp", "baked Q 1.1"},                     {"A0201", "A 1.1"},
        {"Q0301", "Q 2.1"},        {"Q0302", "Q 2.2"}, {"A0301", "A 2.1"},
        {"Q0401", "Q 3.1"},        {"Q0402", "Q 3.2"}, {"Q0403", "Q 3.3"},           {"A0401", "A 3.1"},
    };
    EXPECT_EQ(files(), expected);

    // One undo step puts the blocks and every picture back, byte for byte; redo does it again.
    const Files before = {
        {"S0000", "background"}, {"Q0101", "Q 1.1"}, {"Q0101.bmp", "baked Q 1.1"}, {"A0101", "A 1.1"},
        {"Q0201", "Q 2.1"},      {"Q0202", "Q 2.2"}, {"A0201", "A 2.1"},
        {"Q0301", "Q 3.1"},      {"Q0302", "Q 3.2"}, {"Q0303", "Q 3.3"},           {"A0301", "A 3.1"},
    };
    // One Ctrl+Z restores the three blocks and every renamed or copied file, and leaves nothing
    // more to undo.
    ctrlKey(Qt::Key_Z);
    EXPECT_EQ(Doc().BlockCount(), 3);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(Slides().CanUndo());
    ctrlKey(Qt::Key_Y);
    EXPECT_EQ(Doc().BlockCount(), 4);
    EXPECT_EQ(files(), expected);

    // Stored (from the overview) and read back, the slide is the one shown.
    window().SetCurrentBlock(0);
    ctrlKey(Qt::Key_S);
    ASSERT_TRUE(Doc().Saved());
    TAGame reread;
    ASSERT_TRUE(reread.Read(Doc().SlidePath()));
    EXPECT_EQ(SlideBytes(reread), SlideBytes(Doc()));
}

TEST_F(BlockOrderCommands, UpAndDownSwapNeighboursWithTheirPicturesAndTheViewFollows)
{
    start();
    window().SetCurrentBlock(2);
    const BlockContent one = ReadBlockContent(Doc(), 1), two = ReadBlockContent(Doc(), 2);
    const Files before = files();
    // From block 2, Ctrl+Shift+PageUp swaps blocks 1 and 2 and the view follows to block 1.
    ctrlKey(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(window().CurrentBlock(), 1);
    EXPECT_EQ(ReadBlockContent(Doc(), 1), two);
    EXPECT_EQ(ReadBlockContent(Doc(), 2), one);
    const Files swapped = files();
    EXPECT_EQ(swapped.at("Q0101"), "Q 2.1");
    EXPECT_EQ(swapped.at("Q0102"), "Q 2.2");
    EXPECT_EQ(swapped.at("Q0201"), "Q 1.1");
    EXPECT_EQ(swapped.at("Q0201.bmp"), "baked Q 1.1");
    // Old block 1 has a single question, so after the swap no Q0202 remains: pictures are renamed,
    // not copied.
    EXPECT_EQ(swapped.count("Q0202"), 0u);
    EXPECT_EQ(swapped.at("A0101"), "A 2.1");

    // Moving down again restores the start, files included.
    ctrlKey(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(window().CurrentBlock(), 2);
    EXPECT_EQ(ReadBlockContent(Doc(), 1), one);
    EXPECT_EQ(files(), before);

    // Undo reverts only the down move and returns to the swapped state.
    ctrlKey(Qt::Key_Z);
    EXPECT_EQ(files(), swapped) << "each move is a step of its own";
    EXPECT_EQ(ReadBlockContent(Doc(), 1), two);
}

TEST_F(BlockOrderCommands, OnlyInABlockViewOfAnUnlockedSlideAndWithinTheBlocks)
{
    start();
    const auto slide = SlideBytes(Doc());
    const Files before = files();
    const struct {
        int block;
        bool duplicate, up, down;
    } views[] = {{0, false, false, false}, {1, true, false, true}, {3, true, true, false}};
    for (const auto& v : views) {
        window().SetCurrentBlock(v.block);
        EXPECT_EQ(action("mnuBlockDuplicate")->isEnabled(), v.duplicate) << v.block;
        EXPECT_EQ(action("mnuBlockUp")->isEnabled(), v.up) << v.block;
        EXPECT_EQ(action("mnuBlockDown")->isEnabled(), v.down) << v.block;
    }
    // Reached anyway, the overview and the edges do nothing.
    for (int block : {0, 3}) {
        window().SetCurrentBlock(block);
        window().FindCommand("mnuBlockDown")->handler();
        if (block == 0)
            window().FindCommand("mnuBlockDuplicate")->handler();
    }
    window().SetCurrentBlock(1);
    window().FindCommand("mnuBlockUp")->handler();
    Slides().Edit("lock", [](TAGame& doc) { doc.SetCProp(CP::Lock, 1); });
    EXPECT_FALSE(action("mnuBlockDuplicate")->isEnabled());
    window().FindCommand("mnuBlockDuplicate")->handler();
    // Undo removes the lock again before the final byte check.
    Slides().Undo();
    EXPECT_EQ(SlideBytes(Doc()), slide);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(BlockOrderCommands, AFileThatIsNoElementsPictureIsNeverOverwritten)
{
    start();
    // Left from a fourth block that "Блок -" removed.
    writeFile(folder + "A0401", "old answer");
    const auto slide = SlideBytes(Doc());
    const Files before = files();
    window().SetCurrentBlock(2);
    window().FindCommand("mnuBlockDuplicate")->handler();
    EXPECT_EQ(SlideBytes(Doc()), slide);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(window().CurrentBlock(), 2);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].text.contains("A0401")) << services.messages[0].text.toStdString();
    EXPECT_EQ(services.messages[0].title, "Блок");
}

TEST_F(BlockOrderCommands, ASlideWithoutAFolderGetsTheSavedSlideMessage)
{
    // With no path on the command line the editor starts on a slide that has no folder yet; two
    // blocks are added in one edit.
    services.commandLineValue.clear();
    Main();
    Slides().Edit("blocks", [](TAGame& doc) {
        doc.SetCProp(CP::Algorithm, GameType::A);
        doc.QuestAdd(doc.BlockAdd());
        doc.QuestAdd(doc.BlockAdd());
    });
    window().SetCurrentBlock(1);
    // Duplicate is disabled there, and calling its handler anyway keeps two blocks and shows the
    // saved slide message.
    EXPECT_FALSE(action("mnuBlockDuplicate")->isEnabled());
    services.messages.clear();
    window().FindCommand("mnuBlockDuplicate")->handler();
    EXPECT_EQ(Doc().BlockCount(), 2);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Слайд не был сохранен.");
}

TEST_F(BlockOrderCommands, TheBlockBoxMenuOffersTheThreeCommands)
{
    start();
    window().SetCurrentBlock(2);
    QStringList offered;
    QObject context;
    // The context menu runs its own event loop; a zero-delay single shot fires inside it, records
    // each action's text with "(off)" for disabled ones and closes the menu so emit returns.
    QTimer::singleShot(0, &context, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            offered.append(a->text() + (a->isEnabled() ? "" : " (off)"));
        menu->close();
    });
    QWidget* field = window().nBlock->Field();
    // Emitting the signal directly opens the menu for a point inside the block box field.
    emit field->customContextMenuRequested(QPoint(2, 2));
    // In block 2 all three commands are enabled, so none carries "(off)".
    EXPECT_EQ(offered, QStringList({"Дублировать блок", "Блок выше", "Блок ниже"}));
}

}  // namespace
