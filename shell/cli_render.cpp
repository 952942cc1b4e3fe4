#include "document/safe_file.h"
#include "platform/doc_text.h"
#include "document/slide_document.h"
#include "render/game_view.h"
#include "shell/editor_state.h"
#include "shell/file_commands.h"
#include "shell/form1.h"
#include "shell/headless_app.h"
#include "shell/json.h"
#include "shell/subcommands.h"
#include <QApplication>
#include <QAbstractButton>
#include <QBuffer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <cstdio>
#include <optional>
#include <ostream>

namespace {

constexpr char kUsage[] = "usage: t44ed --render SLIDE OUT.png [--block N] [--layout FILE] [--game-view]\n";

struct RenderArgs {
    std::string slide;
    std::string png;
    int block = 0;
    std::string layout;  // empty: none
    bool gameView = false;  // State 1
};

std::optional<int> ParseCount(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

std::optional<RenderArgs> ParseArgs(const std::vector<std::string>& args)
{
    RenderArgs parsed;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--game-view") {
            parsed.gameView = true;
        } else if (args[i] == "--block" || args[i] == "--layout") {
            if (i + 1 >= args.size())
                return std::nullopt;
            const std::string& value = args[++i];
            if (args[i - 1] == "--layout") {
                parsed.layout = value;
                continue;
            }
            const auto block = ParseCount(value);
            if (!block)
                return std::nullopt;
            parsed.block = *block;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    parsed.slide = positional[0];
    parsed.png = positional[1];
    return parsed;
}

// Every child of the canvas from back to front.
Json CanvasLayout(const QWidget& canvas)
{
    Json list = Json::Array();
    for (QObject* object : canvas.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child)
            continue;
        const auto* element = dynamic_cast<const render::CanvasElement*>(child);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(child))
            text = label->text();
        else if (auto* field = qobject_cast<QLineEdit*>(child))
            text = field->text();
        Json entry = Json::Object();
        entry.Set("name", Json::String(ToStd(child->objectName())));
        entry.Set("index", Json::Number(element ? element->Index() : 0));
        entry.Set("tag", Json::String(element ? ToStd(element->Tag()) : std::string()));
        entry.Set("left", Json::Number(child->x()));
        entry.Set("top", Json::Number(child->y()));
        entry.Set("width", Json::Number(child->width()));
        entry.Set("height", Json::Number(child->height()));
        entry.Set("visible", Json::Bool(child->isVisible()));
        entry.Set("text", Json::String(ToStd(text)));
        entry.Set("tooltip", Json::String(ToStd(child->toolTip())));
        list.Append(std::move(entry));
    }
    return list;
}

// The window's own controls after the canvas: command buttons, the block box, the game-view
// switch and the status line, each with its rectangle in window pixels.
void AppendWindowControls(Json& list, Form1& window)
{
    QList<QWidget*> controls = window.Commands();
    controls << window.sAppTitle << window.sPos << window.sSize;
    for (QWidget* control : controls) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            caption = label->text();
        else if (control == window.nBlock)
            caption = window.nBlock->Text();
        const QPoint place = control->mapTo(&window, QPoint(0, 0));
        Json entry = Json::Object();
        entry.Set("control", Json::String(ToStd(control->objectName())));
        entry.Set("caption", Json::String(ToStd(caption)));
        entry.Set("left", Json::Number(place.x()));
        entry.Set("top", Json::Number(place.y()));
        entry.Set("width", Json::Number(control->width()));
        entry.Set("height", Json::Number(control->height()));
        entry.Set("enabled", Json::Bool(control->isEnabled()));
        entry.Set("visible", Json::Bool(control->isVisible()));
        entry.Set("tooltip", Json::String(ToStd(control->toolTip())));
        list.Append(std::move(entry));
    }
}

bool WriteText(const std::string& path, const std::string& text)
{
    return WriteFileSafely(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool WritePng(const std::string& path, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return WriteFileSafely(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

int Render(const RenderArgs& args, std::ostream& err)
{
    // The slide is opened before the window exists, so that the window draws it once, in the view asked for.
    if (!FileOpen(ToQt(args.slide))) {
        err << "t44ed: cannot read " << args.slide << "\n";
        return 1;
    }
    if (args.block > Doc().BlockCount()) {
        err << "t44ed: " << args.slide << " has no block " << args.block << " (blocks: " << Doc().BlockCount()
            << ")\n";
        return 1;
    }
    Editor().form1 = std::make_unique<Form1>(Slides());
    Form1& window = *Editor().form1;
    window.show();
    window.ShowBlockAndState(args.block, args.gameView ? 1 : 0);
    if (!WritePng(args.png, window.picSlide->grab().toImage())) {
        err << "t44ed: cannot write " << args.png << "\n";
        return 1;
    }
    // Captions changed by the redraw move the command rows only once the layout runs again.
    window.layout()->activate();
    // The list names every item of the canvas, also the game-view items this view never needed (hidden).
    render::RightBoxOf(window);
    render::NextImageOf(window);
    Json layout = CanvasLayout(*window.picSlide);
    AppendWindowControls(layout, window);
    if (!args.layout.empty() && !WriteText(args.layout, layout.Dump() + "\n")) {
        err << "t44ed: cannot write " << args.layout << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunRender(const SubcommandCall& call)
{
    const auto args = ParseArgs(call.args);
    if (!args) {
        call.err << kUsage;
        return 2;
    }
    // Headless: the window is built and drawn exactly as on a screen, but never shown on one.
    const HeadlessApp app(call.argc, call.argv);
    const int status = Render(*args, call.err);
    // The window was shown only to be drawn once, and every element shown with it still waits for the
    // repaint a newly shown child asks for. Qt would take those out of the queue one dying element at a
    // time (time in the square of the element count); nothing else is on screen, so they go in one pass.
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    EndEditor();
    return status;
}
