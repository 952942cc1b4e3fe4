#pragma once
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/startup.h"
#include "tests/support/scripted_services.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// A temporary program folder behind the scripted platform, so the editor's settings and
// parameter files land there and nowhere near the real program. The editor state is
// returned to its start after every test.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        programFolder = root.path() + "/program/";
        QDir().mkpath(programFolder);
        services.programFolderValue = programFolder;
        services.programPathValue = programFolder + "t44ed";
    }
    ~ShellTest() override { EndEditor(); }

    // A slide folder under the temporary root holding a stored slide with that identifier.
    QString makeSlide(const QString& folderName, const QString& identifier, const QString& idleQuest = {})
    {
        const QString folder = root.path() + '/' + folderName + '/';
        QDir().mkpath(folder);
        TAGame slide;
        slide.SetTProp(0, ToStd(identifier));
        slide.SetTProp(7, ToStd(idleQuest));
        EXPECT_TRUE(slide.Store(ToStd(folder + "Index.qpk")));
        return folder + "Index.qpk";
    }
    QString makeFolder(const QString& folderName)
    {
        const QString folder = root.path() + '/' + folderName + '/';
        QDir().mkpath(folder);
        return folder;
    }
    // Stores slide as the "Index.qpk" of a folder of its own and starts the editor on it; the
    // messages of the start are forgotten.
    void startOnStored(TAGame& slide, const QString& folderName)
    {
        const QString path = makeFolder(folderName) + "Index.qpk";
        ASSERT_TRUE(slide.Store(ToStd(path)));
        services.commandLineValue = path;
        Main();
        services.messages.clear();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString storedIdentifier(const QString& path)
    {
        TAGame slide;
        EXPECT_TRUE(slide.Read(ToStd(path)));
        return ToQt(slide.TProp(0));
    }
    // Runs open, which opens a modal Dialog, and lets act work the dialog and close it.
    // True when the dialog came.
    template <class Dialog>
    static bool intoDialog(const std::function<void()>& open, std::function<void(Dialog&)> act)
    {
        // Looked for at every pass of the event loops that open runs, as the dialog may come only
        // after another one (a context menu) has closed.
        bool shown = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&shown, &poll, act] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            shown = true;
            act(*dialog);
        });
        poll.start();
        open();
        return shown;
    }
    // The same when a button opens it.
    template <class Dialog>
    static bool clickIntoDialog(QAbstractButton* button, std::function<void(Dialog&)> act)
    {
        return intoDialog<Dialog>([button] { button->click(); }, std::move(act));
    }
    // Runs open, which may open a popup menu, and lets act work the menu (choose an item or close
    // it). The menu that came, or nullptr.
    static QMenu* withPopup(const std::function<void()>& open, const std::function<void(QMenu&)>& act)
    {
        QMenu* shown = nullptr;
        QObject context;
        QTimer::singleShot(0, &context, [&shown, act] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown)
                act(*shown);
        });
        open();
        return shown;
    }
    // Esc, as a teacher leaves a menu without choosing.
    static void closeMenu(QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); }
    // Makes the current slide differ from its file.
    static void modify()
    {
        Slides().Edit("modify", [](TAGame& doc) { doc.SetTProp(7, "changed " + std::to_string(doc.TProp(7).size())); });
    }

    Form1& window() { return *Editor().form1; }

    QTemporaryDir root;
    QString programFolder;
    ScriptedServices services;
};
