#pragma once
#include "document/slide_lint.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Проверка слайда": the slide's checklist grouped by block, the slide as a whole first. A
// double-click on a problem goes to it (the dialog closes so the teacher sees the place);
// "Перепроверить" runs the checks again. In front of another command ("Финишинг") the dialog
// also offers "Продолжить", which closes it with Continue.
//
// Use: construct, Init(check, goTo, beforeCommand), exec, destroy.
class frmCheck : public QDialog {
    Q_OBJECT
public:
    enum Result { Closed = 0, Continue = 1, WentToProblem = 2 };
    using Checker = std::function<std::vector<LintProblem>()>;
    using GoTo = std::function<void(const LintProblem&)>;

    explicit frmCheck(QWidget* parent = nullptr);

    void Init(Checker check, GoTo goTo, bool beforeCommand = false);
    void Recheck();
    const std::vector<LintProblem>& Problems() const { return problems_; }
    // The row of a problem in lstProblems (for tests and keyboard users), or nullptr.
    QTreeWidgetItem* ProblemRow(int problem) const;

    QLabel* sSummary;
    QTreeWidget* lstProblems;
    QPushButton* cmdRecheck;
    QPushButton* cmdContinue;
    QPushButton* cmdClose;

private:
    void Fill();
    void FitMessages();
    void RowActivated(QTreeWidgetItem* item);

    Checker check_;
    GoTo goTo_;
    std::vector<LintProblem> problems_;
};
