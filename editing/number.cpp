/*
 * Provides the numeric entry box: NumberField is a borderless QLineEdit inside Number, which draws
 * the frame around it. NumberField filters typed characters and hands Enter, Insert, arrows and
 * page keys to Number::HandleKey; these accept, revert or step the value. ParseText turns the
 * field text into value_ and clamps it, ShowValue writes value_ back in a canonical form, and
 * RaiseChange emits Change. The updating_ flag marks text and geometry changes made by the box
 * itself, so they do not trigger Change or a second layout. editPending_ records text edits not
 * yet announced.
 */
#include "editing/number.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <qdrawutil.h>
#include <string>

namespace {

// In pixels, at 15 twips per pixel: 240/15 = 16, 2115/15 = 141, 735/15 = 49 and 150/15 = 10.
constexpr int kMinWidth = 16;     // 240 twips
constexpr int kMaxWidth = 141;    // 2115 twips
constexpr int kStartWidth = 49;   // 735 twips
constexpr int kMinFieldHeight = 10;  // 150 twips

// The low byte is red and the third byte is blue, so 0x0000FF gives QColor(255, 0, 0).
QColor FromWindowsColour(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// General number format: whole numbers as plain digits, fractions with the
// locale's decimal separator and up to 15 significant digits; never digit
// grouping or an exponent, so that the text reads back as the same number.
QString FormatValue(double v)
{
    if (v == 0)
        return QStringLiteral("0");   // also for -0
    // Whole numbers skip the precision arithmetic below, so 12.0 gives "12" and not
    // "12.000000000000".
    if (std::floor(v) == v)
        return QString::number(v, 'f', 0);
    // Precision is 15 minus the count of digits before the point. For 1234.5: floor(log10(1234.5))
    // + 1 = 4, so 11 decimals give "1234.50000000000", trimmed to "1234.5". For 0.25 there are 15
    // decimals, trimmed to "0.25".
    const int wholeDigits = std::fabs(v) < 1 ? 0 : int(std::floor(std::log10(std::fabs(v)))) + 1;
    QString text = QString::number(v, 'f', std::clamp(15 - wholeDigits, 0, 15));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative fraction such as -1e-16 rounds to "-0.000000000000000" and trims to "-0",
    // which is shown as zero.
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    // Only a comma is taken from the locale: the text must read back (the sign stays ASCII).
    if (QLocale().decimalPoint() == QLatin1String(","))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The number at the start of the text: optional sign, digits, optional dot and
// digits. Characters other than digits, signs and dots are dropped first; the
// first comma counts as a dot. No number gives 0.
double ParseNumber(QString text)
{
    // Only the first comma becomes a dot. Later commas are dropped by the filter below, so
    // "1,234,5" reads as 1.2345.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    std::string kept;
    kept.reserve(size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= '0' && u <= '9') || u == '-' || u == '+' || u == '.')
            kept.push_back(char(u));
    }
    size_t pos = 0;
    bool negative = false;
    // The sign is taken off here and put back at the end, because std::from_chars does not accept
    // a leading '+'. Only one sign at the very start counts: "-3" gives -3, and "3-4" stops at the
    // '-' and gives 3.
    if (pos < kept.size() && (kept[pos] == '-' || kept[pos] == '+')) {
        negative = kept[pos] == '-';
        ++pos;
    }
    std::string number;
    while (pos < kept.size() && kept[pos] >= '0' && kept[pos] <= '9')
        number.push_back(kept[pos++]);
    // After the first dot the digits are read as the fraction and any later dot ends the number,
    // so "1.2.3" gives 1.2. A bare fraction gets a leading zero, so "-.5" becomes "0.5" and
    // returns -0.5.
    if (pos < kept.size() && kept[pos] == '.') {
        std::string fraction;
        ++pos;
        while (pos < kept.size() && kept[pos] >= '0' && kept[pos] <= '9')
            fraction.push_back(kept[pos++]);
        if (!fraction.empty())
            number += (number.empty() ? "0." : ".") + fraction;
    }
    if (number.empty())
        return 0;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value too large for a double comes back as the largest double, which Clamp then brings
    // down to max_.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();   // clamped by the caller
    return negative ? -value : value;
}

} // namespace

// The box's inner field. It hands every key to the box first and keeps
// everything but digits out of the text.
class NumberField : public QLineEdit
{
public:
    explicit NumberField(Number* owner) : QLineEdit(owner), owner_(owner) {}

