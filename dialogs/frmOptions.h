#pragma once
#include "document/editor_settings.h"
#include <QDialog>
#include <optional>
#include <string>

class Number;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SlideEditor;
struct ParameterSet;

// "Опции редактора": the confirmation questions, snapping to the grid, and the parameter files
// (save the slide's properties as one, apply one to the slide, go back to the factory set).
// Every control takes effect at once; there is no cancel.
//
// Use: construct, SetDoc, Init, exec, destroy.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget* parent = nullptr);

    // The slide "Прочитать параметры" changes (as one undo step) and "Сохранить параметры" reads.
    SlideEditor* Doc() const { return doc_; }
    void SetDoc(SlideEditor* doc) { doc_ = doc; }

    // The run-long values the dialog edits, owned by the caller; they must outlive the dialog.
    // grid is recomputed whenever a snap setting or a grid step changes.
    void Init(EditorSettings& settings, EditorFolders& folders, ParameterSet& parameters, GridSteps& grid);

    QGroupBox* fraAsk;
    QCheckBox* chkAskClose;
    QCheckBox* chkAskBloAd;
    QCheckBox* chkAskBloDe;
    QCheckBox* chkAskLabAd;
    QCheckBox* chkAskLabDe;
    QGroupBox* fraSnap;
    QCheckBox* chkUseGrid;
    QCheckBox* chkUseHintGrid;
    QLabel* sGridX;
    Number* nGridX;
    QLabel* sGridY;
    Number* nGridY;
    QPushButton* cmdParamsRead;
    QPushButton* cmdParamsSave;
    QPushButton* cmdDefaultSettings;
    QPushButton* cmdOk;

private:
    void SetSetting(int index, int32_t value);
    void UseGridClicked();
    void ParamsRead();
    void ParamsSave();
    void DefaultSettings();
    struct ChosenFile {
        std::string folder;   // normalised, with its trailing separator
        std::string name;
    };
    // Nothing when the dialog was cancelled.
    std::optional<ChosenFile> ChooseParameterFile(bool save);
    void MakeCurrent(const ChosenFile& file);

    SlideEditor* doc_ = nullptr;
    EditorSettings* settings_ = nullptr;
    EditorFolders* folders_ = nullptr;
    ParameterSet* parameters_ = nullptr;
    GridSteps* grid_ = nullptr;
    bool loading_ = false;
};
