#pragma once
#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class NumberField;

// The numeric entry box used by every dialog: a one-line field in a thin frame,
// no spin buttons. The value is typed (digits only) or stepped with Up/Down and
// PageUp/PageDown, always kept within MinValue..MaxValue, and every change is
// announced by Change().
//
// Keys seen by the box before its field: Enter and Insert accept the entry,
// Ctrl+Insert returns to the value the box had when it got the focus (or was last
// accepted), Esc is kept from the field. While Locked, those keys only select the text.
//
// The box's width is held within 16..141 pixels; its height follows the font.
// Colours are Windows colour values 0x00BBGGRR.
class Number : public QWidget
{
    Q_OBJECT

public:
    explicit Number(QWidget* parent = nullptr);
    ~Number() override;

    double Value() const { return value_; }
    // Clamped into MinValue..MaxValue; raises Change even when the value is the same.
    void SetValue(double value);

    double MinValue() const { return min_; }
    // Above MaxValue becomes MaxValue; a Value below it is raised to it without Change.
    void SetMinValue(double value);
    double MaxValue() const { return max_; }
    // Below MinValue becomes MinValue; a Value above it is lowered to it without Change.
    void SetMaxValue(double value);

    double SmallChange() const { return smallChange_; }
    void SetSmallChange(double value);   // negative values are ignored
    double LargeChange() const { return largeChange_; }
    void SetLargeChange(double value);   // negative values are ignored

    // When set, typing raises no Change; only accepting and leaving do.
    bool ChangeOnAccept() const { return changeOnAccept_; }
    void SetChangeOnAccept(bool value) { changeOnAccept_ = value; }

    int Alignment() const { return alignment_; }   // 0 left, 1 right, 2 centre
    void SetAlignment(int value);
    int Appearance() const { return appearance_; } // 0 flat, 1 3-D
    void SetAppearance(int value);
    int BorderStyle() const { return borderStyle_; } // 0 no frame, 1 frame
    void SetBorderStyle(int value);

    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t colour);
    uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(uint32_t colour);

    // The field's font; unless set, the container's font.
    QFont Font() const;
    void SetFont(const QFont& font);

    // Kept for an auto-repeat that nothing starts.
    int Delay() const { return delay_; }
    void SetDelay(int ms);       // 250..3000, at least Interval
    int Interval() const { return interval_; }
    void SetInterval(int ms);    // below 50 becomes 0, at most 1000

    bool Locked() const { return locked_; }
    void SetLocked(bool value);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }

    // The field's text. Setting it shows the parsed, clamped value; no Change at once,
    // but the next loss of focus raises one.
    QString Text() const;
    void SetText(const QString& text);

    // The inner text field (for containers that need to reach it, and for tests).
    QLineEdit* Field() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class NumberField;

    void ParseText();
    void ShowValue();
    void RaiseChange();
    void AcceptEntry();
    void RevertEntry();
    void StepDown(double step);
    void StepUp(double step);
    void StepTowards(double limit, double delta);
    void LayoutBox();
    int BorderExtra() const;
    double Clamp(double value) const;

    bool HandleKey(QKeyEvent* event);   // true when the box consumed the key
    void FieldTextChanged();
    void FieldFocusIn();
    void FieldFocusOut();
    void ApplyColours();

    NumberField* field_ = nullptr;
    double value_ = 0;
    double min_ = 0;
    double max_ = 10000;
    double smallChange_ = 1;
    double largeChange_ = 10;
    bool changeOnAccept_ = false;
    int alignment_ = 1;
    int appearance_ = 1;
    int borderStyle_ = 1;
    uint32_t backColor_ = 0xFFFFFF;
    uint32_t foreColor_ = 0x000000;
    int delay_ = 600;
    int interval_ = 100;
    bool locked_ = false;

    double acceptedValue_ = 0;
    bool editPending_ = false;
    bool updating_ = false;
    bool hasFocus_ = false;
    int preferredWidth_ = 49;
};
