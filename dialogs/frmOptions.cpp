/*
 * Edits the editor settings and works with slide parameter files. Init passes in references to the
 * settings, folders, parameter set and grid steps. The dialog keeps pointers to them, so they must
 * outlive it, and the handlers return early when the pointers they need are not set. Check boxes
 * and grid boxes write straight into the settings through SetSetting, which also recomputes the
 * grid steps. Read and Save choose a file through the platform file dialog and make it the current
 * parameter file. Read loads that file into the slide, Save writes the slide's parameters to it,
 * and По умолчанию resets the current file.
 */
#include "dialogs/frmOptions.h"
#include "platform/doc_text.h"

#include "document/file_filters.h"
#include "document/numeric.h"
#include "document/parameter_file.h"
#include "document/parameter_set.h"
#include "document/paths.h"
#include "document/safe_file.h"
#include "document/slide_document.h"
#include "editing/slide_editor.h"
#include "editing/number.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {

// A parameter file holds a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxParameterFileBytes = 1u << 20;

bool IsParameterFile(const std::string& path)
{
    // The file is decoded into a throwaway set, so checking a file never changes the current
    // parameters.
    std::vector<uint8_t> bytes;
    ParameterSet scratch;
    // The size cap is passed to ReadWholeFile; a false from either the read or the decode makes
    // the file count as not a parameter file.
    return ReadWholeFile(path, bytes, kMaxParameterFileBytes) &&
           DecodeParameterFile(bytes.data(), bytes.size(), scratch);
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Опции редактора"));

    fraAsk = new QGroupBox(QStringLiteral("Запрос"), this);
    chkAskClose = new QCheckBox(QStringLiteral("Запрашивать завершение работы"), fraAsk);
    chkAskBloAd = new QCheckBox(QStringLiteral("Запрашивать добавление блока"), fraAsk);
    chkAskBloDe = new QCheckBox(QStringLiteral("Запрашивать удаление блока"), fraAsk);
    chkAskLabAd = new QCheckBox(QStringLiteral("Запрашивать добавление надписи"), fraAsk);
    chkAskLabDe = new QCheckBox(QStringLiteral("Запрашивать удаление надписи"), fraAsk);
    auto* askLayout = new QVBoxLayout(fraAsk);
    for (QCheckBox* box : {chkAskClose, chkAskBloAd, chkAskBloDe, chkAskLabAd, chkAskLabDe})
        askLayout->addWidget(box);

    fraSnap = new QGroupBox(QStringLiteral("Привязка объектов"), this);
    chkUseGrid = new QCheckBox(QStringLiteral("Привязывать объекты к сетке"), fraSnap);
    chkUseHintGrid = new QCheckBox(QStringLiteral("Привязывать также подсказки"), fraSnap);
    sGridX = new QLabel(QStringLiteral("Сетка X:"), fraSnap);
    sGridY = new QLabel(QStringLiteral("Сетка Y:"), fraSnap);
    nGridX = new Number(fraSnap);
    nGridY = new Number(fraSnap);
    // Both grid steps range from 0 to 64, and a large step moves by 4.
    for (Number* box : {nGridX, nGridY}) {
        box->SetMinValue(0);
        box->SetMaxValue(64);
        box->SetLargeChange(4);
    }
    sGridX->setBuddy(nGridX);
    sGridY->setBuddy(nGridY);
    auto* snapLayout = new QGridLayout(fraSnap);
    snapLayout->addWidget(chkUseGrid, 0, 0, 1, 3);
    snapLayout->addWidget(chkUseHintGrid, 1, 0, 1, 3);
    snapLayout->addWidget(sGridX, 2, 0);
    snapLayout->addWidget(nGridX, 2, 1);
    snapLayout->addWidget(sGridY, 3, 0);
    snapLayout->addWidget(nGridY, 3, 1);
    snapLayout->setColumnStretch(2, 1);

    cmdParamsRead = new QPushButton(QStringLiteral("Прочитать параметры"), this);
    cmdParamsRead->setToolTip(QStringLiteral("Прочитать сохраненные параметры слайда"));
    cmdParamsSave = new QPushButton(QStringLiteral("Сохранить параметры"), this);
    cmdParamsSave->setToolTip(QStringLiteral("Сохранить параметры слайда"));
    cmdDefaultSettings = new QPushButton(QStringLiteral("По умолчанию"), this);
    cmdDefaultSettings->setToolTip(QStringLiteral("Установить все параметры слайда по умолчанию"));
    cmdOk = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {cmdParamsRead, cmdParamsSave, cmdDefaultSettings, cmdOk})
        button->setAutoDefault(false);

    auto* frames = new QVBoxLayout;
    frames->addWidget(fraAsk);
    frames->addWidget(fraSnap);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdParamsRead);
    buttons->addWidget(cmdParamsSave);
    buttons->addWidget(cmdDefaultSettings);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    auto* top = new QHBoxLayout(this);
    top->addLayout(frames);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Each pair binds a check box to its settings index; UseGrid is left out because its handler
    // also enables the hint box.
    const std::pair<QCheckBox*, int> questions[] = {{chkAskClose, ES::AskClose},
                                                    {chkAskBloAd, ES::AskBlockAdd},
                                                    {chkAskBloDe, ES::AskBlockDelete},
                                                    {chkAskLabAd, ES::AskLabelAdd},
                                                    {chkAskLabDe, ES::AskLabelDelete},
                                                    {chkUseHintGrid, ES::UseHintGrid}};
    for (const auto& [box, index] : questions)
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { SetSetting(index, on ? 1 : 0); });
    connect(chkUseGrid, &QCheckBox::toggled, this, &frmOptions::UseGridClicked);
    connect(nGridX, &Number::Change, this, [this] { SetSetting(ES::GridX, int32_t(RoundHalfEven(nGridX->Value()))); });
    connect(nGridY, &Number::Change, this, [this] { SetSetting(ES::GridY, int32_t(RoundHalfEven(nGridY->Value()))); });
    connect(cmdParamsRead, &QPushButton::clicked, this, &frmOptions::ParamsRead);
    connect(cmdParamsSave, &QPushButton::clicked, this, &frmOptions::ParamsSave);
    connect(cmdDefaultSettings, &QPushButton::clicked, this, &frmOptions::DefaultSettings);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::close);
}

