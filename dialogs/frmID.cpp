/*
 * Asks for a slide identifier and keeps the entered text in upper case, with Ok enabled only while
 * the text passes IsValidID. Each change runs TextChanged. It first upper-cases the text, which
 * re-enters it through textChanged, then validates the text and copies it into guid_ when it is
 * valid. "Новый ID" fills the box from a system GUID, which goes through the same path. reject
 * clears guid_, so closing without Ok leaves GUID() empty.
 */
#include "dialogs/frmID.h"
#include "platform/doc_text.h"

#include "document/identifiers.h"
#include "platform/services.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A fresh identifier from the system's GUID, or empty when none could be made.
QString NewIdentifier()
{
    const auto bytes = platform::services().newGuid();
    if (!bytes)
        return {};
    const auto& b = *bytes;
    // The first eight bytes are read little-endian into the first three fields. For example, bytes
    // 01 02 03 04 give data1 0x04030201, and bytes 05 06 give data2 0x0605. The last eight bytes
    // go to data4 unchanged.
    const uint32_t data1 = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    const uint16_t data2 = uint16_t(b[4] | b[5] << 8);
    const uint16_t data3 = uint16_t(b[6] | b[7] << 8);
    std::array<uint8_t, 8> data4{};
    std::copy(b.begin() + 8, b.end(), data4.begin());
    return ToQt(FormatGUID(data1, data2, data3, data4)).toUpper();
}

} // namespace

frmID::frmID(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Идентификатор"));
    Label1 = new QLabel(QStringLiteral("Уникальный идентификатор:"), this);
    Text1 = new QLineEdit(this);
    Text1->setMaxLength(32);
    // Wide enough for 32 of the broad letter D plus a margin, so a full identifier shows without
    // scrolling.
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('D'))) + 12);
    Label1->setBuddy(Text1);
    cmdIDNew = new QPushButton(QStringLiteral("Новый ID"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setDefault(true);
    cmdOk->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdIDNew);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(Text1);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &frmID::TextChanged);
    connect(cmdIDNew, &QPushButton::clicked, this, &frmID::NewID);
    connect(cmdCancel, &QPushButton::clicked, this, &frmID::reject);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}

void frmID::Init(const QString& initial)
{
    setWindowTitle(QStringLiteral("Иденитификатор"));
    Label1->setText(QStringLiteral("Уникальный идентификатор:"));
    Text1->setEchoMode(QLineEdit::Normal);
    cmdIDNew->setVisible(true);
    // Clearing first makes setText emit textChanged even when initial equals the text already in
    // the box, so the initial value is validated and can enable Ok.
    Text1->clear();
    Text1->setText(initial);
}

QString frmID::Ask(QWidget* owner, const QString& initial)
{
    frmID dialog(owner);
    dialog.Init(initial);
    dialog.exec();
    return dialog.GUID();
}

void frmID::reject()
{
    // Closing the window counts as "Отмена": the caller must not go on with an identifier.
    guid_.clear();
    QDialog::reject();
}

bool frmID::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting everything on focus lets typing replace the whole identifier.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        Text1->selectAll();
    return QDialog::eventFilter(watched, event);
}

void frmID::TextChanged()
{
    const QString text = Text1->text();
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = Text1->cursorPosition();
        Text1->setText(upper);   // comes back here with the upper-case text
        Text1->setCursorPosition(cursor);
        return;
    }
    const bool valid = IsValidID(ToStd(text));
    // An invalid text leaves guid_ at the last valid value; only the disabled Ok keeps it from
    // being confirmed.
    if (valid)
        guid_ = text;
    cmdOk->setEnabled(valid);
}

void frmID::NewID()
{
    Text1->setText(NewIdentifier());
}
