// The floor for the editor's start-up and idle memory (bench/startup.sh): an empty Qt Widgets window of
// the main window's size, shown and left idle. With --label the window shows one line of text, so that the
// floor includes setting up fonts (the font configuration, the font database, one font), which any window
// that shows text pays once.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(1024, 700);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        (new QLabel(QStringLiteral("Вопрос 1"), &window))->move(20, 20);
    window.show();
    return app.exec();
}
