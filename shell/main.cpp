#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("2010 Pelno T44ED"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
