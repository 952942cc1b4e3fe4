/*
 * Tests InfisField, a one-line text box whose text is the stored answer, and DrawInfisField, which
 * places and fills it from the document. The first group works on bare fields: the template look,
 * how the minimum one-line height grows with font, frame and 3D look, and the colours. It also
 * checks event order: a listener sees each key and mouse press before the field, and TextWriter
 * receives the trimmed text after each change. InfisDrawFixture then draws block 2's field over a
 * SlideCanvas and applies the collected DrawWriteBacks to the document, so the tests can check
 * what drawing writes back.
 */
#include "render/infis_field.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace render;

namespace {

TextFormat Format(double size)
{
    TextFormat f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    f.bold = true;
    // In the 0x00BBGGRR form this fore colour is red, which the colour test looks for.
    f.foreColor = 0x0000FF;
    f.backColor = 0xFFFFFF;
    return f;
}

TEST(InfisField, TemplateIsAHiddenReadOnlyTahomaBox)
{
    QWidget canvas;
    InfisField field(&canvas);
    field.MakeTemplate();
    EXPECT_TRUE(field.isHidden());
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_EQ(field.size(), QSize(200, 24));
    EXPECT_EQ(field.font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(field.font().pointSizeF(), 9.75);
    EXPECT_EQ(field.Tag(), QStringLiteral("I"));
    EXPECT_EQ(field.cursor().shape(), Qt::ArrowCursor);
}

TEST(InfisField, OneLineHeightFollowsFontAndBorder)
{
    InfisField field;
    field.ApplyLook(Format(10.5), false, false);
    const int bare = field.MinimumOneLineHeight();
    field.ApplyLook(Format(10.5), false, true);
    const int flat = field.MinimumOneLineHeight();
    field.ApplyLook(Format(10.5), true, true);
    const int sunken = field.MinimumOneLineHeight();
    field.ApplyLook(Format(20), true, true);
    const int big = field.MinimumOneLineHeight();
    // A flat frame adds 2 pixels to the bare height, a sunken 3D frame adds 4, and a 20-point font
    // adds more than 8 on top of that.
    EXPECT_EQ(flat, bare + 2);
    EXPECT_EQ(sunken, bare + 4);
    EXPECT_GT(big, sunken + 8);
    EXPECT_GE(bare, QFontMetrics(FontFromFormat(Format(10.5))).height());
}

TEST(InfisField, ColoursOfTheRecord)
{
    InfisField field;
    field.ApplyLook(Format(10.5), false, false);
    field.resize(60, 24);
    field.show();
    const QImage shot = field.grab().toImage();
    // Pixel (1, 1) lies inside the field, so it shows the white back colour.
    EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(255, 255, 255));
    field.setText(QStringLiteral("ЖЖЖ"));
    const QImage text = field.grab().toImage();
    bool red = false;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) {
            const QColor c(text.pixel(x, y));
            red = red || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
        }
    EXPECT_TRUE(red);
}

TEST(InfisField, ReadOnlyConsumesKeysAndEditableTakesThem)
{
    InfisField field;
    field.SetIndex(2);
    std::vector<std::pair<int, QString>> written;
    // TextWriter fires on every text change, setText included, with the field's index and the text
    // trimmed of outer spaces.
    field.TextWriter = [&](int index, const QString& text) { written.emplace_back(index, text); };
    field.setText(QStringLiteral("  слово "));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.back(), std::make_pair(2, QStringLiteral("слово")));

    field.setReadOnly(true);
    field.show();
    QTest::keyClicks(&field, "ab");
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Read-only keeps both typed letters and Backspace out of the text.
    EXPECT_EQ(field.text(), QStringLiteral("  слово "));

    field.setReadOnly(false);
    field.setFocus();
    // Moves the cursor to the end without selecting.
    field.end(false);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, "x ");
    // Backspace removes the trailing space, then "x " is typed; the writer receives the trimmed
    // "словоx".
    EXPECT_EQ(field.text(), QStringLiteral("  словоx "));
    EXPECT_EQ(written.back().second, QStringLiteral("словоx"));
}

struct KeyRecorder : ElementListener {
    bool consume = false;
    int keys = 0;
    // The return value says whether the key was consumed, which stops the field from inserting it.
    bool ElementKeyDown(CanvasElement&, int, int, const QString&) override
    {
        ++keys;
        return consume;
    }
};

TEST(InfisField, ListenerSeesKeysFirst)
{
    InfisField field;
    KeyRecorder recorder;
    field.SetListener(&recorder);
    field.show();
    QTest::keyClicks(&field, "ab");
    EXPECT_EQ(recorder.keys, 2);
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    recorder.consume = true;
    QTest::keyClicks(&field, "c");
    // A consumed key never reaches the text.
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
}

struct PressRecorder : ElementListener {
    int presses = 0;
    void ElementMouseDown(CanvasElement&, int, int, QPoint) override { ++presses; }
};

TEST(InfisField, ReadOnlyLeavesTheMouseToTheCanvas)
{
    InfisField field;
    PressRecorder recorder;
    field.SetListener(&recorder);
    field.resize(200, 24);
    field.setText(QStringLiteral("abcdefgh"));
    field.setCursorPosition(0);
    field.show();

    field.setReadOnly(true);
    // The click near the right end reaches the listener in both modes. Only the editable field
    // moves its cursor, here to the end at 8.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_EQ(recorder.presses, 1);
    EXPECT_EQ(field.cursorPosition(), 0);

    field.setReadOnly(false);
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(190, 12));
    EXPECT_EQ(recorder.presses, 2);
    EXPECT_EQ(field.cursorPosition(), 8);
}

}  // namespace

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/slide_canvas.h"
#include "tests/support/scripted_services.h"

