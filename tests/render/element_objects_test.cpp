/*
 * Tests how question and answer elements are filled for each kind: a picture file, a placeholder,
 * text, or an area blended from the slide canvas beneath. The fixture builds one block with two
 * questions and one answer, and points the slide path into a temporary folder where the tests
 * write picture files. It draws on a black 794 x 490 canvas. Full draws go through DrawWriteBacks
 * and are then applied to the document. Tests can therefore check the element, the stored
 * rectangle and the saved flag, while QuestDrawObject and AnserDrawObject redraw without writing
 * back.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "render/element_objects.h"
#include "render/picture_surface.h"

using namespace render;

namespace {

constexpr int kBlack = 0x000000;

struct ElementObjects : ::testing::Test {
    QTemporaryDir folder;
    TAGame doc;
    PictureSurface canvas;
    ElementSurface* element = new ElementSurface(&canvas);

    ElementObjects()
    {
        doc.SetCProp(CP::Algorithm, 1);
        // The slide path lies inside the temporary folder, and tests write pictures to the paths
        // PQuestPath returns.
        doc.SetSlidePath(folder.filePath("Index.qpk").toStdString());
        doc.BlockAdd();
        doc.QuestAdd(1);
        doc.QuestAdd(1);
        doc.AnserAdd(1);
        canvas.SetSurfaceSize(794, 490);
        canvas.SetBackColor(kBlack);
        element->SetAutoSize(true);
    }

    QString PicturePath(const std::string& path) { return QString::fromStdString(path); }

    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ElementDrawSettings Settings() { return LoadElementDrawSettings(doc); }

    // Draws an element and writes back into the slide what the drawing found, as the editor does.
    void DrawQuestAndWriteBack(int index, int block, int episode)
    {
        // The draw records what it found, such as the real size, in DrawWriteBacks; doc only
        // changes when ApplyTo runs.
        DrawWriteBacks out;
        DrawQuest(*element, canvas, doc, Settings(), index, block, episode, out);
        out.ApplyTo(doc);
    }
    void DrawAnserAndWriteBack(int index, int block, int episode)
    {
        DrawWriteBacks out;
        DrawAnser(*element, canvas, doc, Settings(), index, block, episode, out);
        out.ApplyTo(doc);
    }

    std::array<int32_t, 4> QuestRect(int index)
    {
        const Variant pos = doc.QuestPos(index);
        return {RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top), RecordLong(pos, Pos::Width),
                RecordLong(pos, Pos::Height)};
    }

    QImage Solid(QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

}  // namespace

TEST(Placeholders, SizeWordAndColours)
{
    struct Case {
        const QImage& image;
        QRgb back;
    } cases[] = {{QuestPlaceholder(), qRgb(27, 54, 186)}, {AnserPlaceholder(), qRgb(255, 0, 0)}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.image.size(), QSize(48, 23));
        EXPECT_EQ(c.image.pixel(0, 0), c.back);
        int white = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 48; ++x)
                white += c.image.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_GT(white, 20);  // the word is there, in white
    }
}

TEST_F(ElementObjects, PictureFilePlaceholderOrBackColourWithTheRealSizeWrittenBack)
{
    QImage picture(37, 21, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    const QString path = PicturePath(doc.PQuestPath(1, 2));
    enum class File { Bitmap, Missing, Garbage };
    struct Case {
        File file;
        std::array<int32_t, 4> stored;
        QImage shows;
    } cases[] = {
        {File::Bitmap, {30, 40, 100, 100}, picture},
        {File::Missing, {30, 40, 100, 100}, QuestPlaceholder()},
        // Not a picture: the stored size, at least 16 x 16, in the back colour.
        {File::Garbage, {30, 40, 70, 5}, Solid({70, 16}, qRgb(255, 255, 255))},
    };
    for (const Case& c : cases) {
        // Each case starts with no file and no previous picture, so no case carries over into the
        // next.
        QFile::remove(path);
        if (c.file == File::Bitmap)
            ASSERT_TRUE(picture.save(path, "BMP"));
        if (c.file == File::Garbage)
            WriteFile(path, QByteArray(300, 'x'));
        doc.WriteQuestPos(2, c.stored[0], c.stored[1], c.stored[2], c.stored[3]);
        element->RemovePicture();
        // Draws question 2 of block 1 in episode 2. The stored left and top are kept, and the
        // stored size becomes what is shown: 37 x 21 for the bitmap, 48 x 23 for the placeholder,
        // 70 x 16 for garbage.
        DrawQuestAndWriteBack(2, 1, 2);
        EXPECT_TRUE(element->isVisibleTo(&canvas));
        EXPECT_EQ(element->pos(), QPoint(30, 40));
        EXPECT_EQ(element->Image(), c.shows.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(QuestRect(2), (std::array<int32_t, 4>{30, 40, c.shows.width(), c.shows.height()}));
    }
}

TEST_F(ElementObjects, UnsavedSlideShowsThePlaceholderOfEachKind)
{
    doc.SetSlidePath("");
    // With an empty slide path the answer falls back to its placeholder, and the placeholder's 48
    // x 23 is stored.
    DrawAnserAndWriteBack(1, 1, 1);
    EXPECT_EQ(element->Image(), AnserPlaceholder());
    const Variant pos = doc.AnserPos(1);
    EXPECT_EQ(RecordLong(pos, Pos::Width), 48);
    EXPECT_EQ(RecordLong(pos, Pos::Height), 23);
}

TEST_F(ElementObjects, PictureTransparencyBlendsTheSlideOverIt)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    ASSERT_TRUE(picture.save(PicturePath(doc.PQuestPath(1, 1)), "BMP"));
    doc.SetCProp(CP::QuestBlendT, 128);
    DrawQuestAndWriteBack(1, 1, 1);
    // Over a black slide: about half brightness.
    EXPECT_EQ(element->Image().pixel(5, 5), qRgb(100, 50, 25));
}

TEST_F(ElementObjects, TextSizesComeFromAutoOrTheSharedFixedSize)
{
    doc.SetCProp(CP::QuestType, 1);
    doc.SetCProp(CP::QuestWidth, 90);
    doc.SetCProp(CP::QuestHeight, 33);
    doc.SetQuestText(1, "Столица?");
    doc.SetQuestText(2, "Очень длинный текст вопроса");
    // Fixed cases give both questions the shared 90 x 33; auto cases measure each text and add 8
    // pixels in each direction.
    struct Case {
        int autoWidth;
        int autoHeight;
        bool fixed;
    } cases[] = {{0, 0, true}, {1, 1, false}};
    for (const Case& c : cases) {
        doc.SetCProp(CP::QuestAutoW, c.autoWidth);
        doc.SetCProp(CP::QuestAutoH, c.autoHeight);
        for (int index : {1, 2}) {
            // A stored width of 301 or 302 makes the rewrite by the draw visible.
            doc.WriteQuestPos(index, 10, 10, 300 + index, 200);
            DrawQuestAndWriteBack(index, 1, index);
            const QSize block =
                MeasureElementText(QString::fromStdString(index == 1 ? "Столица?" : "Очень длинный текст вопроса"),
                                   Settings().quest.format, 0);
            const QSize expected = c.fixed ? QSize(90, 33) : block + QSize(8, 8);
            EXPECT_EQ(element->size(), expected) << index;
            EXPECT_EQ(QuestRect(index), (std::array<int32_t, 4>{10, 10, expected.width(), expected.height()}));
        }
    }
}

TEST_F(ElementObjects, AreaIsAFrameInTheTouchColourAtLeast16Pixels)
{
    doc.SetCProp(CP::AnserType, 2);
    doc.SetCProp(CP::TouchColor, 0xA000C0);
    doc.SetCProp(CP::TouchBorder, 2);
    for (int y = 0; y < 490; ++y)
        for (int x = 0; x < 794; ++x)
            canvas.Image().setPixel(x, y, qRgb(x % 200, y % 200, 7));
    // A stored 5 x 5 grows to the 16-pixel minimum.
    doc.WriteAnserPos(1, 100, 60, 5, 5);
    DrawAnserAndWriteBack(1, 1, 1);
    ASSERT_EQ(element->size(), QSize(16, 16));
    const Variant pos = doc.AnserPos(1);
    EXPECT_EQ(RecordLong(pos, Pos::Width), 16);
    EXPECT_EQ(RecordLong(pos, Pos::Height), 16);
    const QRgb touch = ColorFromWin(0xA000C0).rgb();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The 2-pixel border is the touch colour, and the 12 x 12 inside copies the canvas at
            // (100 + x, 60 + y).
            const bool inside = x >= 2 && x < 14 && y >= 2 && y < 14;
            ASSERT_EQ(element->Image().pixel(x, y), inside ? canvas.Image().pixel(100 + x, 60 + y) : touch);
        }
    // A frame of half the size or more: only the TOUCH colour.
    doc.SetCProp(CP::TouchBorder, 8);
    // An 8-pixel border on a 16-pixel element leaves no inside, so the whole element takes the
    // touch colour.
    AnserDrawObject(*element, canvas, doc, Settings(), 1);
    EXPECT_EQ(element->Image(), Solid({16, 16}, touch));
}

TEST_F(ElementObjects, RedrawAfterAMoveBlendsTheNewPlace)
{
    doc.SetCProp(CP::QuestType, 2);
    doc.SetCProp(CP::TouchBorder, 1);
    canvas.Image().setPixel(301, 201, qRgb(1, 2, 3));
    doc.WriteQuestPos(1, 10, 10, 20, 20);
    DrawQuestAndWriteBack(1, 1, 1);
    element->move(300, 200);
    // QuestDrawObject samples the canvas at the element's current place, so inside pixel (1, 1)
    // now shows the mark at (301, 201).
    QuestDrawObject(*element, canvas, doc, Settings(), 1);
    EXPECT_EQ(element->Image().pixel(1, 1), qRgb(1, 2, 3));
}

TEST_F(ElementObjects, UnchangedRectangleKeepsTheSlideSaved)
{
    doc.SetSlidePath("");
    // A stored 48 x 23 already matches the placeholder, so nothing changes and the slide stays
    // saved; a stored 10 x 10 is rewritten, which marks the slide unsaved.
    doc.WriteQuestPos(1, 5, 6, 48, 23);
    doc.SetSaved(true);
    DrawQuestAndWriteBack(1, 1, 1);
    EXPECT_TRUE(doc.Saved());
    doc.WriteQuestPos(1, 5, 6, 10, 10);
    doc.SetSaved(true);
    DrawQuestAndWriteBack(1, 1, 1);
    EXPECT_FALSE(doc.Saved());
}

TEST_F(ElementObjects, HostileStoredValuesStayBounded)
{
    doc.SetCProp(CP::QuestType, 1);
    doc.SetCProp(CP::QuestAutoW, 0);
    doc.SetCProp(CP::QuestAutoH, 0);
    doc.SetCProp(CP::QuestWidth, 2000000000);
    doc.SetCProp(CP::QuestHeight, -50);
    doc.SetCProp(CP::QuestAlign, 9);
    doc.SetQuestText(1, "x");
    doc.WriteQuestPos(1, 2147483000, -2147483000, 5, 5);
    DrawQuestAndWriteBack(1, 1, 1);
    // The width of 2000000000 is clamped to kMaxSurfaceSide and the height of -50 to 0, and the
    // far stored left ends up within 100000.
    EXPECT_EQ(element->size(), QSize(kMaxSurfaceSide, 0));
    EXPECT_LE(std::abs(element->x()), 100000);
    doc.SetCProp(CP::QuestType, 77);  // unknown kind: only the back colour
    doc.SetCProp(CP::QuestHeight, 20);
    doc.SetCProp(CP::QuestWidth, 20);
    doc.WriteQuestPos(1, 0, 0, 30, 30);
    // Kind 77 uses the stored 30 x 30 rather than the 20 x 20 fixed text size, and is filled with
    // white.
    DrawQuestAndWriteBack(1, 1, 1);
    EXPECT_EQ(element->Image(), Solid({30, 30}, qRgb(255, 255, 255)));
}

TEST(ElementToolTips, NameBlockPositionAndCount)
{
    // Tooltips read the block, then the position, then the count.
    EXPECT_EQ(QuestToolTip(2, 3, 4), QStringLiteral("Блок 2, вопрос 3 из 4"));
    EXPECT_EQ(AnserToolTip(1, 1, 1), QStringLiteral("Блок 1, ответ 1 из 1"));
}
