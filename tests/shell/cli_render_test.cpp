/*
 * Checks the command-line render subcommand against the editor window itself. The fixture stores a
 * two-block slide and a solid 794×490 background picture in a temporary folder. `Run` calls
 * `RunSubcommandLine` with the output and error streams captured. `WindowCanvas` puts a fresh
 * `Form1` in the shared editor state, opens the same file and grabs the canvas. The tests compare
 * the written picture and the JSON layout with that window, so `EndEditor` must run between uses
 * and at teardown.
 */
#include "document/properties.h"
#include "document/slide_document.h"
#include "render/game_view.h"
#include "shell/editor_state.h"
#include "shell/file_commands.h"
#include "shell/form1.h"
#include "shell/json.h"
#include "shell/subcommands.h"
#include "tests/support/scripted_services.h"
#include <QLayout>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "render/game_view.h"
#include <sstream>

namespace {

// The fixture builds the stored slide in its constructor, so every test starts from the same file.
class CliRender : public ::testing::Test {
protected:
    CliRender()
    {
        // Text questions over a background picture, so text, blending and pictures all show.
        TAGame slide;
        slide.SetCProp(CP::Algorithm, 1);
        slide.SetCProp(CP::QuestType, 1);
        slide.SetCProp(CP::QuestBlendT, 128);
        // Blocks are numbered 1 and 2, and each gets one question and one answer. Question b
        // stands at x = 100·b, so block 2's question is at 200, the left value the layout test
        // expects.
        for (int b = 1; b <= 2; ++b) {
            slide.BlockAdd();
            slide.QuestAdd(b);
            slide.AnserAdd(b);
            slide.SetQuestText(b, "Вопрос " + std::to_string(b));
            slide.WriteQuestPos(b, 100 * b, 50, 0, 0);
            slide.WriteAnserPos(b, 100 * b, 200, 0, 0);
        }
        // Both files live in the temporary folder, which is removed with the fixture.
        slidePath = folder.filePath("Index.qpk");
        EXPECT_TRUE(slide.Store(slidePath.toStdString()));
        // The size is the one the rendered picture must have. The file name has no extension, so
        // the BMP format is given explicitly.
        QImage ground(794, 490, QImage::Format_RGB32);
        ground.fill(QColor(10, 120, 30));
        EXPECT_TRUE(ground.save(folder.filePath("S0000"), "BMP"));
    }
    // Ends any editor state that `WindowCanvas` filled, so the next test starts without a window.
    ~CliRender() override { EndEditor(); }

    int Run(std::vector<std::string> args)
    {
        // Callers pass only the subcommand's own arguments; the program name and `--render` come
        // first.
        args.insert(args.begin(), {"t44ed", "--render"});
        // The pointers aim into `args`' strings, which live until the call returns.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        return RunSubcommandLine(int(argv.size()), argv.data(), out, err);
    }

    // The canvas as the editor shows it after opening the slide and choosing the block.
    QImage WindowCanvas(int block)
    {
        // Replaces any earlier window with a new one over the same document.
        Editor().form1 = std::make_unique<Form1>(Slides());
        Form1& window = *Editor().form1;
        window.show();
        EXPECT_TRUE(FileOpen(slidePath));
        window.SetCurrentBlock(block);
        // Converted to RGB32 because `QImage` equality also compares formats, and the rendered PNG
        // is converted the same way.
        return window.picSlide->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ScriptedServices services;
    QTemporaryDir folder;
    QString slidePath;
    // These collect the subcommand's messages across calls. `err` is printed when an exit code is
    // not 0.
    std::ostringstream out, err;
};

TEST_F(CliRender, PictureIsTheCanvasTheWindowShows)
{
    // Each block gets its own output file, so a picture from the earlier pass cannot satisfy the
    // later check.
    for (int block : {0, 2}) {
        SCOPED_TRACE(block);
        const QString png = folder.filePath(QStringLiteral("canvas%1.png").arg(block));
        ASSERT_EQ(Run({slidePath.toStdString(), png.toStdString(), "--block", std::to_string(block)}), 0)
            << err.str();
        const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), QSize(794, 490));
        EXPECT_TRUE(rendered == WindowCanvas(block));
        // Ends the editor before the next pass, since `WindowCanvas` opens the file again.
        EndEditor();
    }
}

