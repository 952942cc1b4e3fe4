/*
 * Checks that `InstallQtTranslations` loads Qt's own Russian translation file. Qt's standard
 * buttons, its file dialog as opened through `QtServices`, and the line edit's context menu then
 * show Russian text. The fixture skips when the file is absent and keeps the installed translator
 * in a `unique_ptr`. `TearDown` removes the translator so the other tests see Qt's English texts.
 */
#include "document/file_filters.h"
#include "platform/qt_services.h"
#include "platform/doc_text.h"
#include "shell/qt_translations.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Qt's Russian texts for the length of one test; the other tests of the program see Qt as
// it comes.
class QtTranslations : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo(QtTranslationFile()).isFile())
            GTEST_SKIP() << "Qt's Russian translation " << QtTranslationFile().toStdString()
                         << " is not installed (Debian package qt6-translations-l10n), so Qt's own dialogs "
                            "stay English; nothing to check";
        // Takes ownership of the returned translator, and a null result fails the setup below.
        translator_.reset(InstallQtTranslations());
        ASSERT_NE(translator_, nullptr) << QtTranslationFile().toStdString() << " is there but did not load";
    }
    void TearDown() override
    {
        // Skipped when setup never installed a translator, for instance after a skip.
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
    }

    std::unique_ptr<QTranslator> translator_;
};

TEST_F(QtTranslations, StandardButtonsSpeakRussian)
{
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), "Открыть");
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), "Сохранить");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Отмена");

    // Removed again, Qt speaks English: the Russian came from the file.
    QCoreApplication::removeTranslator(translator_.get());
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}

TEST_F(QtTranslations, TheSlideOpenDialogSpeaksRussian)
{
    QTemporaryDir dir;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Открытие файла");
    request.initialFolder = dir.path();
    request.filter = ToQt(SlideFilter());
    request.flags = platform::OpenDialogFlags;
    bool seen = false;
    // `openFileDialog` blocks in the dialog's own event loop, so this zero-delay timer runs inside
    // that loop and finds the dialog as the active modal widget. A failed `ASSERT` only leaves the
    // lambda.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Set only once a `QFileDialog` was found, so the test fails if the dialog never opened.
        seen = true;
        // These are object names of the children in Qt's own widget-based file dialog.
        auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        auto* fileType = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(lookIn && fileType && buttons);
        EXPECT_EQ(lookIn->text(), "Перейти к:");
        EXPECT_EQ(fileType->text(), "Типы файлов:");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Отмена");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "&Открыть");
        auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        ASSERT_NE(newFolder, nullptr);
        EXPECT_EQ(newFolder->toolTip(), "Создать папку");
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // The first filter is the slide filter, shown by its description.
        EXPECT_EQ(types->currentText(), "Файлы Pelno QPK (Index.qpk)");
        // Rejecting closes the dialog, so `openFileDialog` returns no path.
        dialog->reject();
    });
    EXPECT_FALSE(platform::QtServices().openFileDialog(request).has_value());
    EXPECT_TRUE(seen);
}

TEST_F(QtTranslations, TheTextBoxMenuSpeaksRussian)
{
    QLineEdit box(QStringLiteral("текст"));
    box.selectAll();
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(u'\t', 0, 0);
    EXPECT_TRUE(captions.contains("&Копировать")) << captions.join(" | ").toStdString();
    EXPECT_TRUE(captions.contains("В&ставить")) << captions.join(" | ").toStdString();
}

}  // namespace
