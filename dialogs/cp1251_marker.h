#pragma once
#include <QObject>
#include <QString>
#include <QVector>

class QLabel;
class QPushButton;
class QWidget;

// Slide texts are stored in Windows-1251, where a character the charset lacks becomes "?". The
// marker watches one text box (QLineEdit, QPlainTextEdit or QTextEdit) and, as the teacher types,
// marks each such character in the box and shows a line under it naming them; for the common
// ones ("×", "−", …) a button replaces them with their plain look-alikes ("x", "-", …) through the
// box's own editing, so the box's change handlers store the result and one undo takes it back.
//
// One call attaches it: AttachCp1251Marker(box). The line goes into the layout that holds the box.
class Cp1251Marker : public QObject {
    Q_OBJECT
public:
    explicit Cp1251Marker(QWidget* textBox);

    // The characters now in the box that the slide cannot store, each once.
    QString Unstorable() const { return unstorable_; }
    // Where they are: (position, length) in the box's text, in order.
    const QVector<QPair<int, int>>& Marked() const { return marked_; }
    // Replaces every character that has a plain stand-in; the rest stay marked.
    void ReplaceCommon();

    QWidget* Bar() const { return bar_; }
    QLabel* sUnstorable = nullptr;
    QPushButton* cmdReplace = nullptr;

signals:
    void marksChanged();

private:
    QString Text() const;
    void Refresh();
    void ShowMarks();
    void PlaceBar();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* box_;
    QWidget* bar_ = nullptr;
    bool floating_ = false;  // the box is in no layout: the line follows it under its bottom edge
    QString unstorable_;
    QVector<QPair<int, int>> marked_;
};

// The one call an editor needs: marks box's unstorable characters from now on.
Cp1251Marker* AttachCp1251Marker(QWidget* box);
