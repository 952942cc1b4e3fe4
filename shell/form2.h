#pragma once
#include <QWidget>

// The backdrop: a borderless dark window over the whole screen behind the main window.
// It takes no input and has no task-bar entry.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    // Covers the screen the window is on (the primary screen before it is shown).
    void CoverScreen();
};
