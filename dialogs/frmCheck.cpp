/*
 * Shows the problems a Checker callback returns, grouped by block under a summary of counts. Init
 * stores the checker and the GoTo callback and runs Recheck, which refills the tree through Fill;
 * activating a problem row ends the dialog with WentToProblem and hands that problem to GoTo.
 * Continue and Closed end the dialog from their buttons.
 */
#include "dialogs/frmCheck.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each problem row keeps its index into problems_ under this role; group rows have none.
constexpr int kProblemRole = Qt::UserRole + 1;

QString GroupTitle(int block)
{
    // Block 0 stands for the slide itself; any other number gets "Блок N".
    return block == 0 ? QStringLiteral("Слайд") : QStringLiteral("Блок %1").arg(block);
}

}  // namespace

frmCheck::frmCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Проверка слайда"));
    sSummary = new QLabel(this);
    sSummary->setObjectName(QStringLiteral("sSummary"));
    lstProblems = new QTreeWidget(this);
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    lstProblems->setColumnCount(2);
    lstProblems->setHeaderLabels({QStringLiteral("Замечание"), QStringLiteral("Вид")});
    lstProblems->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstProblems->header()->setStretchLastSection(false);
    lstProblems->setToolTip(QStringLiteral("Двойной щелчок показывает место на слайде"));
    cmdRecheck = new QPushButton(QStringLiteral("Перепроверить"), this);
    cmdRecheck->setObjectName(QStringLiteral("cmdRecheck"));
    cmdContinue = new QPushButton(QStringLiteral("Продолжить"), this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setToolTip(QStringLiteral("Продолжить, не исправляя"));
    cmdContinue->hide();
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRecheck);
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sSummary);
    layout->addWidget(lstProblems, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(cmdRecheck, &QPushButton::clicked, this, &frmCheck::Recheck);
    // done ends exec with Continue as its result code.
    connect(cmdContinue, &QPushButton::clicked, this, [this] { done(Continue); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(Closed); });
    connect(lstProblems, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { RowActivated(item); });
}

void frmCheck::Init(Checker check, GoTo goTo, bool beforeCommand)
{
    check_ = std::move(check);
    goTo_ = std::move(goTo);
    // Continue is offered only when the check runs before a command.
    cmdContinue->setVisible(beforeCommand);
    Recheck();
}

void frmCheck::Recheck()
{
    // Without a checker the list is empty and the summary says there are no remarks.
    problems_ = check_ ? check_() : std::vector<LintProblem>{};
    Fill();
}

void frmCheck::Fill()
{
    lstProblems->clear();
    int errors = 0, warnings = 0;
    QTreeWidgetItem* group = nullptr;
    int groupBlock = -1;
    for (size_t i = 0; i < problems_.size(); ++i) {
        const LintProblem& p = problems_[i];
        const bool error = p.severity == LintSeverity::Error;
        (error ? errors : warnings)++;
        // A new group starts whenever the block differs from the previous problem's, so blocks 1,
        // 1, 2, 1 make three groups.
        if (!group || p.block != groupBlock) {
            group = new QTreeWidgetItem(lstProblems, {GroupTitle(p.block)});
            group->setFirstColumnSpanned(true);
            groupBlock = p.block;
        }
        auto* row = new QTreeWidgetItem(group, {QString::fromStdString(p.message),
                                                error ? QStringLiteral("Ошибка") : QStringLiteral("Предупреждение")});
        row->setIcon(0, style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning));
        row->setData(0, kProblemRole, int(i));
        row->setToolTip(0, QString::fromStdString(p.message + " [" + p.code + "]"));
    }
    lstProblems->expandAll();
    if (problems_.empty())
        sSummary->setText(QStringLiteral("Замечаний нет."));
    else
        sSummary->setText(QStringLiteral("Ошибок: %1, предупреждений: %2").arg(errors).arg(warnings));
    // Column 1 is sized first because FitMessages reads its width.
    lstProblems->resizeColumnToContents(1);
    FitMessages();
}

void frmCheck::FitMessages()
{
    // Wide enough that every message reads whole (they name two elements), within the screen.
    const QMargins margins = layout()->contentsMargins();
    const QAbstractItemView* list = lstProblems;
    // The widest message, the kind column, a scrollbar, both frame edges and the layout margins.
    const int wanted = list->sizeHintForColumn(0) + lstProblems->columnWidth(1) +
                       lstProblems->verticalScrollBar()->sizeHint().width() + 2 * lstProblems->frameWidth() +
                       margins.left() + margins.right();
    // Room is the screen's available width less 40; without a screen the wanted width is used.
    const int room = screen() ? screen()->availableGeometry().width() - 40 : wanted;
    // The dialog only grows, never shrinking below its current width.
    if (wanted > width())
        resize(std::min(wanted, room), height());
}

QTreeWidgetItem* frmCheck::ProblemRow(int problem) const
{
    // Linear search over all groups; null when no row holds that index.
    for (int g = 0; g < lstProblems->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = lstProblems->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r)
            if (group->child(r)->data(0, kProblemRole).toInt() == problem)
                return group->child(r);
    }
    return nullptr;
}

void frmCheck::RowActivated(QTreeWidgetItem* item)
{
    const QVariant index = item ? item->data(0, kProblemRole) : QVariant();
    // Group rows carry no index, so activating one does nothing.
    if (!index.isValid() || index.toInt() < 0 || index.toInt() >= int(problems_.size()))
        return;
    // The problem is copied and the dialog ended before goTo_ runs.
    const LintProblem problem = problems_[size_t(index.toInt())];
    done(WentToProblem);
    if (goTo_)
        goTo_(problem);
}
