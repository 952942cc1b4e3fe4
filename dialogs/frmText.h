#pragma once
#include "dialogs/property_dialog.h"
#include <QString>

class QPushButton;
class TAGame;
class TextEditPanel;

// "Текст": the text of one question or answer, or, in DEFIS, the question of a block and all
// its answers, one per line. The slide takes the text as it is typed (spaces at both ends
// removed; an emptied box stores nothing); the canvas shows it when the dialog has closed.
class frmText : public PropertyDialog
{
    Q_OBJECT

public:
    enum Mode { Quest = 0, Anser = 1, DefisBlock = 2 };

    explicit frmText(QWidget* parent = nullptr);

    // index: a question (Quest, DefisBlock) or an answer (Anser).
    void Init(int index, int mode);

    TextEditPanel* tCaption;
    QPushButton* cmdClose;

private:
    void CaptionChanged();

    int index_ = 0;
    int mode_ = Quest;
    int block_ = 0;
};

// The DEFIS block text of the editor: the question's text on the first line (empty when it has
// none), then each non-empty answer text on a line of its own (CR LF between lines).
QString DefisBlockText(const TAGame& doc, int block);
// Makes the block hold what the lines say: the first line is the question's text, each further
// non-empty one an answer's, answers being added or removed to match (lines of spaces count).
void WriteDefisBlockText(TAGame& doc, int block, const QString& text);
