/*
 * Small helpers shared by the property dialogs: game type names, the charset list, combo selection
 * by item data, the seven insert-character buttons, Windows colour conversion, the font name list
 * and select-all on focus. The insert buttons take their characters and tool tips from one fixed
 * table by position, so the button at position i stands for table entry i.
 */
#include "dialogs/property_lists.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>

QString GameTypeName(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Не задан (ZEDE)");
    case 1: return QStringLiteral("Игра А (Обычный)");
    case 2: return QStringLiteral("Игра Б (DEFIS)");
    case 3: return QStringLiteral("Игра В (INFIS)");
    default: return {};
    }
}

void FillCharsetList(QComboBox* list)
{
    if (!list)
        return;
    // Each entry's item data is its charset number, which lets SelectByData later find the entry
    // by that number.
    static const std::pair<const char*, int> charsets[] = {
        {"Кириллица", 204}, {"Западно-европейская", 0}, {"Восточно-европейская", 238}, {"Арабская", 178},
        {"Иврит", 177},     {"Греческая", 161},          {"Турецкая", 162},             {"Вьетнамская", 163},
        {"Прибалтийская", 186}, {"Тайская", 222},
    };
    list->clear();
    for (const auto& [name, number] : charsets)
        list->addItem(QString::fromUtf8(name), number);
}

void SelectByData(QComboBox* list, int value)
{
    if (!list || list->count() == 0)
        return;
    const int found = list->findData(value);
    // An unknown value falls back to the first entry instead of leaving nothing selected.
    list->setCurrentIndex(found >= 0 ? found : 0);
}

namespace {
struct InsertCharacter {
    char16_t character;
    const char* toolTip;
};
// SetupInsertButtons and ConnectInsertButtons both index this table by a button's position in the
// array, so reordering it changes which button inserts what.
constexpr InsertCharacter kInsertCharacters[7] = {
    {u'\u00AB', "Вставить открывающую кавычку - кириллица"},
    {u'\u00BB', "Вставить закрывающую кавычку - кириллица"},
    {u'\u2014', "Вставить длинное тире"},
    {u'\u2026', "Вставить троеточие"},
    {u'\u2013', "Вставить короткое тире"},
    {u'\u201C', "Вставить открывающую кавычку - латиница"},
    {u'\u201D', "Вставить закрывающую кавычку - латиница"},
};
} // namespace

void SetupInsertButtons(const std::array<QPushButton*, 7>& buttons)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i])
            continue;
        buttons[i]->setText(QString(QChar(kInsertCharacters[i].character)));
        buttons[i]->setToolTip(QString::fromUtf8(kInsertCharacters[i].toolTip));
    }
}

void ConnectInsertButtons(const std::array<QPushButton*, 7>& buttons, QLineEdit* box)
{
    // For a line edit, insertion is QLineEdit::insert, which replaces the selection at the caret.
    ConnectInsertButtons(buttons, box, [box](const QString& text) { box->insert(text); });
}

void ConnectInsertButtons(const std::array<QPushButton*, 7>& buttons, QWidget* box,
                          const std::function<void(const QString&)>& insert)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A missing button, box or insert function leaves that button unconnected. Because box is
        // the connection's context, the connection ends when box is destroyed.
        if (!buttons[i] || !box || !insert)
            continue;
        const QString character(QChar(kInsertCharacters[i].character));
        QObject::connect(buttons[i], &QPushButton::clicked, box, [box, insert, character] {
            insert(character);
            // Focus goes back to the box so typing can go on after the click.
            box->setFocus();
        });
    }
}

QColor ColorFromRef(int colour)
{
    // The red value is in the low byte: 0x0000FF gives red 255 and 0xFF0000 gives blue 255; the
    // top byte is ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QStringList InstalledFontNames()
{
    // The three names every slide is made with come first: the player's machines have them, and
    // here fontconfig stands in metric twins for Arial and Courier New.
    QStringList names{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Tahoma")};
    for (QString family : QFontDatabase::families()) {
        // "C059 [urw]": a family several foundries supply; the plain name finds it.
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        if (foundry > 0)
            family.truncate(foundry);
        // The case-insensitive check keeps one entry per name, so a family offered by several
        // foundries, or one matching a fixed name, appears once.
        if (!names.contains(family, Qt::CaseInsensitive))
            names.append(family);
    }
    // Sorting ignores case, so names starting with upper and lower case letters are ordered
    // together.
    names.sort(Qt::CaseInsensitive);
    return names;
}

namespace {
class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                // After the click that gave the focus has placed the caret.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // The filter never consumes the event, so the line edit still handles its own focus.
        return false;
    }
};
} // namespace

void SelectAllOnFocus(QLineEdit* box)
{
    // The filter is parented to the box and is deleted along with it.
    if (box)
        box->installEventFilter(new SelectAllFilter(box));
}
