/*
 * Tests the platform services layer: the global services() accessor together with the
 * ScriptedServices test double, and QtServices' real dialogs, system queries, keyboard layout
 * lookup, desktop file-type registration, state folder and the random source used by documents.
 * onNextDialog drives modal dialogs by queueing a zero-delay timer that fires inside the dialog's
 * own event loop; there it inspects the active modal widget and then presses a button, accepts or
 * rejects. Tests that change environment variables or the desktop URL handler put them back
 * afterwards, so later tests see the original state.
 */
#include "platform/desktop_integration.h"
#include "platform/keyboard_layout.h"
#include "platform/qt_services.h"
#include "platform/random_adapter.h"
#include "tests/support/scripted_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileSystemModel>
#include <QTest>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace platform;

namespace {

// Acts on the modal dialog the next exec() opens.
template <typename Dialog>
void onNextDialog(std::function<void(Dialog*)> action)
{
    // A zero-delay timer fires only once an event loop runs, which here is the loop inside the
    // dialog's exec(). It must therefore be queued before the call that opens the dialog.
    // ASSERT_NE inside the lambda ends only the lambda, not the test.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

QString readAll(const QString& path)
{
    QFile file(path);
    // Gives an empty string for a file that cannot be opened, so later contains() checks fail
    // instead of erroring.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Parts each followed by a NUL, as the dialogs' filter lists are written.
QString nulJoined(std::initializer_list<const char*> parts)
{
    // Example: {"a", "b", ""} gives "a\0b\0\0". A trailing empty part produces the double NUL that
    // ends a list.
    QString text;
    for (const char* part : parts)
        text += QString::fromUtf8(part) + QChar(0);
    return text;
}

}  // namespace

TEST(Services, ScriptedDoubleIsInstalledForItsLifetime)
{
    // Remembers the services installed before the double, to check they come back once it is
    // destroyed.
    Services* before = &services();
    {
        // Constructing the double makes services() return it until the end of this block.
        ScriptedServices scripted;
        EXPECT_EQ(&services(), &scripted);
        scripted.messageAnswers.push_back(MessageResult::No);
        // messageBox takes the text first and the title second; the title is what the double
        // records.
        EXPECT_EQ(services().messageBox("t", "Слайд", MessageIcon::Question, MessageButtons::YesNo, MessageResult::Yes),
                  MessageResult::No);
        EXPECT_EQ(services().messageBox("t", "Слайд", MessageIcon::Question, MessageButtons::YesNo, MessageResult::Yes),
                  MessageResult::Yes);  // empty queue: the default button
        ASSERT_EQ(scripted.messages.size(), 2u);
        EXPECT_EQ(scripted.messages[0].title, QStringLiteral("Слайд"));
        // Queues one answer: the first open dialog returns it with the file name split off, and
        // the next returns nothing.
        scripted.answerOpen(QStringLiteral("/slides/one/Index.qpk"));
        const auto chosen = services().openFileDialog({});
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->fileName, QStringLiteral("Index.qpk"));
        EXPECT_FALSE(services().openFileDialog({}).has_value());
        // With no colour scripted, chooseColor answers -1, the same value QtServices gives when
        // its dialog is cancelled.
        EXPECT_EQ(services().chooseColor(5, {}, {}), -1);
    }
    EXPECT_EQ(&services(), before);
    // Outside the block the real Qt-based services are installed again.
    EXPECT_NE(dynamic_cast<QtServices*>(&services()), nullptr);
}

TEST(QtServicesMessageBox, RussianButtonsDefaultAndResult)
{
    struct Case {
        MessageButtons buttons;
        MessageResult defaultButton;
        QStringList captions;
        QString press;
        MessageResult expected;
    };
    const std::vector<Case> cases = {
        {MessageButtons::Ok, MessageResult::Ok, {"OK"}, "OK", MessageResult::Ok},
        {MessageButtons::YesNo, MessageResult::No, {"Да", "Нет"}, "Да", MessageResult::Yes},
        {MessageButtons::YesNoCancel, MessageResult::Yes, {"Да", "Нет", "Отмена"}, "Отмена", MessageResult::Cancel},
        {MessageButtons::YesNoCancel, MessageResult::Cancel, {"Да", "Нет", "Отмена"}, "Нет", MessageResult::No},
    };
    QtServices qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        onNextDialog<QMessageBox>([c](QMessageBox* box) {
            QStringList captions;
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            // Both caption lists are sorted, so the order the box lays out its buttons does not
            // matter.
            std::sort(captions.begin(), captions.end());
            QStringList expected = c.captions;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(captions, expected);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Слайд"));
            EXPECT_EQ(box->text(), QStringLiteral("Сохранить?"));
            // Turns the requested default result into the caption that button should carry, so the
            // test checks which button actually is the default.
            const QString defaultCaption =
                c.defaultButton == MessageResult::Cancel ? "Отмена" : c.defaultButton == MessageResult::No ? "Нет"
                                                                   : c.defaultButton == MessageResult::Yes ? "Да"
                                                                                                           : "OK";
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), defaultCaption);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == c.press)
                    button->click();
        });
        // Each case runs a real modal box. The queued action presses the button whose caption is
        // c.press, and messageBox must return the matching result.
        EXPECT_EQ(qt.messageBox("Сохранить?", "Слайд", MessageIcon::Question, c.buttons, c.defaultButton), c.expected);
    }
}