    Number* owner_;

protected:
    // Accepting ShortcutOverride stops window shortcuts from claiming the key, so Qt delivers it
    // to keyPressEvent below.
    bool event(QEvent* e) override
    {
        // Keys the box consumes must not be taken by a window shortcut first.
        if (e->type() == QEvent::ShortcutOverride && owner_) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (IsBoxKey(key)) {
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!owner_) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        // Ignoring the event lets Esc travel to the parent widgets.
        if (e->key() == Qt::Key_Escape && Modifiers(e) == Qt::NoModifier) {
            e->ignore();   // the field never sees it; the dialog may
            return;
        }
        // Box keys never reach QLineEdit, so Up, Down and the page keys do not move the cursor.
        if (IsBoxKey(e)) {
            owner_->HandleKey(e);
            e->accept();
            return;
        }
        // Ctrl chords are editing commands (copy, paste); a character typed with Alt, Meta or
        // AltGr (Ctrl+Alt) is still a character and goes through the same filter.
        const auto mods = Modifiers(e);
        const bool command = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
        if (!command) {
            const QString text = e->text();
            if (!text.isEmpty() && text.at(0).isPrint()) {
                // A plain space deletes the character before the cursor, as a Backspace does.
                if (text == QLatin1String(" ") && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
                    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier,
                                        QStringLiteral("\b"));
                    QLineEdit::keyPressEvent(&backspace);
                    e->accept();
                    return;
                }
                // Any printable key other than a digit is swallowed, so '-', '.' and ',' cannot be
                // typed. Text pasted with Ctrl+V still reaches the field, and ParseNumber later
                // drops the characters it cannot use.
                const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
                    return c.unicode() >= '0' && c.unicode() <= '9';
                });
                if (!digits) {
                    e->accept();
                    return;
                }
            }
        }
        QLineEdit::keyPressEvent(e);
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        if (owner_)
            owner_->FieldFocusIn();
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        // A popup menu or another application taking the window does not
        // make the box lose the focus.
        if (owner_ && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
            owner_->FieldFocusOut();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseReleaseEvent(e);
        // A plain click selects the whole text; a dragged selection stays.
        if (e->button() == Qt::LeftButton && !hasSelectedText())
            selectAll();
    }

private:
    // Without KeypadModifier, Enter and the arrow keys on the numeric keypad count the same as the
    // main keys.
    static Qt::KeyboardModifiers Modifiers(const QKeyEvent* e)
    {
        return e->modifiers() & ~Qt::KeypadModifier;
    }

    static bool IsBoxKey(const QKeyEvent* e)
    {
        const auto mods = Modifiers(e);
        // Ctrl+Insert is the only chord the box takes; HandleKey treats it as revert.
        if (mods == Qt::ControlModifier)
            return e->key() == Qt::Key_Insert;
        if (mods != Qt::NoModifier)
            return false;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Insert:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }
};

