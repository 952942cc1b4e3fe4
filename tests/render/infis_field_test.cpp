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
    field.TextWriter = [&](int index, const QString& text) { written.emplace_back(index, text); };
    field.setText(QStringLiteral("  слово "));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.back(), std::make_pair(2, QStringLiteral("слово")));

    field.setReadOnly(true);
    field.show();
    QTest::keyClicks(&field, "ab");
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("  слово "));

    field.setReadOnly(false);
    field.setFocus();
    field.end(false);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, "x ");
    EXPECT_EQ(field.text(), QStringLiteral("  словоx "));
    EXPECT_EQ(written.back().second, QStringLiteral("словоx"));
}

struct KeyRecorder : ElementListener {
    bool consume = false;
    int keys = 0;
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
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
}

}  // namespace