namespace {

struct InfisDrawFixture : ::testing::Test {
    ScriptedServices services;
    TAGame doc;
    SlideCanvas canvas;
    InfisField* field = new InfisField(&canvas);
    ElementLabel* sHintI = new ElementLabel(&canvas);

    InfisDrawFixture()
    {
        doc.SetCProp(CP::Algorithm, GameType::Infis);
        for (int b = 1; b <= 2; ++b)
            doc.AnserAdd(doc.BlockAdd());
        doc.WriteAnserPos(2, 30, 40, 150, 1);
        // The surrounding spaces show that filling the field writes back the trimmed text.
        doc.SetAnserText(2, " привет ");
        // An input language is set, so the test can check that drawing activates no keyboard
        // layout.
        doc.SetINFIS(Infis::InputLang, 1049);
        doc.SetINFISFN("Courier New");
        doc.SetINFISFS(12);
        doc.SetCProp(CP::InputHintWidth, 120);
        sHintI->setText(QStringLiteral(" Подсказка "));
        // Starting saved makes any write-back visible as an unsaved document.
        doc.SetSaved(true);
        canvas.show();
    }

    // Draws the field and writes back what the drawing found, as the editor does; typing
    // writes the answer as the editor would.
    void Draw(ElementLabel* hint, bool blockView)
    {
        DrawWriteBacks out;
        DrawInfisField(*field, hint, doc, 2, blockView, out);
        out.ApplyTo(doc);
        // Installed only after the draw, so the draw's own filling reaches the document only
        // through the write-backs; later typing writes directly.
        field->TextWriter = [this](int index, const QString& text) { doc.SetAnserText(index, text.toStdString()); };
    }
};

TEST_F(InfisDrawFixture, OverviewFieldIsReadOnlyAndShowsTheAnswer)
{
    Draw(sHintI, false);
    // The keyboard layout is the window's business, not the drawing's.
    EXPECT_TRUE(services.activatedLayouts.empty());
    // The height is the minimum one-line height plus one.
    EXPECT_EQ(field->geometry(), QRect(30, 40, 150, field->MinimumOneLineHeight() + 1));
    EXPECT_EQ(field->text(), QStringLiteral(" привет "));
    // Filling the field writes the trimmed text back.
    EXPECT_EQ(DecodeText(doc.AnserText(2)), "привет");
    EXPECT_FALSE(doc.Saved());
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->toolTip(), QStringLiteral("Блок 2, ответ 1 из 1"));
    EXPECT_EQ(field->Tag(), QStringLiteral("I"));
    EXPECT_EQ(field->Index(), 2);
    EXPECT_EQ(field->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), 12);

    // The hint takes the field's font, the InputHintWidth of 120 and one line plus one pixel of
    // height.
    EXPECT_EQ(sHintI->font(), field->font());
    EXPECT_EQ(sHintI->width(), 120);
    EXPECT_EQ(sHintI->height(), LineHeight(sHintI->font()) + 1);

    // Keys typed into the read-only overview field leave the stored answer as it was.
    QTest::keyClicks(field, "zz");
    EXPECT_EQ(DecodeText(doc.AnserText(2)), "привет");
}

TEST_F(InfisDrawFixture, BlockViewFieldIsEditableAndFocused)
{
    // The window must be active before the field can take focus.
    canvas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
    Draw(nullptr, true);
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_TRUE(field->hasFocus());
    field->end(false);
    QTest::keyClicks(field, "ab  ");
    // The trailing spaces typed are trimmed from the written answer.
    EXPECT_EQ(DecodeText(doc.AnserText(2)), "привет ab");
}

TEST_F(InfisDrawFixture, LookOfTheRecord)
{
    doc.SetINFIS(Infis::FieldFrame, 0);
    Draw(nullptr, false);
    const int bare = field->height();
    doc.SetINFIS(Infis::FieldFrame, 1);
    doc.SetINFIS(Infis::Look3D, 1);
    Draw(nullptr, false);
    // A 3D frame adds 4 pixels to the height without a frame, and a flat frame adds 2.
    EXPECT_EQ(field->height(), bare + 4);
    doc.SetINFIS(Infis::Look3D, 0);
    Draw(nullptr, false);
    EXPECT_EQ(field->height(), bare + 2);
}

}  // namespace

namespace {

// Filling a field writes its text back, so the field must hold the answer as it is stored.
TEST_F(InfisDrawFixture, FillingKeepsLongAndMultiLineAnswersWhole)
{
    // A 40000-character answer and one with CR LF must come back from the field unchanged and
    // leave the document saved.
    const std::string cases[] = {std::string(40000, 'x'), "две\r\nстроки"};
    for (const std::string& text : cases) {
        doc.SetAnserText(2, text);
        doc.SetSaved(true);
        Draw(nullptr, false);
        const std::string stored = DecodeText(doc.AnserText(2));
        EXPECT_EQ(stored.size(), text.size());
        EXPECT_TRUE(stored == text) << text.size();
        EXPECT_TRUE(doc.Saved()) << text.size();
    }
}

}  // namespace
