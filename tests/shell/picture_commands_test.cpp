/*
 * Drives the editor window's picture commands against a slide stored in a temporary folder. A fake
 * services object queues the paths the open dialog returns and the colours the colour dialog
 * returns, and records every dialog request and message. The tests check which files land beside
 * the slide and their exact bytes. `S0000` is the background, and names such as `Q0103` and
 * `A0201` hold element pictures. The tests also check the canvas pixels, the redraw count, and
 * that undo and redo restore removed or replaced files. Refusals must leave no file change and no
 * undo step.
 */
#include "document/properties.h"
#include "editing/picture_commands.h"
#include "platform/pictures.h"
#include "shell/picture_wiring.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/slide_bytes.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

using platform::MessageIcon;

// Encodes a single-colour image of the given size in the given format, in memory, so a test can
// write the bytes and compare them later.
QByteArray Picture(QSize size, QColor colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so a comparison with expected bytes fails
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stored game-A slide of two blocks with three picture questions in block 1, and a folder of
// pictures to choose from.
class PictureCommandsTest : public ShellTest {
protected:
    // Block 1 gets three questions, at x = 120, 220, 320 and y = 40, and block 2 gets one at y =
    // 80. Each block gets one answer. `folder` is the stored slide's own folder, where the
    // commands write picture files.
    void start()
    {
        TAGame slide;
        slide.SetCProp(CP::Algorithm, GameType::A);
        slide.SetCProp(CP::QuestType, 0);
        slide.SetCProp(CP::AnserType, 0);
        for (int b = 1; b <= 2; ++b) {
            const int block = slide.BlockAdd();
            for (int q = 1; q <= (b == 1 ? 3 : 1); ++q)
                slide.WriteQuestPos(slide.QuestAdd(block), 20 + 100 * q, 40 * b, 80, 30);
            slide.AnserAdd(block);
        }
        startOnStored(slide, "Lesson");
        folder = QFileInfo(ToQt(Doc().SlidePath())).path() + '/';
        pictures = makeFolder("Pictures");
        connect();
    }
    void connect()
    {
        // Counts redraw requests so tests can check that a command which changes nothing does not
        // redraw.
        QObject::connect(&Slides(), &SlideEditor::redrawRequested, &Slides(), [this] { ++redraws; });
    }
    editing::PictureCommands& commands() { return *WindowPictureCommands(window()); }
    // A picture file in the pictures folder.
    QString offer(const QString& name, const QByteArray& bytes)
    {
        writeFile(pictures + name, bytes);
        return pictures + name;
    }
    // The next open-file dialog will answer with this path.
    void choose(const QString& path) { services.answerOpen(path); }
    QRgb canvasPixel() { return window().picSlide->Picture().pixel(10, 10); }

    QString folder;
    QString pictures;
    int redraws = 0;
};

// 800x600 is refused because the background must match the 794x490 canvas. No file is written and
// no undo step is recorded.
TEST_F(PictureCommandsTest, BackgroundMustHaveTheCanvasSize)
{
    start();
    choose(offer("big.bmp", Picture({800, 600}, Qt::red, "BMP")));
    window().cmdBackground->click();

    ASSERT_EQ(services.openRequests.size(), 1u);
    EXPECT_EQ(services.openRequests[0].title, "Поиск подложки слайда");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Размер подложки должен быть 794x490 пикселей.");
    EXPECT_EQ(services.messages[0].title, "Подложка");
    EXPECT_FALSE(QFileInfo::exists(folder + "S0000"));
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(PictureCommandsTest, SecondBackgroundReplacesTheFirstAtOnceAndUndoBringsItBack)
{
    start();
    const QByteArray first = Picture({794, 490}, Qt::red, "BMP");
    const QByteArray second = Picture({794, 490}, Qt::blue, "BMP");
    choose(offer("first.bmp", first));
    window().cmdBackground->click();
    // The background file holds the chosen bytes unchanged, and the canvas shows it at once.
    EXPECT_EQ(Bytes(folder + "S0000"), first);
    EXPECT_EQ(canvasPixel(), QColor(Qt::red).rgb());
    // The chooser starts the next time in the folder the picture came from.
    choose(offer("second.bmp", second));
    window().cmdBackground->click();
    ASSERT_EQ(services.openRequests.size(), 2u);
    // The second chooser opens in the folder the first picture came from.
    EXPECT_EQ(QDir(services.openRequests[1].initialFolder), QDir(pictures));
    EXPECT_EQ(Bytes(folder + "S0000"), second);
    EXPECT_EQ(canvasPixel(), QColor(Qt::blue).rgb());
    EXPECT_TRUE(services.messages.empty());

    QApplication::setActiveWindow(&window());
    window().actUndo->trigger();
    // One undo puts back the first background file and its pixels, not an empty canvas.
    EXPECT_EQ(Bytes(folder + "S0000"), first);
    EXPECT_EQ(canvasPixel(), QColor(Qt::red).rgb());

    // A removed background comes back with the undo.
    commands().SlideRemoveBackground();
    // Removing the background deletes the `S0000` file, and undo writes it back.
    EXPECT_FALSE(QFileInfo::exists(folder + "S0000"));
    window().actUndo->trigger();
    EXPECT_EQ(Bytes(folder + "S0000"), first);
    EXPECT_EQ(canvasPixel(), QColor(Qt::red).rgb());
}

TEST_F(PictureCommandsTest, RemovingAMissingBackgroundNeitherRedrawsNorTells)
{
    start();
    // `start` may already have redrawn, so counting starts from zero here.
    redraws = 0;
    commands().SlideRemoveBackground();
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(services.messages.empty());
    // No background file exists, so removal records no undo step.
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(PictureCommandsTest, ElementPictureLandsUnderItsNameWithTheChosenBytes)
{
    start();
    const QByteArray jpeg = Picture({40, 30}, Qt::green, "JPG");
    // Confirms the test image is detected as JPEG, so this case covers a non-BMP format.
    ASSERT_EQ(platform::DetectPictureKind(jpeg), platform::PictureKind::Jpeg);
    choose(offer("photo.jpg", jpeg));
    // Block 1 is current after `start`. Question 3 gets the dialog title for block 1, question 3
    // and the file `Q0103`.
    commands().QuestPicture(3);
    ASSERT_EQ(services.openRequests.size(), 1u);
    EXPECT_EQ(services.openRequests[0].title, "Блок 1, вопрос 3");
    EXPECT_EQ(Bytes(folder + "Q0103"), jpeg);

    // The element's own file chosen again stays whole.
    choose(folder + "Q0103");
    commands().QuestPicture(3);
    EXPECT_EQ(Bytes(folder + "Q0103"), jpeg);

    // Block 2's answer: the title names the answer.
    const QByteArray bmp = Picture({20, 20}, Qt::yellow, "BMP");
    choose(offer("a.bmp", bmp));
    // Here the argument 2 gives block 2, answer 1, so the file is `A0201`.
    commands().AnserPicture(2);
    EXPECT_EQ(services.openRequests.back().title, "Блок 2, ответ 1");
    EXPECT_EQ(Bytes(folder + "A0201"), bmp);
    // Picture answers show it at once.
    EXPECT_EQ(window().cAnser[2]->Picture().pixel(1, 1), QColor(Qt::yellow).rgb());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(PictureCommandsTest, ReplacedAndRemovedElementPicturesComeBackWithUndo)
{
    start();
    const QByteArray before = Picture({40, 30}, Qt::red, "BMP");
    const QByteArray after = Picture({40, 30}, Qt::blue, "BMP");
    // An existing picture is planted first so undo has earlier bytes to restore.
    writeFile(folder + "Q0103", before);
    choose(offer("new.bmp", after));
    commands().QuestPicture(3);
    ASSERT_EQ(Bytes(folder + "Q0103"), after);

    QApplication::setActiveWindow(&window());
    // Ctrl+Z goes through the keyboard, to the focused widget or else the window, to cover the
    // shortcut path rather than the action.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_EQ(Bytes(folder + "Q0103"), before);
    window().actRedo->trigger();
    EXPECT_EQ(Bytes(folder + "Q0103"), after);

    commands().QuestPictureRemove(3);
    EXPECT_FALSE(QFileInfo::exists(folder + "Q0103"));
    window().actUndo->trigger();
    EXPECT_EQ(Bytes(folder + "Q0103"), after);
}

TEST_F(PictureCommandsTest, FileThatIsNoPictureIsRefused)
{
    start();
    const QByteArray old = Picture({40, 30}, Qt::red, "BMP");
    writeFile(folder + "Q0101", old);
    // Both text bytes and an empty file must be refused with a message.
    for (const QByteArray& bytes : {QByteArray("plain text, not a picture"), QByteArray()}) {
        services.messages.clear();
        choose(offer("notes.bmp", bytes));
        commands().QuestPicture(1);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].text.contains("не является картинкой")) << services.messages[0].text.toStdString();
        // The element's earlier picture survives the refusal.
        EXPECT_EQ(Bytes(folder + "Q0101"), old);
        // The same non-picture offered as background must not create `S0000` either.
        choose(pictures + "notes.bmp");
        window().cmdBackground->click();
        EXPECT_FALSE(QFileInfo::exists(folder + "S0000"));
    }
    // None of the refused attempts left an undo step.
    EXPECT_FALSE(Slides().CanUndo());
}

TEST_F(PictureCommandsTest, SlideColourStartsFromTheCanvasColour)
{
    start();
    const int canvasColour = window().picSlide->BackColor();
    // The first dialog answer is -1 and the second is 0x112233. The -1 call leaves no undo step,
    // so -1 behaves as a cancel.
    services.colorAnswers = {-1, 0x112233};
    commands().SlideColor();
    EXPECT_FALSE(Slides().CanUndo());
    commands().SlideColor();
    ASSERT_EQ(services.colorRequests.size(), 2u);
    // The colour dialog opens on the canvas's current colour.
    EXPECT_EQ(services.colorRequests[0].initialColor, canvasColour);
    EXPECT_EQ(services.colorRequests[0].customColors[1], 0x204070);
    EXPECT_EQ(Doc().CPropLong(CP::SlideColor), 0x112233);
    EXPECT_EQ(window().picSlide->BackColor(), 0x112233);
    window().actUndo->trigger();
    // Undo restores the earlier colour in the document's property.
    EXPECT_EQ(Doc().CPropLong(CP::SlideColor), canvasColour);
}

TEST_F(PictureCommandsTest, EveryCommandOnANeverSavedSlideOnlyTellsItIsNotSaved)
{
    // With no slide on the command line, `Main` opens a slide with no stored path.
    services.commandLineValue.clear();
    Main();
    ASSERT_TRUE(Doc().SubPath().empty());
    // `start` was not used, so the redraw counter has to be connected here.
    connect();
    const std::vector<std::pair<const char*, std::function<void(editing::PictureCommands&)>>> commandsToRun = {
        {"background", [](auto& c) { c.SlideBackground(); }},
        {"colour", [](auto& c) { c.SlideColor(); }},
        {"remove background", [](auto& c) { c.SlideRemoveBackground(); }},
        {"question picture", [](auto& c) { c.QuestPicture(1); }},
        {"answer picture", [](auto& c) { c.AnserPicture(1); }},
        {"remove question picture", [](auto& c) { c.QuestPictureRemove(1); }},
        {"remove answer picture", [](auto& c) { c.AnserPictureRemove(1); }},
    };
    for (const auto& [name, run] : commandsToRun) {
        services.messages.clear();
        redraws = 0;
        // Each command must give exactly one information message and nothing else. It must open no
        // dialog, cause no redraw and record no undo step.
        run(commands());
        ASSERT_EQ(services.messages.size(), 1u) << name;
        EXPECT_EQ(services.messages[0].text, "Слайд не был сохранен.") << name;
        EXPECT_EQ(services.messages[0].title, "Ошибка") << name;
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Information) << name;
        EXPECT_EQ(redraws, 0) << name;
    }
    EXPECT_TRUE(services.openRequests.empty());
    EXPECT_TRUE(services.colorRequests.empty());
    EXPECT_FALSE(Slides().CanUndo());
}

}  // namespace
