#pragma once
#include <QString>
#include <functional>
#include <QWidget>

// The small numbered box on the top-left corner of a selected element. It takes the size of
// "000" in its font (plus the border) and prints its caption centred in it.
class Marker : public QWidget {
    Q_OBJECT
public:
    explicit Marker(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Windows colours 0x00BBGGRR.
    int BackColor() const { return backColor_; }
    void SetBackColor(int color);
    int ForeColor() const { return foreColor_; }
    void SetForeColor(int color);
    // 0 none, 1 single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    // Keys typed while the marker has the focus go here (the canvas key map).
    std::function<bool(int key, int shift)> KeyHandler;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Layout();

    QString caption_ = QStringLiteral("0");
    int backColor_ = 0x0000FF;
    int foreColor_ = 0xFFFFFF;
    int borderStyle_ = 0;
    bool layingOut_ = false;
};

// One edge of the rubber band: a dotted white line one pixel wide.
class BandLine : public QWidget {
    Q_OBJECT
public:
    explicit BandLine(QWidget* parent = nullptr);
    // Places the line from (x1, y1) to (x2, y2); only horizontal or vertical lines.
    void Place(int x1, int y1, int x2, int y2);

protected:
    void paintEvent(QPaintEvent* event) override;
};
