#pragma once
#include <QHash>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class TAGame;

// The context menus of the canvas: question, answer, free label, title and slide. The window
// itself ("Menu") is never shown; its menus open as popups. An item does what its handler says
// (SetItemHandler); an item without one does nothing.
class frmMenu : public QWidget
{
    Q_OBJECT

public:
    explicit frmMenu(QWidget* parent = nullptr);

    QMenu* mnuQuestPopup;
    QAction* mnuQuestPicture;
    QAction* mnuQuestText;
    QAction* mnuQuestRemove;
    QAction* mnuQuestSendToBack;
    QAction* mnuQuestProps;
    QMenu* mnuAnserPopup;
    QAction* mnuAnserPicture;
    QAction* mnuAnserText;
    QAction* mnuAnserRemove;
    QAction* mnuAnserSendToBack;
    QAction* mnuAnserProps;
    QMenu* mnuLabelPopup;
    QAction* mnuLabelSendToBack;
    QAction* mnuLabelProps;
    QMenu* mnuTitlePopup;
    QAction* mnuTitleProps;
    QMenu* mnuSlidePopup;
    QAction* mnuSlidePicture;
    QAction* mnuSlideColor;
    QAction* mnuSlideRemove;
    QAction* mnuSlideProps;
    QAction* mnuSlideCheck;

    // "Картинка" and "Текст" follow the question and answer types: text elements have text and no
    // picture, picture and area elements the other way round.
    void MenuUpdate(const TAGame& doc);

    // The menu named "quest", "anser", "label", "title" or "slide"; nullptr for any other name.
    QMenu* Menu(const QString& name) const;
    // Shows the menu at `at` (screen pixels) and waits until it closes; then the chosen item's
    // handler runs. False when there is no such menu.
    bool Popup(const QString& name, QPoint at);

    // What the item of that object name ("mnuQuestText") does.
    void SetItemHandler(const QString& item, std::function<void()> handler);

private:
    QMenu* AddMenu(const QString& name, const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption);
    void Run(QAction* item);

    QHash<QString, std::function<void()>> handlers_;
    bool poppedUp_ = false;
    QAction* chosen_ = nullptr;
};
