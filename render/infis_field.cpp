/*
 * Builds and draws the input fields of game type 3. InfisField is a one-line QLineEdit that
 * reports the mouse and keys through the CanvasElement filter and hands each user edit to
 * TextWriter. MakeTemplate sets up the hidden template and CopyTemplate gives later fields its
 * look. DrawInfisField then styles, places and fills one field from the document. It fills the
 * field with TextWriter detached, reports an answer with edge spaces through out, and sizes the
 * optional hint label.
 */
#include "render/infis_field.h"
#include "platform/doc_text.h"

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "render/defis_layout.h"
#include "render/element_objects.h"
#include "render/standard_labels.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

namespace render {

// Turns a Windows 0x00BBGGRR value into a CSS hex colour through ColorFromWin; for example,
// 0x0000FF becomes #ff0000.
static QString CssColor(int winColor)
{
    return ColorFromWin(winColor).name(QColor::HexRgb);
}

InfisField::InfisField(QWidget* parent) : QLineEdit(parent), CanvasElement(this)
{
    SetTag(QStringLiteral("I"));
    setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The field is filled with the stored answer and writes it back: it must hold it whole.
    setMaxLength(std::numeric_limits<int>::max());
    // textChanged also fires on setText, so the canvas must detach TextWriter while it fills the
    // field; otherwise each redraw would write the answer back.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (TextWriter)
            TextWriter(Index(), TrimSpaces(text));
    });
}

void InfisField::MakeTemplate()
{
    hide();
    setReadOnly(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    resize(200, 24);
}

void InfisField::CopyTemplate(const InfisField& from)
{
    hide();
    setFont(from.font());
    setStyleSheet(from.styleSheet());
    setReadOnly(from.isReadOnly());
    resize(from.size());
    SetTag(from.Tag());
    SetListener(from.Listener());
}

void InfisField::ApplyLook(const TextFormat& format, bool look3D, bool frame)
{
    setFont(FontFromFormat(format));
    QString border = QStringLiteral("none");
    // Without a frame the border is "none", whatever look3D says.
    if (frame)
        border = look3D ? QStringLiteral("2px inset #a0a0a0") : QStringLiteral("1px solid #000000");
    // A back colour of -1 lets the canvas show through the field.
    const QString back = format.backColor == -1 ? QStringLiteral("transparent") : CssColor(format.backColor);
    setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; border: %3; padding: 0px; }")
                      .arg(CssColor(format.foreColor), back, border));
}

int InfisField::MinimumOneLineHeight() const
{
    return minimumSizeHint().height();
}

void DrawInfisField(InfisField& field, ElementLabel* sHintI, const TAGame& doc, int block, bool blockView,
                    DrawWriteBacks& out)
{
    const Variant record = doc.INFISRecord();
    TextFormat format = FormatFromRecord(record);
    format.name = ToQt(doc.INFISFN());
    format.size = doc.INFISFS();
    field.ApplyLook(format, doc.INFIS(Infis::Look3D) != 0, doc.INFIS(Infis::FieldFrame) != 0);

    field.SetIndex(block);
    field.SetTag(QStringLiteral("I"));
    const Variant pos = doc.AnserPos(block);
    // The width is capped at kMaxSurfaceSide, so a stored width of 5000 becomes 4096.
    // InfisFieldRect takes the field's minimum one-line height for the current font and border, so
    // ApplyLook must come first.
    const QRect place = InfisFieldRect(
        QRect(RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top),
              std::min(RecordLong(pos, Pos::Width), kMaxSurfaceSide), 1),
        field.MinimumOneLineHeight());
    field.setGeometry(place);
    // Filling the field is not typing: the trimmed answer goes back through the redraw.
    const auto writer = std::move(field.TextWriter);
    field.TextWriter = nullptr;
    const QString answer = ToQt(DecodeText(doc.AnserText(block)));
    field.setText(answer);
    field.setCursorPosition(0);
    field.TextWriter = writer;
    const QString trimmed = TrimSpaces(answer);
    // For example, the stored answer "  yes " goes to out as block plus "yes", which is what the
    // field would write back once edited.
    if (trimmed != answer)
        out.anserTexts.push_back({block, ToStd(trimmed)});
    field.setToolTip(AnserToolTip(block, 1, doc.AnserCount(block)));
    field.setReadOnly(!blockView);
    field.show();
    if (blockView)
        field.setFocus(Qt::OtherFocusReason);

    if (sHintI) {
        sHintI->setFont(field.font());
        // The hint gets the same font as the field, so the line height is measured with it. For
        // example, three lines at a line height of 16 give a height of 49. Both sides are capped
        // at kMaxSurfaceSide.
        const int lines = int(SplitLines(sHintI->text()).size());
        sHintI->resize(std::clamp(doc.CPropLong(CP::InputHintWidth), 0, kMaxSurfaceSide),
                       std::min(lines * LineHeight(sHintI->font()) + 1, kMaxSurfaceSide));
    }
}

}  // namespace render
