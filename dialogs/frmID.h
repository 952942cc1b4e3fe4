#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The identifier dialog that a new slide and a copy go through. The text is kept in upper case;
// "Ok" is enabled only while it is a valid identifier (32 hexadecimal digits). GUID() is the last
// valid identifier entered, or empty after "Отмена", Esc or closing the window.
//
// Use: construct, Init(initial), exec, read GUID(), destroy; or Ask().
class frmID : public QDialog
{
    Q_OBJECT

public:
    explicit frmID(QWidget* parent = nullptr);

    QString GUID() const { return guid_; }

    // Prepares the dialog for identifier entry and puts initial into the text box (validated at once).
    void Init(const QString& initial);

    // Init, exec, GUID: the identifier the user confirmed, or empty when cancelled.
    static QString Ask(QWidget* owner, const QString& initial);

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* cmdIDNew;
    QPushButton* cmdCancel;
    QPushButton* cmdOk;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextChanged();
    void NewID();

    QString guid_;
};
