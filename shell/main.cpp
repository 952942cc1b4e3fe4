#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include "shell/app_caption.h"
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(AppCaption());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