TEST(QtServicesFileDialogs, FilterListBecomesNameFilters)
{
    // Items alternate description and patterns. Semicolons between patterns become spaces inside
    // parentheses added to the description, and the trailing empty item ends the list.
    const QString filter =
        nulJoined({"Все картинки", "*.bmp;*.jpg;*.gif", "Файлы Pelno QPK (Index.qpk)", "Index.qpk", ""});
    EXPECT_EQ(nameFiltersFromList(filter),
              QStringList({"Все картинки (*.bmp *.jpg *.gif)", "Файлы Pelno QPK (Index.qpk) (Index.qpk)"}));
    EXPECT_TRUE(nameFiltersFromList(QString()).isEmpty());
    // A single description with no pattern after it gives no filters at all.
    EXPECT_TRUE(nameFiltersFromList(QStringLiteral("only a description")).isEmpty());
}

// The dialog shows each filter's description as written, once, and still filters by the
// patterns of the list (a description's own "(*.emf,*.wmf)" is not what Qt could filter by).
TEST(QtServicesFileDialogs, EachFilterShowsItsOwnTextOnceAndFiltersByItsPatterns)
{
    QTemporaryDir dir;
    FileDialogRequest request;
    request.initialFolder = dir.path();
    request.filter = nulJoined({"Файлы Pelno QPK (Index.qpk)", "Index.qpk", "Файлы рисунков EMF (*.emf,*.wmf)",
                                "*.emf;*.wmf", ""});
    request.flags = OpenDialogFlags;
    QtServices qt;
    onNextDialog<QFileDialog>([](QFileDialog* dialog) {
        // Looks up the file-type combo by its object name inside the dialog's widget tree, so the
        // test needs Qt's own widget-based file dialog to be in use.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        EXPECT_EQ(shown, QStringList({"Файлы Pelno QPK (Index.qpk)", "Файлы рисунков EMF (*.emf,*.wmf)"}));
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The combo shows descriptions as written, while the model filters by the patterns from
        // the list.
        EXPECT_EQ(model->nameFilters(), QStringList({"Index.qpk"}));
        types->setFocus();
        // Moving to the second filter must switch the model to that filter's patterns, with the
        // semicolon list split into separate patterns.
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentText(), "Файлы рисунков EMF (*.emf,*.wmf)");
        EXPECT_EQ(model->nameFilters(), QStringList({"*.emf", "*.wmf"}));
        dialog->reject();
    });
    EXPECT_FALSE(qt.openFileDialog(request).has_value());
}

TEST(QtServicesFileDialogs, OpenReturnsPathAndNameOrNothing)
{
    QTemporaryDir dir;
    QFile(dir.filePath("Index.qpk")).open(QIODevice::WriteOnly);
    FileDialogRequest request;
    request.title = QStringLiteral("Открытие файла");
    request.initialFolder = dir.path();
    request.filter = nulJoined({"Слайды", "Index.qpk"});
    request.flags = OpenDialogFlags;
    QtServices qt;

    onNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), request.title);
        // Paths are compared in canonical form so that a temporary folder reached through a
        // symbolic link still matches.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->nameFilters(), QStringList({"Слайды (Index.qpk)"}));
        dialog->selectFile(dir.filePath("Index.qpk"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = qt.openFileDialog(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).canonicalFilePath(), QFileInfo(dir.filePath("Index.qpk")).canonicalFilePath());
    EXPECT_EQ(chosen->fileName, QStringLiteral("Index.qpk"));

    onNextDialog<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(qt.openFileDialog(request).has_value());
}