void frmOptions::Init(EditorSettings& settings, EditorFolders& folders, ParameterSet& parameters, GridSteps& grid)
{
    settings_ = &settings;
    folders_ = &folders;
    parameters_ = &parameters;
    grid_ = &grid;

    // loading_ makes SetSetting ignore the toggles and value changes that setting the controls
    // emits here.
    loading_ = true;
    chkAskClose->setChecked(settings[ES::AskClose] != 0);
    chkAskBloAd->setChecked(settings[ES::AskBlockAdd] != 0);
    chkAskBloDe->setChecked(settings[ES::AskBlockDelete] != 0);
    chkAskLabAd->setChecked(settings[ES::AskLabelAdd] != 0);
    chkAskLabDe->setChecked(settings[ES::AskLabelDelete] != 0);
    chkUseGrid->setChecked(settings[ES::UseGrid] != 0);
    chkUseHintGrid->setChecked(settings[ES::UseHintGrid] != 0);
    // The hint box is enabled only when UseGrid is exactly 1.
    chkUseHintGrid->setEnabled(settings[ES::UseGrid] == 1);
    nGridX->SetValue(settings[ES::GridX]);
    nGridY->SetValue(settings[ES::GridY]);
    loading_ = false;
}

void frmOptions::SetSetting(int index, int32_t value)
{
    // Writes are dropped before Init has run and while Init fills the controls.
    if (loading_ || !settings_)
        return;
    (*settings_)[index] = value;
    // The new steps apply to the next drag, not only after the snap box is clicked or at the next start.
    if (grid_)
        *grid_ = UpdateGridSteps(*settings_);
}

