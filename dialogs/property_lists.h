#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// "Не задан (ZEDE)", "Игра А (Обычный)", "Игра Б (DEFIS)", "Игра В (INFIS)" for 0..3; empty otherwise.
QString GameTypeName(int code);

// Empties the list and adds the ten charsets, each with its Windows charset number as item data.
void FillCharsetList(QComboBox* list);

// Selects the first entry whose item data equals value, else the first entry.
void SelectByData(QComboBox* list, int value);

// Captions and tool tips of the seven insert-character buttons («, », —, …, –, “, ”).
void SetupInsertButtons(const std::array<QPushButton*, 7>& buttons);
// Makes each button put its character into box at the caret (replacing the selection) and focus it.
void ConnectInsertButtons(const std::array<QPushButton*, 7>& buttons, QLineEdit* box);
// The same for any text box: insert puts the character in place of the selection; box gets the focus.
void ConnectInsertButtons(const std::array<QPushButton*, 7>& buttons, QWidget* box,
                          const std::function<void(const QString&)>& insert);

// A Windows colour value 0x00BBGGRR as a Qt colour.
QColor ColorFromRef(int colour);

// The font names a formatting record may take: "Arial", "Courier New", "Tahoma" and every family
// installed for the program, sorted, each once.
QStringList InstalledFontNames();

// Selects the whole text of box whenever it gets the focus.
void SelectAllOnFocus(QLineEdit* box);