TEST(QtServicesFileDialogs, SaveAddsTheDefaultExtension)
{
    QTemporaryDir dir;
    FileDialogRequest request;
    request.title = QStringLiteral("Сохранение файла");
    request.initialFolder = dir.path();
    request.fileName = QStringLiteral("Default");
    request.defaultExtension = QStringLiteral("dat");
    request.flags = SaveDialogFlags;
    QtServices qt;
    onNextDialog<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Save dialogs must keep asking before overwriting an existing file.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = qt.saveFileDialog(request);
    ASSERT_TRUE(chosen.has_value());
    // The default extension is added to a name that has none: "Default" with "dat" gives
    // "Default.dat".
    EXPECT_EQ(chosen->fileName, QStringLiteral("Default.dat"));
    EXPECT_EQ(QFileInfo(chosen->path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

TEST(QtServicesColor, StartsAtTheColourWithCustomColoursAndPlace)
{
    QtServices qt;
    std::array<int, 16> custom;
    // Colours are ints laid out as 0xBBGGRR. 0x204070 therefore shows as red 0x70, green 0x40,
    // blue 0x20, and 0x0000FF is pure red.
    custom.fill(0xFFFFFF);
    custom[0] = 0x204070;
    custom[1] = 0x0000FF;
    onNextDialog<QColorDialog>([](QColorDialog* dialog) {
        EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));  // 0x0000FF is red
        EXPECT_EQ(QColorDialog::customColor(0), QColor(0x70, 0x40, 0x20));
        EXPECT_EQ(QColorDialog::customColor(1), QColor(255, 0, 0));
        EXPECT_EQ(QColorDialog::customColor(15), QColor(Qt::white));
        EXPECT_EQ(dialog->pos(), QPoint(40, 30));
        dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog->accept();
    });
    // The accepted colour red 0x11, green 0x22, blue 0x33 comes back packed the same way, as
    // 0x332211. A cancelled dialog gives -1.
    EXPECT_EQ(qt.chooseColor(0x0000FF, custom, QPoint(40, 30)), 0x332211);
    onNextDialog<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(qt.chooseColor(0x0000FF, custom, QPoint(40, 30)), -1);
}

TEST(QtServicesSystem, GuidRandomCursorAndProgram)
{
    QtServices qt;
    std::set<std::array<uint8_t, 16>> guids;
    for (int i = 0; i < 20; ++i) {
        const auto guid = qt.newGuid();
        ASSERT_TRUE(guid.has_value());
        guids.insert(*guid);
    }
    // Twenty GUIDs must all differ, since a std::set keeps only distinct values.
    EXPECT_EQ(guids.size(), 20u);

    std::set<double> draws;
    for (int i = 0; i < 1000; ++i) {
        const double r = qt.random();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        draws.insert(r);
    }
    // Out of 1000 draws in [0, 1), fewer than 10 repeats are allowed.
    EXPECT_GT(draws.size(), 990u);

    QCursor::setPos(123, 45);
    EXPECT_EQ(qt.cursorPosition(), QPoint(123, 45));

    const QString folder = qt.programFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath() + '/');
    EXPECT_TRUE(QFileInfo(qt.programPath()).isExecutable());
    // The command line given back must not include the program's own path.
    EXPECT_FALSE(qt.commandLine().contains(qt.programPath()));
}

// Records each URL that QDesktopServices passes to it for the scheme it is registered for.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(QtServicesSystem, OpensDocumentsWithTheDesktopHandler)
{
    UrlCatcher catcher;
    // Sends file: URLs to the catcher's open slot, so no real application is started. The handler
    // is removed before the catcher goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QtServices qt;
    qt.openDocument(QStringLiteral("/opt/t44ed/T44ED.htm"));
    // An empty path must open nothing, which leaves exactly one recorded URL.
    qt.openDocument(QString());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(QStringLiteral("/opt/t44ed/T44ED.htm")));
}

