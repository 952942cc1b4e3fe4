#include "shell/startup.h"
#include "shell/slide_check.h"
#include "shell/arrange_wiring.h"
#include "shell/structure_wiring.h"
#include "shell/menu_wiring.h"
#include "shell/picture_wiring.h"
#include "document/parameter_file.h"
#include "document/paths.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/services.h"
#include "platform/doc_text.h"
#include "platform/free_memory.h"
#include "shell/autosave.h"
#include "shell/editor_state.h"
#include "shell/element_dialogs.h"
#include "shell/file_commands.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/program_files.h"
#include "shell/test_hooks.h"
#include "shell/window_commands.h"
#include "shell/window_link.h"
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QShortcut>
#include <QTimer>

namespace {

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Routes the main window's close request through the shell's questions and writes the settings
// when the window really goes.
class MainWindowGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || watched != Editor().form1.get())
            return false;
        if (!QueryUnload()) {
            event->ignore();
            return true;
        }
        SaveEditorSettings();
        if (auto* backdrop = Editor().form2.get())
            backdrop->hide();
        return false;
    }
};

void ConnectShortcut(QWidget* window, const QKeySequence& keys, void (*command)())
{
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [command] { command(); });
}

// What the first paint does not need waits until the main window has painted for the first time: the
// window icon (its pictures are read for the window system), the run's recovery lock (written through to
// the disk) and the copies earlier runs left (first those of the start slide), then what start-up freed
// goes back to the system. It runs from the event loop, after the children (the canvas) have painted too,
// or a second after start should the window not paint by then (hidden by the window system).
class AfterFirstPaint : public QObject {
public:
    static constexpr char kName[] = "afterFirstPaint";

    AfterFirstPaint(QWidget* window, QString openedSlide) : QObject(window), openedSlide_(std::move(openedSlide))
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, &AfterFirstPaint::Run);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &AfterFirstPaint::Run);
        }
        return false;
    }

private:
    static constexpr int kLatestMs = 1000;

    void Run()
    {
        if (done_)
            return;
        done_ = true;
        const QIcon icon = InstalledWindowIcon(Editor().programFolder);
        if (!icon.isNull())
            QApplication::setWindowIcon(icon);
        if (Autosave* autosave = RunAutosave()) {
            autosave->Start();
            if (!openedSlide_.isEmpty())
                autosave->OfferLeftCopiesOf(openedSlide_);
            autosave->OfferLeftCopies();
        }
        ScheduleTestEdit();  // as a teacher's would, the edit comes after the questions
        platform::ReturnFreeHeapToSystem();
        deleteLater();
    }

    QString openedSlide_;  // the start slide when it was read
    bool done_ = false;
};

// Esc closes the window only when there is nothing to let go of first.
void EscapeKey()
{
    if (NothingSelected())
        cmdFileExit();
    else
        ClearSelection();
}

}  // namespace

void FindProgramFiles()
{
    auto& state = Editor();
    state.programFolder = ToQt(NormalizeFolder(ToStd(platform::services().programFolder())));
    state.settingsFolder = SettingsFolder(state.programFolder);
    state.helpFile = HelpFile(state.programFolder);
}

void RegisterSlideFileType()
{
    // The package registered an installed copy for every user.
    if (!InstalledDataFolder(Editor().programFolder).isEmpty())
        return;
    platform::Services::FileType type;
    type.extension = QStringLiteral(".qpk");
    type.typeName = QStringLiteral("TALVORA-44ED");
    type.description = QStringLiteral("2010 Pelno TALVORA Slide");
    type.program = platform::services().programPath();
    platform::services().registerFileType(type);
}

void LoadEditorSettings()
{
    auto& state = Editor();
    auto& services = platform::services();
    state.startKeyboardLayout = services.keyboardLayout();
    ReadSettingsFile(ToStd(state.settingsFilePath()), state.editorSettings, state.editorFolders,
                     FactoryFolders(state.programFolder, state.settingsFolder), state.startKeyboardLayout);
    ReadParameterFile(ParameterFilePath(state.editorFolders), state.parameters);
    state.titleFixed = 1;
    UpdateEditorGrid();
    services.activateKeyboardLayout(state.editorSettings[ES::KeyboardLayout]);
}

void LoadBackdrop()
{
    auto& state = Editor();
    state.form2 = std::make_unique<Form2>();
    if (state.editorSettings[ES::BackdropShown] != 0)
        state.form2->show();
}

QString StartSlidePath()
{
    const QString commandLine = platform::services().commandLine().trimmed();
    if (IsFile(commandLine))
        return commandLine;
    return ToQt(NormalizeFolder(Editor().editorFolders[EF::SlideFolder])) + QLatin1String(kSlideFileName);
}

void LoadMainWindow()
{
    auto& state = Editor();
    state.form1 = std::make_unique<Form1>(Slides());
    Form1* window = state.form1.get();
    window->installEventFilter(new MainWindowGuard(window));
    InstallCanvasEditing(*window);
    const std::pair<const char*, void (*)()> handlers[] = {
        {"cmdFileNew", cmdFileNew},   {"cmdFileOpen", cmdFileOpen},     {"cmdFileSave", cmdFileSave},
        {"cmdFileSaveAs", cmdFileSaveAs}, {"cmdReopen", cmdReopen},     {"cmdFileExit", cmdFileExit},
        {"cmdMinimize", cmdMinimize}, {"cmdScreen", cmdScreen},         {"cmdHelp", cmdHelp},
        {"cmdOptions", cmdOptions}, {"cmdProps", cmdProps},
    };
    ConnectElementDialogs(*window);
    for (const auto& [name, handler] : handlers)
        window->SetCommandHandler(name, handler);
    ConnectStructureCommands(*window, Slides(), state.editorSettings);
    ConnectArrangeCommands(*window, Slides(), state.editorSettings);
    ConnectContextMenus(*window, Slides(), ConnectPictureCommands(*window, Slides(), state.editorFolders));
    ConnectSlideCheck(*window);
    if (Command* help = window->FindCommand("cmdHelp"))
        help->enabledWhen = [] { return !Editor().helpFile.isEmpty(); };
    ConnectShortcut(window, QKeySequence(Qt::Key_Escape), EscapeKey);
    window->UpdateCommandStates();
    window->show();
    window->raise();
}

bool OpenStartSlide(const QString& path)
{
    if (!IsFile(path)) {
        FileNew(QString());
        return false;
    }
    return ReadSlideOrTell(path);
}

bool StartFinished()
{
    const Form1* window = Editor().form1.get();
    return window &&
           !window->findChild<QObject*>(QLatin1String(AfterFirstPaint::kName), Qt::FindDirectChildrenOnly);
}

void Main()
{
    FindProgramFiles();
    RegisterSlideFileType();
    LoadEditorSettings();
    LoadBackdrop();
    const QString slidePath = StartSlidePath();
    Editor().slides = std::make_unique<SlideEditor>(std::make_unique<TAGame>(Editor().parameters));
    LoadMainWindow();
    StartAutosave();
    const bool opened = OpenStartSlide(slidePath);
    // Recovery copies that runs ended without closing left behind are offered once the window is there.
    new AfterFirstPaint(Editor().form1.get(), opened ? slidePath : QString());
}