TEST_F(CliRender, LayoutNamesEveryCanvasChildBackToFront)
{
    const std::string layoutPath = folder.filePath("layout.json").toStdString();
    ASSERT_EQ(Run({slidePath.toStdString(), folder.filePath("c.png").toStdString(), "--layout", layoutPath}), 0)
        << err.str();
    QFile file(QString::fromStdString(layoutPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto layout = Json::Parse(file.readAll().toStdString());
    ASSERT_TRUE(layout && layout->IsArray());

    // Builds the window for block 0 so that its canvas children can be compared with the layout
    // entries.
    WindowCanvas(0);
    // The layout names the game-view items also where the view never made them.
    render::RightBoxOf(*Editor().form1);
    render::NextImageOf(*Editor().form1);
    // The order of a widget's children is its stacking order, back to front, so entry i must match
    // child i.
    const QObjectList children = Editor().form1->picSlide->children();
    std::vector<const QWidget*> widgets;
    for (const QObject* child : children)
        if (auto* widget = qobject_cast<const QWidget*>(child))
            widgets.push_back(widget);
    // The canvas children come first, then the window's own controls.
    ASSERT_GT(layout->Items().size(), widgets.size());
    // Only the first `widgets.size()` entries carry "name". The control entries after them must
    // not.
    for (size_t i = 0; i < layout->Items().size(); ++i)
        EXPECT_EQ(layout->Items()[i].Find("name") != nullptr, i < widgets.size()) << i;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Json& entry = layout->Items()[i];
        const QWidget& widget = *widgets[i];
        SCOPED_TRACE(widget.objectName().toStdString());
        EXPECT_EQ(entry.Find("name")->StringValue(), widget.objectName().toStdString());
        // Numbers are compared as text with `std::to_string`, so the layout must write whole
        // pixels without a decimal point.
        EXPECT_EQ(entry.Find("left")->NumberText(), std::to_string(widget.x()));
        EXPECT_EQ(entry.Find("top")->NumberText(), std::to_string(widget.y()));
        EXPECT_EQ(entry.Find("width")->NumberText(), std::to_string(widget.width()));
        EXPECT_EQ(entry.Find("height")->NumberText(), std::to_string(widget.height()));
        EXPECT_EQ(entry.Find("visible")->BoolValue(), widget.isVisible());
        EXPECT_EQ(entry.Find("tooltip")->StringValue(), widget.toolTip().toStdString());
    }
    // Activates the layout so that control positions are settled before `mapTo` reads them.
    Editor().form1->layout()->activate();
    QList<QWidget*> controls = Editor().form1->Commands();
    // Expected order: the command controls, then the title, position and size labels.
    controls << Editor().form1->sAppTitle << Editor().form1->sPos << Editor().form1->sSize;
    ASSERT_EQ(layout->Items().size(), widgets.size() + size_t(controls.size()));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const Json& entry = layout->Items()[widgets.size() + size_t(i)];
        const QWidget& control = *controls[i];
        SCOPED_TRACE(control.objectName().toStdString());
        EXPECT_EQ(entry.Find("control")->StringValue(), control.objectName().toStdString());
        // Control positions are measured from the window's top-left corner, not from each
        // control's parent.
        const QPoint place = control.mapTo(Editor().form1.get(), QPoint(0, 0));
        EXPECT_EQ(entry.Find("left")->NumberText(), std::to_string(place.x()));
        EXPECT_EQ(entry.Find("top")->NumberText(), std::to_string(place.y()));
        EXPECT_EQ(entry.Find("enabled")->BoolValue(), control.isEnabled());
    }

    // The text questions are there with their place, size and name.
    const Json* second = nullptr;
    // Looks for the question whose index is 2, which is block 2's question from the fixture.
    for (const Json& entry : layout->Items())
        if (entry.Find("name") && entry.Find("name")->StringValue() == "cQuest" &&
            entry.Find("index")->NumberText() == "2")
            second = &entry;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Find("tag")->StringValue(), "Q");
    EXPECT_EQ(second->Find("tooltip")->StringValue(), "Блок 2, вопрос 1 из 1");
    // 200 = 100·2, from `WriteQuestPos` in the constructor.
    EXPECT_EQ(second->Find("left")->NumberText(), "200");
    EXPECT_TRUE(second->Find("visible")->BoolValue());
}

}  // namespace