TEST(KeyboardLayouts, GroupsByLanguage)
{
    const QStringList groups = {"English (US)", "Russian (phonetic)", "Ukrainian"};
    // The expected indexes pair 1033, 1049 and 1058 with the first, second and third configured
    // groups.
    EXPECT_EQ(findKeyboardGroup(groups, 1033), 0);
    EXPECT_EQ(findKeyboardGroup(groups, 1049), 1);
    EXPECT_EQ(findKeyboardGroup(groups, 1058), 2);
    EXPECT_EQ(findKeyboardGroup(groups, 1031), -1);  // German not configured
    EXPECT_EQ(findKeyboardGroup(groups, 12345), -1);
    // When several groups share a language, the one with the plain name is chosen even if it comes
    // later in the list.
    EXPECT_EQ(findKeyboardGroup({"Russian (phonetic)", "Russian"}, 1049), 1);  // the plain layout first
    // Layout handles as GetKeyboardLayout gives them, the language in the low word.
    EXPECT_EQ(findKeyboardGroup(groups, 0x04190419), 1);
    EXPECT_EQ(findKeyboardGroup(groups, int(0xF0020409u)), 0);
    EXPECT_EQ(keyboardLanguageOfGroup("Russian"), 1049);
    // A name with a variant in parentheses that is not recognised gives 0, just like an unknown
    // language.
    EXPECT_EQ(keyboardLanguageOfGroup("English (US, intl., with dead keys)"), 0);
    EXPECT_EQ(keyboardLanguageOfGroup("Klingon"), 0);
}

TEST(KeyboardLayouts, WithoutX11TheValueIsCarried)
{
    QtServices qt;
    // With no layout set yet, the value is 0. Activating a value stores it and later reads return
    // it, while activating 0 leaves the stored value unchanged.
    EXPECT_EQ(qt.keyboardLayout(), 0);
    qt.activateKeyboardLayout(1049);
    EXPECT_EQ(qt.keyboardLayout(), 1049);
    qt.activateKeyboardLayout(0);
    EXPECT_EQ(qt.keyboardLayout(), 1049);
    qt.activateKeyboardLayout(int(0xF0020409u));   // a handle with the high bit set
    EXPECT_EQ(qt.keyboardLayout(), int(0xF0020409u));
}

class FileTypeRegistration : public ::testing::Test {
protected:
    QString data() const { return dir.filePath("data"); }
    QString config() const { return dir.filePath("config"); }
    // The last field is empty, and the written desktop entry then has no Icon line.
    Services::FileType type{".qpk", "TALVORA-44ED", "2010 Pelno TALVORA Slide", "/opt/t44ed/t44ed", ""};
    QTemporaryDir dir;
};

TEST_F(FileTypeRegistration, WritesOnceAndRewritesNothingWhenCurrent)
{
    const QString mime = data() + "/mime/packages/talvora-44ed.xml";
    const QString entry = data() + "/applications/talvora-44ed.desktop";
    const QString list = config() + "/mimeapps.list";

    // The return value counts the files written: the MIME package, the desktop entry and
    // mimeapps.list.
    EXPECT_EQ(writeFileTypeRegistration(type, data(), config()), 3);
    EXPECT_TRUE(readAll(mime).contains("<glob pattern=\"*.qpk\"/>"));
    EXPECT_TRUE(readAll(mime).contains("<comment>2010 Pelno TALVORA Slide</comment>"));
    EXPECT_TRUE(readAll(mime).contains("type=\"application/x-talvora-44ed\""));
    EXPECT_TRUE(readAll(entry).contains("Name=TALVORA-44ED\n"));
    EXPECT_TRUE(readAll(entry).contains("Exec=/opt/t44ed/t44ed %f\n"));
    EXPECT_TRUE(readAll(entry).contains("MimeType=application/x-talvora-44ed;\n"));
    EXPECT_FALSE(readAll(entry).contains("Icon="));
    EXPECT_EQ(readAll(list), "[Default Applications]\napplication/x-talvora-44ed=talvora-44ed.desktop\n");

    // Back-date the files: a rewrite would show as a new time.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const QString& path : {mime, entry, list}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(writeFileTypeRegistration(type, data(), config()), 0);
    for (const QString& path : {mime, entry, list})
        EXPECT_EQ(QFileInfo(path).lastModified(), old) << path.toStdString();

    type.program = "/home/teacher/Мои программы/t44ed";
    // Changing only the program rewrites one file, the desktop entry. A path containing spaces is
    // quoted in its Exec line.
    EXPECT_EQ(writeFileTypeRegistration(type, data(), config()), 1);
    EXPECT_TRUE(readAll(entry).contains("Exec=\"/home/teacher/Мои программы/t44ed\" %f\n"));
}

