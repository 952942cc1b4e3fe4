/*
 * Builds the backdrop as a frameless tool window kept below other windows, taking neither focus
 * nor input, filled dark and sized to its screen.
 */
#include "shell/form2.h"
#include "shell/app_caption.h"
#include <QGuiApplication>
#include <QScreen>

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(AppCaption());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(40, 32, 32));
    setPalette(palette);
    setAutoFillBackground(true);
    CoverScreen();
}

void Form2::CoverScreen()
{
    // With no screen at all, the geometry stays as it is.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
}
