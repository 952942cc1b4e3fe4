/*
 * Builds the canvas context menus once, in a window that stays hidden, and runs a named handler
 * for each chosen item. The build helper creates each menu and its items through pointers to
 * members, so every member field ends up holding its menu or action; entries without a member
 * become separators. Popup shows a menu modally and defers the chosen item until the menu has
 * closed. Run looks the handler up in handlers_ by the action's object name, and SetItemHandler
 * fills that table. MenuUpdate switches the Картинка and Текст items by the slide's question and
 * answer types.
 */
#include "dialogs/frmMenu.h"

#include "document/properties.h"
#include "document/slide_document.h"

#include <QMenu>

// Qt::Window makes this a top-level widget rather than a child drawn inside parent.
frmMenu::frmMenu(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Menu"));

    // Items in order; an item without a name is a separator line.
    struct Item {
        QAction* frmMenu::*member;
        const char* name;
        const char* caption;
    };
    const auto build = [this](QMenu* frmMenu::*menu, const char* name, const char* caption,
                              std::initializer_list<Item> items) {
        this->*menu = AddMenu(QString::fromUtf8(name), QString::fromUtf8(caption));
        for (const Item& item : items) {
            if (item.member)
                this->*item.member = AddItem(this->*menu, QString::fromUtf8(item.name), QString::fromUtf8(item.caption));
            else
                (this->*menu)->addSeparator();
        }
    };
    const Item line{nullptr, nullptr, nullptr};
    build(&frmMenu::mnuQuestPopup, "mnuQuestPopup", "Вопрос",
          {{&frmMenu::mnuQuestPicture, "mnuQuestPicture", "Картинка"}, {&frmMenu::mnuQuestText, "mnuQuestText", "Текст"},
           line, {&frmMenu::mnuQuestRemove, "mnuQuestRemove", "Удалить картинку"},
           line, {&frmMenu::mnuQuestSendToBack, "mnuQuestSendToBack", "Поместить назад"},
           line, {&frmMenu::mnuQuestProps, "mnuQuestProps", "Свойства"}});
    build(&frmMenu::mnuAnserPopup, "mnuAnserPopup", "Ответ",
          {{&frmMenu::mnuAnserPicture, "mnuAnserPicture", "Картинка"}, {&frmMenu::mnuAnserText, "mnuAnserText", "Текст"},
           line, {&frmMenu::mnuAnserRemove, "mnuAnserRemove", "Удалить картинку"},
           line, {&frmMenu::mnuAnserSendToBack, "mnuAnserSendToBack", "Поместить назад"},
           line, {&frmMenu::mnuAnserProps, "mnuAnserProps", "Свойства"}});
    build(&frmMenu::mnuLabelPopup, "mnuLabelPopup", "Надпись",
          {{&frmMenu::mnuLabelSendToBack, "mnuLabelSendToBack", "Поместить назад"},
           line, {&frmMenu::mnuLabelProps, "mnuLabelProps", "Свойства"}});
    build(&frmMenu::mnuTitlePopup, "mnuTitlePopup", "Заголовок", {{&frmMenu::mnuTitleProps, "mnuTitleProps", "Свойства"}});
    build(&frmMenu::mnuSlidePopup, "mnuSlidePopup", "Slide",
          {{&frmMenu::mnuSlidePicture, "mnuSlidePicture", "Подложка"}, {&frmMenu::mnuSlideColor, "mnuSlideColor", "Цвет"},
           line, {&frmMenu::mnuSlideRemove, "mnuSlideRemove", "Удалить подложку"},
           line, {&frmMenu::mnuSlideProps, "mnuSlideProps", "Свойства слайда"},
           line, {&frmMenu::mnuSlideCheck, "mnuSlideCheck", "Проверка слайда"}});
}

QMenu* frmMenu::AddMenu(const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(name);
    return menu;
}

QAction* frmMenu::AddItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this, item] {
        // While the menu is open the item only is remembered: its command runs once the menu is gone.
        if (poppedUp_)
            chosen_ = item;
        else
            Run(item);
    });
    return item;
}

void frmMenu::MenuUpdate(const TAGame& doc)
{
    // Type 1 means text elements: a text question enables Текст and disables Картинка, and any
    // other value does the reverse.
    const bool textQuests = doc.CPropLong(CP::QuestType) == 1;
    mnuQuestPicture->setEnabled(!textQuests);
    mnuQuestText->setEnabled(textQuests);
    const bool textAnsers = doc.CPropLong(CP::AnserType) == 1;
    mnuAnserPicture->setEnabled(!textAnsers);
    mnuAnserText->setEnabled(textAnsers);
}

QMenu* frmMenu::Menu(const QString& name) const
{
    if (name == QLatin1String("quest"))
        return mnuQuestPopup;
    if (name == QLatin1String("anser"))
        return mnuAnserPopup;
    if (name == QLatin1String("label"))
        return mnuLabelPopup;
    if (name == QLatin1String("title"))
        return mnuTitlePopup;
    if (name == QLatin1String("slide"))
        return mnuSlidePopup;
    return nullptr;
}

bool frmMenu::Popup(const QString& name, QPoint at)
{
    QMenu* menu = Menu(name);
    // A Popup call made while a menu is already open returns false, so a nested menu cannot
    // overwrite chosen_.
    if (!menu || poppedUp_)
        return false;
    poppedUp_ = true;
    chosen_ = nullptr;
    // exec blocks in its own event loop; an item triggered there only sets chosen_.
    menu->exec(at);
    poppedUp_ = false;
    // std::exchange clears chosen_ before the handler runs, so no stale item is left behind.
    if (QAction* item = std::exchange(chosen_, nullptr))
        Run(item);
    return true;
}

void frmMenu::SetItemHandler(const QString& item, std::function<void()> handler)
{
    // insert replaces any handler already set for that name.
    handlers_.insert(item, std::move(handler));
}

void frmMenu::Run(QAction* item)
{
    // For an unknown name, value returns an empty std::function, which the check skips.
    const auto handler = handlers_.value(item->objectName());
    if (handler)
        handler();
}
