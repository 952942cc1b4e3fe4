// The floor for the editor's start-up and idle memory (bench/startup.sh): an empty Qt Widgets window of
// the main window's size, shown and left idle.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
