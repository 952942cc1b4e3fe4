#pragma once
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// The font sample: one line of text centred in the control, in the given font and colours.
// Holding a mouse button on it shows the sample against black.
class Sula : public QWidget
{
    Q_OBJECT

public:
    explicit Sula(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& text);
    // The sample's own font; setting copies name, size, bold and italic.
    QFont Font() const { return font_; }
    void SetFont(const QFont& font);
    int Charset() const { return charset_; }
    void SetCharset(int charset) { charset_ = charset; }
    int ForeColor() const { return foreColor_; }
    void SetForeColor(int colour);
    // -1: no background of its own; the containing window's colour shows.
    int BackColor() const { return backColor_; }
    void SetBackColor(int colour);

    QLabel* Label() const { return label_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    void PaintBackground(bool black);

    QLabel* label_;
    QFont font_;
    int charset_ = 204;
    int foreColor_ = 0;
    int backColor_ = 0xFFC0C0;
};
