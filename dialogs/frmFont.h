#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class Sula;

// "Шрифт и цвет": picks a formatting record (font name, size, bold, italic, charset, text and
// background colour). The results are valid when Accept() is true after the dialog was closed
// with "Закрыть"; "Отмена" and Esc leave Accept() false.
//
// Use: construct, Init, exec, read Accept() and the results, destroy.
class frmFont : public QDialog
{
    Q_OBJECT

public:
    explicit frmFont(QWidget* parent = nullptr);

    struct Choice {
        QString name;
        double size = 10.5;
        int bold = 1;
        int italic = 0;
        int charset = 204;
    };
    // A whole formatting record, as the caller keeps it.
    struct Record {
        QString name = QStringLiteral("Arial");
        double size = 10.5;
        int bold = 1;
        int italic = 0;
        int charset = 204;
        int foreColor = 0;
        int backColor = -1;  // no background
    };
    // current / defaults: the font; names: the names to offer; foreColor, backColor (-1 no
    // background) with their defaults; transparencyEnabled (ET), backColorEnabled (EBC); maxSize:
    // the largest size offered (above 16 adds 17..20, above 71 adds 22..72).
    void Init(const Choice& current, const Choice& defaults, const QStringList& names, int foreColor,
              int backColor, int defaultForeColor, int defaultBackColor, bool transparencyEnabled,
              bool backColorEnabled, int maxSize);

    bool Accept() const { return accept_; }
    QString PFFN() const { return pffn_; }
    double PFFS() const { return pffs_; }
    int PFFB() const { return pffb_; }
    int PFFI() const { return pffi_; }
    int PFCH() const { return pfch_; }
    int PFFC() const { return pffc_; }
    int PFBC() const { return pfbc_; }
    Record Result() const { return {pffn_, pffs_, pffb_, pffi_, pfch_, pffc_, pfbc_}; }

    Sula* ssFont;
    QListWidget* fntName;
    QListWidget* fntSize;
    QCheckBox* fntBold;
    QCheckBox* fntItalic;
    QComboBox* fntCharset;
    QCheckBox* chkTransparent;
    QPushButton* cmdForeColor;
    QPushButton* cmdBackColor;
    QPushButton* cmdDefault;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void SelectName(const QString& name);
    void SelectSize(double size);
    void ApplyChoice();
    void TransparentClicked();
    void ForeColorClicked();
    void BackColorClicked();
    void DefaultClicked();

    Choice defaults_;
    int defaultForeColor_ = 0;
    int defaultBackColor_ = -1;
    bool backColorEnabled_ = true;
    bool loading_ = false;

    bool accept_ = false;
    QString pffn_;
    double pffs_ = 10.5;
    int pffb_ = 0;
    int pffi_ = 0;
    int pfch_ = 204;
    int pffc_ = 0;
    int pfbc_ = -1;
};

// A size text of the list ("10,5") as a number; 0 when it is none.
double FontSizeFromText(const QString& text);