void frmOptions::UseGridClicked()
{
    SetSetting(ES::UseGrid, chkUseGrid->isChecked() ? 1 : 0);
    // Reads the stored value back rather than the box, so the hint box follows what was actually
    // written.
    if (!loading_ && settings_)
        chkUseHintGrid->setEnabled((*settings_)[ES::UseGrid] == 1);
}

std::optional<frmOptions::ChosenFile> frmOptions::ChooseParameterFile(bool save)
{
    if (!folders_)
        return std::nullopt;
    // The folder is normalized before the stored file name is appended to it for the proposed
    // name.
    const std::string folder = NormalizeFolder((*folders_)[EF::ParameterFolder]);
    platform::FileDialogRequest request;
    request.owner = this;
    request.title = save ? QStringLiteral("Сохранение файла") : QStringLiteral("Открытие файла");
    request.flags = save ? platform::SaveDialogFlags : platform::OpenDialogFlags;
    request.initialFolder = ToQt(folder);
    request.fileName = ToQt(folder + (*folders_)[EF::ParameterFile]);
    // The filter string gets an extra terminating null character appended.
    request.filter = ToQt(SettingsFilter()) + QChar(0);
    request.defaultExtension = QStringLiteral("dat");

    auto& os = platform::services();
    const auto chosen = save ? os.saveFileDialog(request) : os.openFileDialog(request);
    // Cancelling, an empty file name, or a path that does not end with the file name gives no
    // file.
    if (!chosen || chosen->fileName.isEmpty() || !chosen->path.endsWith(chosen->fileName))
        return std::nullopt;
    // The folder is the path minus the file name: path dir/sub/a.dat with the name a.dat gives
    // dir/sub/, which is then normalized.
    const QString chosenFolder = chosen->path.left(chosen->path.size() - chosen->fileName.size());
    return ChosenFile{NormalizeFolder(ToStd(chosenFolder)), ToStd(chosen->fileName)};
}

// Only called with a file returned by ChooseParameterFile, which returns one only when folders_ is
// set.
void frmOptions::MakeCurrent(const ChosenFile& file)
{
    (*folders_)[EF::ParameterFolder] = file.folder;
    (*folders_)[EF::ParameterFile] = file.name;
}

void frmOptions::ParamsRead()
{
    if (!parameters_)
        return;
    const auto file = ChooseParameterFile(false);
    if (!file)
        return;
    // A missing or damaged current parameter file is replaced by the factory set; a file the user
    // merely picked to read is never overwritten.
    if (!IsParameterFile(file->folder + file->name)) {
        platform::services().messageBox(QStringLiteral("Файл не является файлом параметров слайда."),
                                        QStringLiteral("Ошибка"), platform::MessageIcon::Information,
                                        platform::MessageButtons::Ok, platform::MessageResult::Ok);
        return;
    }
    // The picked file becomes current only after it decodes, so a rejected file leaves the folders
    // unchanged.
    MakeCurrent(*file);
    const std::string path = ParameterFilePath(*folders_);
    // With doc_ set, the read runs as a named edit that applies the parameters to the slide;
    // without it, they are only read into the parameter set.
    if (doc_)
        doc_->Edit(QStringLiteral("Прочитать параметры"),
                   [this, &path](TAGame& doc) { ParametersToSlide(doc, *parameters_, path); });
    else
        ReadParameterFile(path, *parameters_);
}

void frmOptions::ParamsSave()
{
    if (!parameters_ || !doc_)
        return;
    const auto file = ChooseParameterFile(true);
    if (!file)
        return;
    MakeCurrent(*file);
    // Saving needs the slide to take the parameters from, hence the doc_ check above; the chosen
    // file becomes current before it is written.
    ParametersFromSlide(doc_->Doc(), *parameters_, ParameterFilePath(*folders_));
}

void frmOptions::DefaultSettings()
{
    if (!parameters_ || !folders_)
        return;
    // Resets the current parameter file, not one chosen here, together with the parameter set.
    ResetParameterFile(ParameterFilePath(*folders_), *parameters_);
}