Number::Number(QWidget* parent) : QWidget(parent)
{
    // While updating_ is set, resizeEvent and LayoutBox do nothing, so the box is laid out once,
    // at the end, after the field exists.
    updating_ = true;
    field_ = new NumberField(this);
    field_->setFrame(false);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setAutoFillBackground(true);
    field_->setAcceptDrops(false);
    field_->setAttribute(Qt::WA_InputMethodEnabled, false);
    field_->setText(QStringLiteral("0"));
    ApplyColours();
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(field_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumWidth(kMinWidth);
    setMaximumWidth(kMaxWidth);
    resize(kStartWidth, height());
    connect(field_, &QLineEdit::textChanged, this, &Number::FieldTextChanged);
    updating_ = false;
    LayoutBox();
}

Number::~Number()
{
    // The field may still report a focus change while the widgets are torn down.
    field_->owner_ = nullptr;
    // Clearing owner_ makes NumberField act as a plain QLineEdit. This keeps its focus handlers
    // and key routing from calling into a Number that is being destroyed.
    disconnect(field_, nullptr, this, nullptr);
}

double Number::Clamp(double value) const
{
    // NaN becomes 0 before clamping. std::clamp needs min_ <= max_, and SetMinValue and
    // SetMaxValue keep that true.
    if (std::isnan(value))
        value = 0;
    return std::clamp(value, min_, max_);
}

void Number::SetValue(double value)
{
    value_ = Clamp(value);
    ShowValue();
    // No comparison with the old value is made, so every outside call raises Change. Calls made
    // while updating_ is set raise none.
    if (!updating_)
        RaiseChange();
}

void Number::SetMinValue(double value)
{
    if (std::isnan(value))
        return;
    // Capping at max_ keeps min_ <= max_: with max 10000, SetMinValue(20000) sets min_ to 10000.
    min_ = std::min(value, max_);
    if (value_ < min_) {
        value_ = min_;
        ShowValue();
    }
}

void Number::SetMaxValue(double value)
{
    if (std::isnan(value))
        return;
    max_ = std::max(value, min_);
    if (value_ > max_) {
        value_ = max_;
        ShowValue();
    }
}

void Number::SetSmallChange(double value)
{
    if (value >= 0)
        smallChange_ = value;
}

void Number::SetLargeChange(double value)
{
    if (value >= 0)
        largeChange_ = value;
}

void Number::SetAlignment(int value)
{
    // The index follows the Alignment property: 0 left, 1 right, 2 centre.
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    if (value < 0 || value > 2)
        return;
    alignment_ = value;
    field_->setAlignment(kAlign[value] | Qt::AlignVCenter);
}

void Number::SetAppearance(int value)
{
    if (value != 0 && value != 1)
        return;
    appearance_ = value;
    LayoutBox();
    update();
}

void Number::SetBorderStyle(int value)
{
    if (value != 0 && value != 1)
        return;
    borderStyle_ = value;
    LayoutBox();
    update();
}

void Number::SetBackColor(uint32_t colour)
{
    // The top byte is dropped, so colours are always stored as plain 0x00BBGGRR.
    backColor_ = colour & 0xFFFFFF;
    ApplyColours();
}

void Number::SetForeColor(uint32_t colour)
{
    foreColor_ = colour & 0xFFFFFF;
    ApplyColours();
}

void Number::ApplyColours()
{
    QPalette pal = field_->palette();
    pal.setColor(QPalette::Base, FromWindowsColour(backColor_));
    // Only the Active and Inactive groups get the text colour; the Disabled group keeps its own.
    pal.setColor(QPalette::Active, QPalette::Text, FromWindowsColour(foreColor_));
    pal.setColor(QPalette::Inactive, QPalette::Text, FromWindowsColour(foreColor_));
    field_->setPalette(pal);
}

QFont Number::Font() const
{
    return field_->font();
}

void Number::SetFont(const QFont& font)
{
    setFont(font);   // the field follows; the FontChange event lays the box out again
}

void Number::SetDelay(int ms)
{
    // For example, SetDelay(100) gives 250, SetDelay(5000) gives 3000, and with an Interval of
    // 1000, SetDelay(600) gives 1000.
    delay_ = std::max(std::clamp(ms, 250, 3000), interval_);
}

void Number::SetInterval(int ms)
{
    // For example, SetInterval(30) gives 0 and SetInterval(2000) gives 1000.
    interval_ = ms < 50 ? 0 : std::min(ms, 1000);
}

void Number::SetLocked(bool value)
{
    locked_ = value;
    field_->setReadOnly(value);
}

QString Number::Text() const
{
    return field_->text();
}

void Number::SetText(const QString& text)
{
    // The previous updating_ is restored instead of being cleared, so a nested call does not turn
    // Change back on for an outer caller. The text change still sets editPending_ through
    // FieldTextChanged.
    const bool was = updating_;
    updating_ = true;
    field_->setText(text);
    ParseText();
    ShowValue();
    updating_ = was;
}

QLineEdit* Number::Field() const
{
    return field_;
}

QSize Number::sizeHint() const
{
    // preferredWidth_ is the last width the box was given from outside; see resizeEvent.
    return QSize(preferredWidth_, height());
}

QSize Number::minimumSizeHint() const
{
    return QSize(kMinWidth, height());
}

void Number::ParseText()
{
    const QString text = field_->text();
    if (text.isEmpty()) {
        // An empty field means zero, or MinValue when that is above zero: with min 3 the value is
        // 3, with min -5 it is 0. The field is left empty here.
        value_ = Clamp(min_ < 0 ? 0 : min_);
        return;
    }
    const double parsed = ParseNumber(text);
    value_ = Clamp(parsed);
    // For example, with max 100 and "250" typed, value_ becomes 100 and the field shows "100".
    // editPending_ stays set, so the next step or loss of focus raises Change.
    if (value_ != parsed) {
        // The field must never keep a number beyond a limit.
        const bool was = updating_;
        updating_ = true;
        field_->setText(FormatValue(value_));
        editPending_ = true;
        updating_ = was;
    }
}

void Number::ShowValue()
{
    const bool was = updating_;
    updating_ = true;
    field_->setText(FormatValue(value_));
    updating_ = was;
    // The box's tooltip is copied to the field, because the field covers the box and is what the
    // pointer rests on.
    field_->setToolTip(toolTip());
}

void Number::RaiseChange()
{
    // editPending_ is cleared after the emit, so a text edit made by a slot during Change is still
    // counted as announced.
    emit Change();
    editPending_ = false;
}

void Number::AcceptEntry()
{
    ParseText();
    // Change fires only when the value differs from the last accepted one. ShowValue then rewrites
    // typed text in canonical form, so "007" becomes "7". The accepted value becomes the new
    // baseline for Ctrl+Insert.
    if (value_ != acceptedValue_)
        RaiseChange();
    ShowValue();
    acceptedValue_ = value_;
    field_->selectAll();
}

void Number::RevertEntry()
{
    ParseText();
    const double typed = value_;
    // The range may have changed since the value was accepted.
    acceptedValue_ = Clamp(acceptedValue_);
    value_ = acceptedValue_;
    ShowValue();
    // Change is raised only if the revert moves away from what was typed.
    if (typed != acceptedValue_)
        RaiseChange();
    field_->selectAll();
}

void Number::StepDown(double step)
{
    StepTowards(min_, -step);
}

void Number::StepUp(double step)
{
    StepTowards(max_, step);
}

// The limit is passed, not read from the sign of delta: a zero step has no sign.
void Number::StepTowards(double limit, double delta)
{
    // Typed text not yet announced is parsed first, so the step starts from what the user sees.
    if (editPending_)
        ParseText();
    if (value_ == limit)
        return;
    // The result is clamped: from 9995, a PageUp of 10 with max 10000 gives 10000, and a further
    // PageUp returns early with no Change. A zero step below the limit keeps the value but still
    // raises Change.
    value_ = Clamp(value_ + delta);
    ShowValue();
    field_->selectAll();
    if (!updating_)
        RaiseChange();
    editPending_ = false;
}

bool Number::HandleKey(QKeyEvent* event)
{
    // A locked box consumes every box key and only selects the text; the read-only field already
    // refuses typing.
    if (locked_) {
        field_->selectAll();
        return true;
    }
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (event->key() != Qt::Key_Insert)
            return false;
        RevertEntry();
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
        AcceptEntry();
        return true;
    case Qt::Key_Down:
        StepDown(smallChange_);
        return true;
    case Qt::Key_Up:
        StepUp(smallChange_);
        return true;
    case Qt::Key_PageDown:
        StepDown(largeChange_);
        return true;
    case Qt::Key_PageUp:
        StepUp(largeChange_);
        return true;
    default:
        return false;
    }
}

