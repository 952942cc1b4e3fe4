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
    // Shown after the text and never shortened (the unsaved-changes mark after the path).
    QString Mark() const { return mark_; }
    void SetMark(const QString& mark);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mark_;
};
