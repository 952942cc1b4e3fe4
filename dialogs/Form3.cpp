/*
 * Lists the files of the slide folder with a preview and deletion, and writes questions and
 * answers whose look is computed into bitmap files. Init reads the game type and folder from the
 * document given by SetDoc; RefreshState then counts the computed elements, sets the check boxes
 * and lists the files again. Every change to files or document goes through the editor's
 * EditFiles. A deletion passes one lambda. Apply passes one lambda that draws each element on the
 * host's view, saves it through SaveDrawn, and may switch the slide to plain pictures and lock it.
 * failed_ collects the bitmaps that could not be written during one Apply.
 */
#include "dialogs/Form3.h"

#include "document/properties.h"
#include "document/records.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "platform/pictures.h"
#include "platform/services.h"
#include "render/slide_view.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// White as a colour number: the back colour written into plain pictures' formats, and the
// preview's colour after a mouse release.
constexpr int kWhite = 0xFFFFFF;

// The slide file of the folder is never shown as a picture nor deleted here.
bool IsSlideFile(const QString& name)
{
    // The text after the last dot is compared case-sensitively: "Index.qpk" matches, but
    // "Index.QPK", "qpk" and "a.qpk.bak" do not.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot + 1) == QLatin1String("qpk");
}

// Elements whose look is computed when drawn: text and area, or a picture with a transparent back.
bool Computed(const TAGame& doc, int typeProp, int blendProp)
{
    // Type 1 or 2 always counts. Type 0 counts only with a nonzero blend: type 0 with blend 128 is
    // computed, type 0 with blend 0 is not, and any other type is not.
    const int32_t type = doc.CPropLong(typeProp);
    return type == 1 || type == 2 || (type == 0 && doc.CPropLong(blendProp) != 0);
}

// The kind's look becomes its picture file as it is: picture type, no transparency, white back.
void PlainPictures(TAGame& doc, int typeProp, int blendProp, bool quests)
{
    // Clearing type and blend makes Computed false for this kind, so the next RefreshState counts
    // zero for it and disables its conversion box.
    doc.SetCProp(typeProp, 0);
    doc.SetCProp(blendProp, 0);
    // The format record is copied, its BC item is set to white, and the record is written back
    // through the setter of the same kind.
    Variant format = quests ? doc.QuestExt() : doc.AnserExt();
    format.SetItem(Fmt::BC, Variant::Currency(kWhite));
    quests ? doc.SetQuestExt(format) : doc.SetAnserExt(format);
}

}  // namespace