void Number::FieldTextChanged()
{
    // Every text change is marked pending, including the box's own rewrites. Change is raised at
    // once only for text typed in live mode; an emptied field waits for more typing or for the
    // focus to leave.
    editPending_ = true;
    if (changeOnAccept_ || updating_ || field_->text().isEmpty())
        return;
    ParseText();
    RaiseChange();
}

void Number::FieldFocusIn()
{
    // A popup or a window switch skips FieldFocusOut, so hasFocus_ stays set. When the focus comes
    // back, the accepted value and pending edits are kept.
    if (hasFocus_)
        return;
    acceptedValue_ = value_;
    editPending_ = false;
    hasFocus_ = true;
    field_->selectAll();
}

void Number::FieldFocusOut()
{
    hasFocus_ = false;
    // Leaving always leaves the field in canonical, clamped form. Change is raised only if the
    // text was edited since the last announcement.
    ParseText();
    ShowValue();
    if (editPending_)
        RaiseChange();
}

int Number::BorderExtra() const
{
    if (borderStyle_ == 0)
        return 0;
    // The 3-D panel takes two pixels on each side and the flat frame takes one.
    return appearance_ == 1 ? 2 : 1;
}

void Number::LayoutBox()
{
    if (updating_)
        return;
    // setFixedHeight triggers resizeEvent; updating_ stops it from recording a width or laying out
    // again.
    updating_ = true;
    const int extra = BorderExtra();
    // The field cannot be lower than its font's line.
    const int fieldHeight = std::max(kMinFieldHeight, field_->minimumSizeHint().height());
    // For example, a 16-pixel field line with the 3-D frame gives a 20-pixel box, and the field
    // sits at (2, 2) with a width of w - 4.
    setFixedHeight(fieldHeight + 2 * extra);
    const int w = std::clamp(width(), kMinWidth, kMaxWidth);
    field_->setGeometry(extra, extra, std::max(0, w - 2 * extra), fieldHeight);
    updating_ = false;
    updateGeometry();
}

void Number::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (updating_)
        return;
    // Only resizes from outside get this far, so preferredWidth_ keeps the width chosen by the
    // container.
    preferredWidth_ = width();
    LayoutBox();
}

void Number::paintEvent(QPaintEvent*)
{
    // Without a frame the field fills the whole box, so nothing needs painting.
    if (borderStyle_ == 0)
        return;
    QPainter painter(this);
    if (appearance_ == 1) {
        qDrawWinPanel(&painter, rect(), palette(), true);
    } else {
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Number::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A font change changes the field's line height, so the box height is worked out again.
    if (event->type() == QEvent::FontChange)
        LayoutBox();
}

bool Number::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTipChange)
        field_->setToolTip(toolTip());
    return QWidget::event(event);
}
