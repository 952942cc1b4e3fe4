/*
 * Checks the document open and save dialogs and the picture picker against scripted platform
 * services. Each test scripts what the services will answer, runs the dialog, then inspects the
 * one recorded request and what the dialog reports back. The FileDialogKinds fixture runs the same
 * two tests once per dialog kind, choosing the class, the request list and the answer call by the
 * row's save flag. A request with no scripted answer ends as a cancel.
 */
#include "document/file_filters.h"
#include "platform/doc_text.h"
#include "shell/file_dialogs.h"
#include "tests/support/scripted_services.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One parameter row: the test-name suffix, which dialog class to build, and the title and flag
// value its request is expected to carry.
struct DialogKind {
    const char* name;
    bool save;
    QString title;
    unsigned flags;
};

class FileDialogKinds : public ::testing::TestWithParam<DialogKind> {
protected:
    // Builds the class that matches the row's save flag and returns it through the shared base, so
    // both tests drive either kind the same way.
    std::unique_ptr<FileDialogBase> make() const
    {
        if (GetParam().save)
            return std::make_unique<DocumentSave>();
        return std::make_unique<DocumentOpen>();
    }
    // Save and open requests are recorded in separate lists, so each test reads only the list its
    // own dialog kind fills.
    const std::vector<platform::FileDialogRequest>& asked() const
    {
        return GetParam().save ? services.saveRequests : services.openRequests;
    }
    void answer(const QString& path)
    {
        if (GetParam().save)
            services.answerSave(path);
        else
            services.answerOpen(path);
    }
    ScriptedServices services;
};

TEST_P(FileDialogKinds, PassesTheRequestAndReportsTheChosenFileAndFolder)
{
    QWidget owner;
    auto dialog = make();
    // Before any setter is called, the title comes from the kind and the filter defaults to the
    // picture filter converted to a Qt string.
    EXPECT_EQ(dialog->Title(), GetParam().title);
    EXPECT_EQ(dialog->Filter(), ToQt(PictureFilter()));
    dialog->SetOwner(&owner);
    dialog->SetInitDir("/slides/one/");
    dialog->SetFile("/slides/one/Index.qpk");
    dialog->SetDefaultExt("qpk");
    dialog->SetFilter(ToQt(SlideFilter()));
    // The answer is scripted before the call. The chosen path lies in another folder and has a
    // space in its name, so the folder and title split below can be checked.
    answer("/slides/two/any name.qpk");

    ASSERT_TRUE(dialog->GetFileName());
    ASSERT_EQ(asked().size(), 1u);
    const auto& request = asked()[0];
    EXPECT_EQ(request.owner, &owner);
    EXPECT_EQ(request.title, GetParam().title);
    EXPECT_EQ(request.flags, GetParam().flags);
    EXPECT_EQ(request.initialFolder, "/slides/one/");
    EXPECT_EQ(request.fileName, "/slides/one/Index.qpk");
    EXPECT_EQ(request.defaultExtension, "qpk");
    EXPECT_EQ(request.filter, ToQt(SlideFilter()));

    EXPECT_EQ(dialog->File(), "/slides/two/any name.qpk");
    // FileTitle is the part after the last slash, here "any name.qpk", and InitDir moves to the
    // chosen file's folder, keeping its trailing slash.
    EXPECT_EQ(dialog->FileTitle(), "any name.qpk");
    EXPECT_EQ(dialog->InitDir(), "/slides/two/");
}

TEST_P(FileDialogKinds, CancelEmptiesFileAndKeepsFolder)
{
    auto dialog = make();
    dialog->SetInitDir("/slides/one/");
    dialog->SetFile("/slides/one/Index.qpk");
    // No answer was scripted, so the request is still made but ends as a cancel.
    EXPECT_FALSE(dialog->GetFileName());
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_TRUE(dialog->File().isEmpty());
    EXPECT_EQ(dialog->InitDir(), "/slides/one/");
}

// The empty prefix names each test by its row alone, for example
// CancelEmptiesFileAndKeepsFolder/Open.
INSTANTIATE_TEST_SUITE_P(, FileDialogKinds,
                         ::testing::Values(DialogKind{"Open", false, "Открытие файла", 6148},
                                           DialogKind{"Save", true, "Сохранение файла", 2050}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickPictureToOpen, OffersEveryPictureFilterAndMovesTheFolderOnlyWhenConfirmed)
{
    ScriptedServices services;
    QWidget owner;
    // The start folder mixes in a backslash and has no closing slash. The request below expects it
    // normalised to "/pictures/school/".
    QString folder = "/pictures\\school";
    services.answerOpen("/pictures/trips/sea.jpg");

    // The title passed in becomes the request title, and folder is updated through its reference
    // to the chosen file's folder.
    EXPECT_EQ(PickPictureToOpen(&owner, folder, "Подложка"), "/pictures/trips/sea.jpg");
    EXPECT_EQ(folder, "/pictures/trips/");
    ASSERT_EQ(services.openRequests.size(), 1u);
    const auto& request = services.openRequests[0];
    EXPECT_EQ(request.title, "Подложка");
    EXPECT_EQ(request.owner, &owner);
    EXPECT_EQ(request.initialFolder, "/pictures/school/");
    EXPECT_EQ(request.flags, 6148u);
    // The expected filter is every picture filter joined in this order and closed by one extra NUL
    // character.
    const std::string joined =
        PictureFilter() + GifFilter() + JpgFilter() + EmfFilter() + BmpFilter() + std::string(1, '\0');
    EXPECT_EQ(request.filter, ToQt(joined));

    // The second call has no scripted answer, so it returns an empty path and leaves folder at the
    // last confirmed one.
    EXPECT_TRUE(PickPictureToOpen(&owner, folder, "Подложка").isEmpty());
    EXPECT_EQ(folder, "/pictures/trips/");
}

}  // namespace