TEST_F(FileTypeRegistration, KeepsTheUsersOtherDefaults)
{
    QDir().mkpath(config());
    QFile file(config() + "/mimeapps.list");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The old default for this type must be replaced where it stands, while the other entries and
    // the second section stay as they were.
    file.write("[Default Applications]\ntext/plain=gedit.desktop\napplication/x-talvora-44ed=old.desktop\n"
               "[Added Associations]\nimage/png=gimp.desktop;\n");
    file.close();
    writeFileTypeRegistration(type, data(), config());
    EXPECT_EQ(readAll(config() + "/mimeapps.list"),
              "[Default Applications]\ntext/plain=gedit.desktop\napplication/x-talvora-44ed=talvora-44ed.desktop\n"
              "[Added Associations]\nimage/png=gimp.desktop;\n");
}

TEST_F(FileTypeRegistration, UnwritableFoldersAreIgnored)
{
    // A plain file where the data and config folders should be makes creating those folders fail.
    // The call must then report 0 files written.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(writeFileTypeRegistration(type, dir.filePath("blocker"), dir.filePath("blocker")), 0);
}

TEST_F(FileTypeRegistration, ServiceWritesUnderTheXdgFolders)
{
    const auto restore = [](const char* name, const QByteArray& value) {
        // A null value means the variable was unset beforehand, which is different from set to
        // empty, so it is unset again instead of set to "".
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", data().toUtf8());
    qputenv("XDG_CONFIG_HOME", config().toUtf8());
    // registerFileType takes its target folders from XDG_DATA_HOME and XDG_CONFIG_HOME. They are
    // restored right after the call, so failing checks below cannot leave the environment changed.
    QtServices().registerFileType(type);
    restore("XDG_DATA_HOME", oldData);
    restore("XDG_CONFIG_HOME", oldConfig);
    EXPECT_TRUE(QFileInfo::exists(data() + "/applications/talvora-44ed.desktop"));
    EXPECT_TRUE(QFileInfo::exists(config() + "/mimeapps.list"));
}

TEST(ServicesRandom, DocumentDrawsFromTheInstalledServices)
{
    ScriptedServices scripted;
    ServicesRandomSource source;
    // Uniform(lo, hi) includes both ends and spans hi - lo + 1 values. 0.0 gives 257, 0.999999 ×
    // 744 rounds down to 743 for 1000, and 0.5 × 10 = 5. When lo equals hi the result is returned
    // without a draw, so only three answers are used.
    scripted.randomAnswers = {0.0, 0.999999, 0.5, 0.25};
    EXPECT_EQ(source.Uniform(257, 1000), 257);
    EXPECT_EQ(source.Uniform(257, 1000), 1000);
    EXPECT_EQ(source.Uniform(0, 9), 5);
    EXPECT_EQ(source.Uniform(7, 7), 7);
    EXPECT_EQ(scripted.randomCalls, 3);
    scripted.randomAnswers = {0.999999999, 0.999999999};
    // The span of the whole int64 range does not fit in an int64, yet a draw near 1 must still
    // give a value in the top part of the range.
    const int64_t wide = source.Uniform(INT64_MIN, INT64_MAX);
    EXPECT_GT(wide, INT64_MAX / 2);
}

#include "services_test.moc"

TEST(QtServicesStateFolder, FollowsXdgStateHomeElseHome)
{
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    platform::QtServices services;
    const struct {
        const char* state;
        const char* home;
        QString expected;
    } cases[] = {
        {"/var/state/", "/home/t", "/var/state"},
        {"relative/state", "/home/t", "/home/t/.local/state"},  // a relative value is ignored
        {"", "/home/t", "/home/t/.local/state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        qputenv("XDG_STATE_HOME", c.state);
        qputenv("HOME", c.home);
        EXPECT_EQ(services.stateFolder(), c.expected);
    }
    // Puts the saved values back. If XDG_STATE_HOME was unset before, it is unset again instead of
    // being left empty.
    qputenv("XDG_STATE_HOME", savedState);
    qputenv("HOME", savedHome);
    if (savedState.isNull())
        qunsetenv("XDG_STATE_HOME");
}