Form3::Form3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Управление картинками"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    Picture1 = new render::PictureSurface(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->SetSurfaceSize(200, 150);
    Picture1->setFixedSize(200, 150);
    // Presses and releases on the preview reach eventFilter, which turns its back black and then
    // white again.
    Picture1->installEventFilter(this);

    const auto framed = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        return label;
    };
    sQuests = framed("sQuests");
    sAnsers = framed("sAnsers");
    const auto box = [this](const char* name, const char* caption) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), this);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    chkQuests = box("chkQuests", "Преобразовать вопросы");
    chkAnsers = box("chkAnsers", "Преобразовать ответы");
    chkBMP = box("chkBMP", "Добавить расширение");
    chkSlideConvert = box("chkSlideConvert", "Изменить свойства слайда");
    chkSlideLock = box("chkSlideLock", "Заблокировать слайд");
    const auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        // In a dialog, buttons are auto-default unless this is cleared, and Enter would then press
        // whichever of them has focus.
        b->setAutoDefault(false);
        return b;
    };
    cmdApply = button("cmdApply", "Применить", "");
    cmdUpdate = button("cmdUpdate", "Обновить", "");
    cmdDelete = button("cmdDelete", "Удалить", "Удалить выбранный файл");
    cmdBMPDelete = button("cmdBMPDelete", "Удалить BMP", "Удалить все файлы типа BMP");
    cmdGIFDelete = button("cmdGIFDelete", "Удалить GIF", "Удалить все файлы типа GIF");
    cmdHelp = button("cmdHelp", "?", "");
    cmdClose = button("cmdClose", "Закрыть", "");

    auto* files = new QVBoxLayout;
    files->addWidget(new QLabel(QStringLiteral("Файлы каталога слайда:"), this));
    files->addWidget(File1);
    auto* deletions = new QHBoxLayout;
    for (QPushButton* b : {cmdDelete, cmdBMPDelete, cmdGIFDelete})
        deletions->addWidget(b);
    files->addLayout(deletions);

    auto* conversions = new QVBoxLayout;
    conversions->addWidget(Picture1);
    conversions->addWidget(new QLabel(QStringLiteral("Преобразования:"), this));
    auto* counts = new QHBoxLayout;
    counts->addWidget(sQuests);
    counts->addWidget(sAnsers);
    conversions->addLayout(counts);
    for (QCheckBox* check : {chkQuests, chkAnsers, chkBMP, chkSlideConvert, chkSlideLock})
        conversions->addWidget(check);
    conversions->addStretch();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdApply, cmdUpdate, cmdHelp})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* columns = new QHBoxLayout;
    // Stretch factor 1 gives the file list all the width that the preview column does not need.
    columns->addLayout(files, 1);
    columns->addLayout(conversions);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(buttons);
    setFixedSize(465, 407);

    // Apply raises suppressed_ while it unchecks the boxes, so that reset neither recounts nor
    // relists.
    connect(chkQuests, &QCheckBox::clicked, this, [this] {
        if (!suppressed_)
            RefreshState();
    });
    connect(chkAnsers, &QCheckBox::clicked, this, [this] {
        if (!suppressed_)
            RefreshState();
    });
    connect(chkBMP, &QCheckBox::clicked, this, [this](bool checked) {
        if (suppressed_)
            return;
        // Files with an extension are not the element's pictures: the slide cannot switch to them.
        if (checked) {
            chkSlideConvert->setChecked(false);
            chkSlideLock->setChecked(false);
        }
        chkSlideConvert->setEnabled(!checked);
        // Unchecking enables the lock box again only while a view is known and the slide is not
        // locked already.
        chkSlideLock->setEnabled(!checked && host_.view && host_.view->Settings().lock == 0);
    });
    connect(File1, &QListWidget::currentItemChanged, this, [this] { FileClicked(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(cmdBMPDelete, &QPushButton::clicked, this, [this] { DeleteAll(QStringLiteral("bmp")); });
    connect(cmdGIFDelete, &QPushButton::clicked, this, [this] { DeleteAll(QStringLiteral("gif")); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { RefreshState(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { platform::services().openDocument(host_.helpFile); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

const TAGame& Form3::Slide() const
{
    // Before SetDoc the dialog reads a default-constructed document, so counts and paths come from
    // it rather than from a null editor.
    static const TAGame empty;
    return editor_ ? editor_->Doc() : empty;
}

void Form3::Init(const Form3Host& host)
{
    host_ = host;
    // The game type and folder are read once here; SetDoc must come first, or both come from the
    // empty document.
    gameType_ = Slide().CPropLong(CP::Algorithm);
    folder_ = ToQt(Slide().SubPath());
    RefreshState();
    // Help is offered only when a help file is named and exists as a regular file.
    cmdHelp->setEnabled(!host_.helpFile.isEmpty() && QFileInfo(host_.helpFile).isFile());
}

int Form3::CountQuests() const
{
    // All or nothing: when the quest kind is computed every quest counts, otherwise none does.
    return Computed(Slide(), CP::QuestType, CP::QuestBlendT) ? Slide().GetQuestNumber() : 0;
}

int Form3::CountAnsers() const
{
    return Computed(Slide(), CP::AnserType, CP::AnserBlendT) ? Slide().GetAnserNumber() : 0;
}

void Form3::RefreshState()
{
    const int quests = CountQuests();
    sQuests->setText(QStringLiteral("Вопросов: %1").arg(quests));
    const int ansers = CountAnsers();
    sAnsers->setText(QStringLiteral("Ответов: %1").arg(ansers));
    // Once disabled, a conversion box stays so while the dialog is open.
    for (auto [count, check] : {std::pair{quests, chkQuests}, std::pair{ansers, chkAnsers}}) {
        if (count == 0) {
            check->setChecked(false);
            check->setEnabled(false);
        }
    }
    // UpdateChecks reads both the counts and the conversion boxes, so it runs after they are
    // settled above.
    UpdateChecks();
    UpdateFiles(folder_);
}

void Form3::UpdateChecks()
{
    // Convert and lock are cleared on every refresh, including the one that ends Apply.
    chkSlideConvert->setChecked(false);
    chkSlideLock->setChecked(false);
    // Example: 5 computed quests, no computed answers and chkQuests unchecked give baking false.
    // Conversion and extension are then disabled, and Apply depends on the lock box alone.
    const bool baking = (CountQuests() != 0 || CountAnsers() != 0) && (chkQuests->isChecked() || chkAnsers->isChecked());
    chkSlideConvert->setEnabled(baking);
    chkBMP->setEnabled(baking);
    chkSlideLock->setEnabled(host_.view && host_.view->Settings().lock == 0);
    cmdApply->setEnabled(baking || chkSlideLock->isEnabled());
}

void Form3::UpdateFiles(const QString& folder)
{
    Picture1->RemovePicture();
    cmdDelete->setEnabled(false);
    // Blocking signals keeps clear() from calling FileClicked through currentItemChanged while the
    // list empties.
    const QSignalBlocker quiet(File1);
    File1->clear();
    // Only plain files are listed, sorted by name; an empty folder_ leaves the list empty.
    if (!folder.isEmpty())
        File1->addItems(QDir(folder).entryList(QDir::Files, QDir::Name));
}

QString Form3::SelectedPath() const
{
    const QListWidgetItem* item = File1->currentItem();
    // No current item gives an empty path, which every caller treats as nothing selected.
    return item ? QDir(folder_).filePath(item->text()) : QString();
}

void Form3::FileClicked()
{
    const QString path = SelectedPath();
    if (path.isEmpty())
        return;
    // The slide file gets no preview and cannot be deleted from here.
    if (IsSlideFile(QFileInfo(path).fileName())) {
        Picture1->RemovePicture();
        cmdDelete->setEnabled(false);
        return;
    }
    // A file that is not a picture leaves the preview as it was; it can still be deleted.
    const QImage picture = platform::LoadPicture(path, Picture1->size());
    if (!picture.isNull())
        Picture1->SetPicture(picture);
    cmdDelete->setEnabled(true);
}

void Form3::DeleteSelected()
{
    const QString path = SelectedPath();
    if (path.isEmpty() || IsSlideFile(QFileInfo(path).fileName()) || !editor_)
        return;
    editor_->EditFiles(QStringLiteral("Удалить файл"), QString(), [&](TAGame&, SlideFiles& files) { files.Remove(path); });
    // Only the list is refreshed afterwards; the element counts stay as they were.
    UpdateFiles(folder_);
}

void Form3::DeleteAll(const QString& extension)
{
    if (!editor_ || folder_.isEmpty())
        return;
    const QDir folder(folder_);
    // Names are gathered before the edit starts, and the slide file is skipped inside the edit
    // even if it matches the pattern.
    const QStringList names = folder.entryList({QStringLiteral("*.") + extension}, QDir::Files);
    editor_->EditFiles(QStringLiteral("Удалить файлы ") + extension.toUpper(), QString(), [&](TAGame&, SlideFiles& files) {
        for (const QString& name : names)
            if (!IsSlideFile(name))
                files.Remove(folder.filePath(name));
    });
    // RefreshState recounts the elements and also relists the folder.
    RefreshState();
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    // The preview goes black while a mouse button is held on it.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress)
        Picture1->SetBackColor(0);
    else if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease)
        Picture1->SetBackColor(kWhite);
    // The events are passed on to the base filter rather than consumed here.
    return QDialog::eventFilter(watched, event);
}

void Form3::Apply()
{
    if (!editor_ || !host_.view)
        return;
    // All four boxes are read before the edit, because the RefreshState that follows clears
    // convert and lock.
    const bool quests = chkQuests->isChecked();
    const bool ansers = chkAnsers->isChecked();
    const bool convert = chkSlideConvert->isChecked();
    const bool lock = chkSlideLock->isChecked();
    failed_ = 0;
    // Conversion, type switch, lock and the return to block 0 all happen inside this single
    // EditFiles call.
    editor_->EditFiles(QStringLiteral("Управление картинками"), QString(), [&](TAGame& doc, SlideFiles& files) {
        if (quests) {
            // Pictures are drawn while the kind still has its computed type; PlainPictures
            // switches the type only afterwards.
            ConvertQuests(files);
            if (convert)
                PlainPictures(doc, CP::QuestType, CP::QuestBlendT, true);
        }
        if (ansers) {
            ConvertAnsers(files);
            if (convert)
                PlainPictures(doc, CP::AnserType, CP::AnserBlendT, false);
        }
        if (lock)
            doc.SetCProp(CP::Lock, 1);
        // Block 0 is shown last, after a DEFIS answer conversion may have stepped the view through
        // every block.
        if (host_.showBlock)
            host_.showBlock(0);
    });
    // Storing comes after the edit, so the written file holds the slide with its lock set.
    if (lock)
        editor_->Store(ToQt(Slide().SlidePath()));
    // When convert was checked the converted kinds now count zero, so their boxes are disabled
    // here.
    RefreshState();
    suppressed_ = true;
    chkQuests->setChecked(false);
    chkAnsers->setChecked(false);
    suppressed_ = false;
    if (failed_ > 0)
        platform::services().messageBox(QStringLiteral("Не удалось сохранить картинок: %1.").arg(failed_),
                                        windowTitle(), platform::MessageIcon::Information,
                                        platform::MessageButtons::Ok, platform::MessageResult::Ok);
}

void Form3::ConvertQuests(SlideFiles& files)
{
    // Indices run from 1 to the quest count. The view is redrawn afterwards because each element
    // was moved and drawn for saving.
    for (int i = 1; i <= Slide().GetQuestNumber(); ++i)
        SaveElementPicture(true, i, files);
    host_.view->Redraw();
}

void Form3::ConvertAnsers(SlideFiles& files)
{
    // DEFIS answers are saved block by block from the block view; other games draw each answer at
    // its own position.
    if (gameType_ == GameType::Defis) {
        for (int block = 1; block <= Slide().BlockCount(); ++block)
            SaveDefisBlockAnsers(block, files);
    } else {
        for (int i = 1; i <= Slide().GetAnserNumber(); ++i)
            SaveElementPicture(false, i, files);
    }
    host_.view->Redraw();
}

void Form3::SaveElementPicture(bool quest, int index, SlideFiles& files)
{
    const TAGame& doc = Slide();
    const auto& elements = quest ? host_.view->cQuest : host_.view->cAnser;
    // Element lists are indexed from 1, so saving index 3 needs at least 4 entries. Indices
    // outside the list are skipped without counting a failure.
    if (index < 1 || index >= int(elements.size()))
        return;
    int block = 0;
    int episode = 0;
    // Block and episode come from the document and form the picture name the element is saved
    // under.
    quest ? doc.GetQuestIndexes(index, block, episode) : doc.GetAnserIndexes(index, block, episode);
    // Every DEFIS question stands at one place in its block view.
    const Variant pos = quest ? doc.QuestPos(index) : doc.AnserPos(index);
    const QPoint place = quest && gameType_ == GameType::Defis
                             ? QPoint(doc.CPropLong(CP::DefisQuestX), doc.CPropLong(CP::DefisQuestY))
                             : QPoint(RecordLong(pos, Pos::Left), RecordLong(pos, Pos::Top));
    // The element is moved and drawn before saving, so the bitmap holds its current look at its
    // place.
    elements[size_t(index)]->move(place);
    quest ? host_.view->QuestDrawObject(index) : host_.view->AnserDrawObject(index);
    SaveDrawn(elements[size_t(index)], quest ? TAGame::PQuestName(block, episode) : TAGame::PAnserName(block, episode),
              files);
}

void Form3::SaveDefisBlockAnsers(int block, SlideFiles& files)
{
    // The block view lays the answers out; each is saved where it stands there.
    if (host_.showBlock)
        host_.showBlock(block);
    const int first = Slide().GetFirstAnserIndex(block);
    for (int episode = 1; episode <= Slide().AnserCount(block); ++episode) {
        // Indices run from first+1 to first+count. With first 4 and three answers, indices 5, 6
        // and 7 are saved as episodes 1 to 3.
        const int index = first + episode;
        if (index < int(host_.view->cAnser.size()))
            SaveDrawn(host_.view->cAnser[size_t(index)], TAGame::PAnserName(block, episode), files);
    }
}

void Form3::SaveDrawn(const QWidget* element, const std::string& name, SlideFiles& files)
{
    const auto* surface = qobject_cast<const render::PictureSurface*>(element);
    // An element that is not a PictureSurface gives no bytes and counts as a failure.
    const QByteArray bytes = surface ? platform::BmpBytes(surface->Image()) : QByteArray();
    // The name is appended to folder_ with no separator added between them; chkBMP adds ".bmp"
    // after the name.
    const QString path = folder_ + ToQt(name) + (chkBMP->isChecked() ? QStringLiteral(".bmp") : QString());
    if (bytes.isEmpty() || !files.Write(path, bytes))
        ++failed_;
}
