#pragma once
#include "editing/number.h"
#include "render/slide_view.h"
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

// The main window: the canvas picSlide above, the command row and the status line below.
// Everything on the canvas reports the mouse and keys to the window (ElementListener), which
// passes them on to the handler installed by the editing code.
class Form1 : public QWidget, public render::ElementListener, public render::SlideView {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Sets nBlock, whose change makes it the current block (State 0, redraw).
    void SetCurrentBlock(int block);
    // Switches the idle-time (0) and game-time (1) view: clears the selection, sets chkMode
    // and redraws.
    void SetState(int state);
    using render::SlideView::State;

    // The handler of what the user does on the canvas; nullptr: nothing handles it.
    void SetCanvasHandler(render::ElementListener* handler) { canvasHandler_ = handler; }

    // Empties the selection and shows "0, 0" in the status line.
    void SelectionClear() override;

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
    QLabel* sAppTitle = nullptr;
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
    TAGame& SlideDoc() override;
    void SetBlockRange(int blockCount) override;
    void ApplyCommandStates() override;

private:
    void BuildCommands();
    void BuildLayout();
    void ConnectCommands();
    void BlockChanged();
    void ModeClicked(bool checked);

    render::ElementListener* canvasHandler_ = nullptr;
    bool modeGuard_ = false;
};
