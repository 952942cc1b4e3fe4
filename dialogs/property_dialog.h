#pragma once
#include "editing/slide_editor.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>

class Number;
class QCheckBox;
class QLayout;
class QPushButton;

class TAGame;

// What every slide property dialog shares: the slide editor it writes through, the loading guard
// that keeps the control handlers quiet while Init fills the controls, and the merge key of the
// session, so that everything one dialog changes (the dialogs it opens included) is one undo step.
//
// Use: construct, SetDoc (or JoinSession from the dialog that opens it), Init, exec, destroy.
class PropertyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PropertyDialog(QWidget* parent = nullptr);

    SlideEditor* Doc() const { return editor_; }
    // Starts a session of its own: the first change is a new undo step.
    void SetDoc(SlideEditor* editor);
    // Takes the editor and the session of the dialog that opened this one.
    void JoinSession(const PropertyDialog& owner);
    const QString& SessionKey() const { return sessionKey_; }

protected:
    // The slide as it is now; an empty one when no editor was given.
    const TAGame& Slide() const;
    bool Loading() const { return loading_; }

    // Sets the loading flag for its lifetime.
    class LoadingScope {
    public:
        explicit LoadingScope(PropertyDialog& dialog) : dialog_(dialog) { dialog_.loading_ = true; }
        ~LoadingScope() { dialog_.loading_ = false; }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;
    private:
        PropertyDialog& dialog_;
    };

    // Changes the slide as part of this session. The canvas is drawn anew when the dialog that
    // opened the session has closed, not while it is open, unless redraw asks for it at once.
    void Change(const std::function<void(TAGame&)>& fn, SlideEditor::Redraw redraw = SlideEditor::Redraw::None);
    // The common writes, quiet while loading.
    void WriteCProp(int index, double value);
    void WriteTProp(int index, const QString& text);

    // A numeric box for 0..max, stepped by largeStep with PgUp/PgDn.
    static Number* NewNumber(QWidget* parent, double max, double largeStep = 10);
    // A check box shows a stored switch; a value no box can take leaves the box as it was.
    static void ShowSwitch(QCheckBox* box, int32_t value);
    // The dialog's content at the left, a column of buttons at the right with close at its foot.
    void PlaceBesideButtons(QLayout* content, std::initializer_list<QWidget*> side, QPushButton* close);

private:
    SlideEditor* editor_ = nullptr;
    QString sessionKey_;
    bool loading_ = false;
};
