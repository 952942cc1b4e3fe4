/*
 * Edits slide text in the "Текст" dialog. Init reads one question, one answer or a whole DEFIS
 * block into the box, and each later edit is written back through Change as part of the dialog's
 * session. DefisBlockText and WriteDefisBlockText convert between a block and lines joined by CR
 * LF: the first line is the question and each further non-empty line is an answer. Writing first
 * resizes the block's answer list to match the lines, then sets the texts.
 */
#include "dialogs/frmText.h"
#include "dialogs/text_edit_panel.h"

#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "platform/doc_text.h"
#include "render/picture_surface.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Turns a stored, encoded slide text into a QString.
QString Decoded(const Variant& encoded)
{
    return ToQt(DecodeText(encoded));
}
}  // namespace

QString DefisBlockText(const TAGame& doc, int block)
{
    const int quests = doc.QuestCount(block);
    // The question is read at GetFirstQuestIndex(block) + 1, the same place WriteDefisBlockText
    // writes it; a block without questions gives an empty first line.
    QString text = quests > 0 ? Decoded(doc.QuestText(doc.GetFirstQuestIndex(block) + 1)) : QString();
    const int first = doc.GetFirstAnserIndex(block);
    for (int k = 1; k <= doc.AnserCount(block); ++k) {
        const QString anser = Decoded(doc.AnserText(first + k));
        // Empty answers are skipped, so they never produce a line of their own.
        if (!anser.isEmpty())
            text += QStringLiteral("\r\n") + anser;
    }
    // The question keeps its line also without a text: otherwise the first answer would read as
    // the question, and the first key typed would take that answer out of the block.
    return text;
}

void WriteDefisBlockText(TAGame& doc, int block, const QString& text)
{
    if (block < 1 || block > doc.BlockCount())
        return;
    // Example: "Q\r\n\r\nA\r\nB" splits into Q, "", A, B; the question is taken off before empty
    // lines are removed, so an empty question line survives, giving Q, A, B and wanted 2.
    QStringList kept = text.split(QStringLiteral("\r\n"));
    const QString quest = kept.takeFirst();
    kept.removeAll(QString());
    kept.prepend(quest);
    if (doc.QuestCount(block) > 0)
        doc.SetQuestText(doc.GetFirstQuestIndex(block) + 1, ToStd(render::TrimSpaces(quest)));
    const int wanted = int(kept.size()) - 1;
    // A zero result from AnserAdd or AnserRemove ends the write before any answer text is set.
    while (doc.AnserCount(block) < wanted)
        if (doc.AnserAdd(block) == 0)
            return;
    while (doc.AnserCount(block) > wanted)
        if (doc.AnserRemove(block) == 0)
            return;
    const int first = doc.GetFirstAnserIndex(block);
    for (int k = 1; k <= wanted; ++k)
        doc.SetAnserText(first + k, ToStd(render::TrimSpaces(kept[k])));
}

frmText::frmText(QWidget* parent) : PropertyDialog(parent)
{
    setWindowTitle(QStringLiteral("Текст"));
    tCaption = new TextEditPanel(TextEditPanel::Lines::Several, QStringLiteral("txtText"), this);
    tCaption->setMinimumSize(420, 220);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setAutoDefault(false);
    auto* content = new QVBoxLayout;
    content->addWidget(tCaption, 1);
    PlaceBesideButtons(content, {}, cmdClose);
    connect(tCaption, &TextEditPanel::textChanged, this, &frmText::CaptionChanged);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmText::Init(int index, int mode)
{
    const TAGame& doc = Slide();
    index_ = index;
    mode_ = mode;
    int episode = 0;
    QString text;
    switch (mode) {
    case Quest:
        doc.GetQuestIndexes(index, block_, episode);
        text = Decoded(doc.QuestText(index));
        break;
    case Anser:
        doc.GetAnserIndexes(index, block_, episode);
        text = Decoded(doc.AnserText(index));
        break;
    case DefisBlock:
        doc.GetQuestIndexes(index, block_, episode);
        text = DefisBlockText(doc, block_);
        break;
    default: break;
    }
    // The loading scope keeps CaptionChanged from writing the text back while the box is being
    // filled.
    LoadingScope loading(*this);
    tCaption->SetText(text);
    // Typing replaces the old text; an arrow key keeps it.
    tCaption->SelectAll();
}

void frmText::CaptionChanged()
{
    if (Loading())
        return;
    // Trimming happens before the empty check, so a box of only spaces also stores nothing; in
    // DEFIS mode each line is trimmed again by WriteDefisBlockText.
    const QString text = render::TrimSpaces(tCaption->Text());
    // An emptied box leaves the slide as it was, so the last non-empty text stays stored.
    if (text.isEmpty())
        return;
    const int index = index_;
    const int block = block_;
    switch (mode_) {
    case Quest: Change([&](TAGame& doc) { doc.SetQuestText(index, ToStd(text)); }); break;
    case Anser: Change([&](TAGame& doc) { doc.SetAnserText(index, ToStd(text)); }); break;
    case DefisBlock: Change([&](TAGame& doc) { WriteDefisBlockText(doc, block, text); }); break;
    default: break;
    }
}
