#include "render/infis_field.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace render {

static QString CssColor(int winColor)
{
    return ColorFromWin(winColor).name(QColor::HexRgb);
}

InfisField::InfisField(QWidget* parent) : QLineEdit(parent), CanvasElement(this)
{
    SetTag(QStringLiteral("I"));
    setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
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
    if (frame)
        border = look3D ? QStringLiteral("2px inset #a0a0a0") : QStringLiteral("1px solid #000000");
    const QString back = format.backColor == -1 ? QStringLiteral("transparent") : CssColor(format.backColor);
    setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; border: %3; padding: 0px; }")
                      .arg(CssColor(format.foreColor), back, border));
}

int InfisField::MinimumOneLineHeight() const
{
    return minimumSizeHint().height();
}

void InfisField::keyPressEvent(QKeyEvent* event)
{
    if (ReportKey(event))
        return;
    if (isReadOnly()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InfisField::mousePressEvent(QMouseEvent* event)
{
    const bool reported = ReportPress(event);
    if (!isReadOnly() || !reported)
        QLineEdit::mousePressEvent(event);
}

void InfisField::mouseMoveEvent(QMouseEvent* event)
{
    const bool reported = ReportMove(event);
    if (!isReadOnly() || !reported)
        QLineEdit::mouseMoveEvent(event);
}

void InfisField::mouseReleaseEvent(QMouseEvent* event)
{
    const bool reported = ReportRelease(event);
    if (!isReadOnly() || !reported)
        QLineEdit::mouseReleaseEvent(event);
}

void InfisField::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool reported = ReportDoubleClick(event);
    if (!isReadOnly() || !reported)
        QLineEdit::mouseDoubleClickEvent(event);
}

void InfisField::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

}  // namespace render
