#pragma once
#include "editing/number.h"
#include "render/slide_view.h"
#include "shell/elided_label.h"
#include <QAction>
#include <QCheckBox>
#include <functional>
#include <memory>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

class CanvasController;
class SlideEditor;

// One command of the window: its button (or check box) uses the action, context menus may
// reuse it, and its enabled state follows enabledWhen after every command and redraw.
struct Command {
    QString name;                  // the program's name of its control, "cmdBlockAdd"
    QAction* action = nullptr;
    std::function<void()> handler;
    std::function<bool()> enabledWhen;  // always enabled when empty
    std::function<bool()> guard;        // runs before the handler; false stops the command
};

// The main window: the canvas picSlide above, the command row and the status line below.
// Everything on the canvas reports the mouse and keys to the window (ElementListener), which
// passes them on to the handler installed by the editing code. The window draws the slide of
// the editor it is given and changes it only through that editor.
class Form1 : public QWidget, public render::ElementListener, public render::SlideView {
    Q_OBJECT

public:
    explicit Form1(SlideEditor& editor, QWidget* parent = nullptr);
    ~Form1() override;

    SlideEditor& Slides() { return editor_; }

    // The command of a control name ("cmdFileSave"), or nullptr.
    Command* FindCommand(const QString& name);
    const std::vector<Command>& CommandTable() const { return commands_; }
    // What a command does when triggered; the window refreshes the command states afterwards.
    void SetCommandHandler(const QString& name, std::function<void()> handler);
    // A step in front of a command's handler, whoever sets the handler and when.
    void SetCommandGuard(const QString& name, std::function<bool()> guard);
    // Applies every command's enabledWhen.
    void UpdateCommandStates();
    // The title line shows the slide's path (or "[Новый]") and whether it has unsaved changes.
    void UpdateTitleLine();

    QAction* actUndo = nullptr;   // Ctrl+Z
    QAction* actRedo = nullptr;   // Ctrl+Y, Ctrl+Shift+Z

    // Sets nBlock, whose change makes it the current block (State 0, redraw).
    void SetCurrentBlock(int block);
    // Switches the idle-time (0) and game-time (1) view: clears the selection, sets chkMode
    // and redraws.
    void SetState(int state);
    // Both of the above with one redraw between them (the command line's render).
    void ShowBlockAndState(int block, int state);
    using render::SlideView::State;

    // The handler of what the user does on the canvas; nullptr: nothing handles it.
    void SetCanvasHandler(render::ElementListener* handler) { canvasHandler_ = handler; }
    // The selection and the mouse and keys on the canvas: the window owns the controller and
    // makes it the canvas handler.
    void InstallCanvasController(std::unique_ptr<CanvasController> controller);
    CanvasController* CanvasEditing() const { return canvasController_.get(); }

    // Empties the selection and shows "0, 0" in the status line.
    void SelectionClear() override;
    // Marks the last free label of the canvas as the only selected element.
    void SelectLastLabel();

    // Commands of the main window, named as the program names them. Buttons of commands
    // that other windows own start out doing nothing; those windows connect to clicked().
    // Slide files
    QToolButton* cmdFileNew = nullptr;
    QToolButton* cmdFileOpen = nullptr;
    QToolButton* cmdFileSave = nullptr;
    QToolButton* cmdFileSaveAs = nullptr;
    QToolButton* cmdReopen = nullptr;
    // Slide
    QToolButton* cmdProps = nullptr;
    QToolButton* cmdTitle = nullptr;
    QToolButton* cmdBackground = nullptr;
    QToolButton* cmdPictures = nullptr;
    QToolButton* cmdDefis = nullptr;
    QToolButton* cmdInfis = nullptr;
    QToolButton* cmdOptions = nullptr;
    // Structure and navigation
    QToolButton* cmdBlockAdd = nullptr;
    QToolButton* cmdBlockRemove = nullptr;
    QToolButton* cmdBlockPred = nullptr;
    Number* nBlock = nullptr;
    QToolButton* cmdBlockNext = nullptr;
    QToolButton* cmdControlAdd = nullptr;
    QToolButton* cmdControlRemove = nullptr;
    QToolButton* cmdLabelAdd = nullptr;
    QToolButton* cmdLabelRemove = nullptr;
    QToolButton* cmdControlPred = nullptr;
    QToolButton* cmdControlNext = nullptr;
    // Arranging and viewing
    QToolButton* cmdSelect = nullptr;
    QToolButton* cmdAlign = nullptr;
    QToolButton* cmdPosition = nullptr;
    QToolButton* cmdShowAll = nullptr;
    QToolButton* cmdRedraw = nullptr;
    QCheckBox* chkMode = nullptr;
    // Window
    QToolButton* cmdScreen = nullptr;
    QToolButton* cmdMinimize = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* cmdFileExit = nullptr;

    // Title line and status line.
    ElidedLabel* sAppTitle = nullptr;
    QLabel* sPos = nullptr;
    QLabel* sSize = nullptr;

    // Every command button and check box of the window, in the order of the command row.
    QList<QWidget*> Commands() const;

    // ElementListener: passed on to the canvas handler.
    void ElementMouseDown(render::CanvasElement& element, int button, int shift, QPoint pos) override;
    void ElementMouseMove(render::CanvasElement& element, int button, int shift, QPoint pos) override;
    void ElementMouseUp(render::CanvasElement& element, int button, int shift, QPoint pos) override;
    void ElementDoubleClick(render::CanvasElement& element) override;
    bool ElementKeyDown(render::CanvasElement& element, int key, int shift, const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    const TAGame& SlideDoc() const override;
    void SetBlockRange(int blockCount) override;
    void ApplyCommandStates() override;
    void RedrawDone(const render::DrawWriteBacks& writeBacks, bool inputFieldsDrawn) override;
    void InputFieldEdited(int index, const QString& text) override;
    void ResizeMarkers(int quests, int ansers, int labels) override;

private:
    void BuildCommands();
    void BuildLayout();
    void ConnectCommands();
    void ConnectEditor();
    void AddCommand(QToolButton* Form1::*member, const QString& name, const QString& caption,
                    const QString& toolTip, std::function<bool()> enabledWhen, const QKeySequence& shortcut = {});
    void RunCommand(const QString& name);
    void BlockChanged();
    void ModeClicked(bool checked);
    void ShowReplacedSlide();

    SlideEditor& editor_;
    std::vector<Command> commands_;
    render::ElementListener* canvasHandler_ = nullptr;
    std::unique_ptr<CanvasController> canvasController_;
    bool modeGuard_ = false;
    // A block change leaves "Режим игры" off in a block view until the next redraw there.
    bool modeAllowedInBlock_ = true;
};
