#pragma once
#include "editing/number.h"
#include "render/slide_view.h"
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

// The main window: the canvas picSlide above, the command row and the status line below.
class Form1 : public QWidget, public render::SlideView {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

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

private:
    void BuildCommands();
    void BuildLayout();
};
