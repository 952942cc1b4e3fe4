#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <string>

class Cp1251Marker;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The text box of the title, label and text editors with the aids they share: "Выделить"
// selects the whole text and puts the focus into the box, and the seven insert-character
// buttons put their character in place of the selection. The box is one line or several; its
// lines are separated by LF in the box and by CR LF in the slide.
//
// The box carries the object name it is given ("txtTitle", "txtLabel", "txtText"), so that
// helpers that watch what is typed can find it.
class TextEditPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Lines { One, Several };
    TextEditPanel(Lines lines, const QString& boxName, QWidget* parent = nullptr);

    // The box's text as the slide keeps it (CR LF between lines).
    QString Text() const;
    void SetText(const QString& slideText);
    void SelectAll();
    // The text box itself (a QLineEdit or a QPlainTextEdit).
    QWidget* Box() const;
    // Marks what the slide cannot store in Windows-1251 as the teacher types.
    Cp1251Marker* Marker() const { return marker_; }

    QPushButton* cmdSelect;
    std::array<QPushButton*, 7> cmdQuote{};

signals:
    // Every change of the text, typed or set.
    void textChanged();

private:
    void Insert(const QString& text);

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    Cp1251Marker* marker_ = nullptr;
};

// A decoded slide text for a text box of several lines and back.
QString LinesForBox(const QString& slideText);
QString LinesForSlide(const QString& boxText);
// A text as the slide keeps it and the player shows it: what Windows-1251 lacks becomes "?".
QString AsStored(const QString& text);
