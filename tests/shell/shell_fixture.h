#pragma once
#include "document/slide_document.h"
#include "shell/doc_text.h"
#include "shell/editor_state.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "tests/support/scripted_services.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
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
    // Makes the current slide differ from its file.
    static void modify() { Doc().SetTProp(7, "changed " + std::to_string(Doc().TProp(7).size())); }

    Form1& window() { return *Editor().form1; }

    QTemporaryDir root;
    QString programFolder;
    ScriptedServices services;
};
