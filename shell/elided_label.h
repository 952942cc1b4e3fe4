#pragma once
#include <QLabel>

// A one-line label that keeps its whole text but shows it shortened in the middle with "…"
// when it does not fit, so a long slide path never pushes the window wider.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as painted at the current width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
