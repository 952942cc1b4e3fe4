#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class SlideEditor;
class SlideFiles;
class TAGame;

namespace render {
class PictureSurface;
class SlideView;
}  // namespace render

// What the finishing dialog needs of the main window.
struct Form3Host {
    render::SlideView* view = nullptr;        // the canvas whose elements are baked
    std::function<void(int block)> showBlock; // makes the block current (and draws it)
    QString helpFile;                         // empty: there is no help
};

// "Управление картинками", the finishing step of a saved slide: the files of the slide folder with
// a preview and deletions, and the baking of questions and answers whose look is computed when
// drawn (text, area, or a picture with a transparent background) into bitmaps under their picture
// names, optionally switching the slide to plain pictures and locking it. Each deletion and the
// whole of one "Применить" are one undo step each, files included.
//
// Use: construct, SetDoc, Init, exec, destroy.
class Form3 : public QDialog
{
    Q_OBJECT

public:
    explicit Form3(QWidget* parent = nullptr);

    void SetDoc(SlideEditor* editor) { editor_ = editor; }
    void Init(const Form3Host& host);
    // Empties the preview, disables "Удалить" and lists the folder's files again.
    void UpdateFiles(const QString& folder);

    QListWidget* File1;
    render::PictureSurface* Picture1;
    QLabel* sQuests;
    QLabel* sAnsers;
    QCheckBox* chkQuests;
    QCheckBox* chkAnsers;
    QCheckBox* chkBMP;
    QCheckBox* chkSlideConvert;
    QCheckBox* chkSlideLock;
    QPushButton* cmdApply;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdBMPDelete;
    QPushButton* cmdGIFDelete;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TAGame& Slide() const;
    void RefreshState();
    int CountQuests() const;
    int CountAnsers() const;
    void UpdateChecks();
    void FileClicked();
    void DeleteSelected();
    void DeleteAll(const QString& extension);
    void Apply();
    void ConvertQuests(SlideFiles& files);
    void ConvertAnsers(SlideFiles& files);
    // SaveQuestPicture / SaveAnserPicture: the element drawn at its place and saved under its name.
    void SaveElementPicture(bool quest, int index, SlideFiles& files);
    void SaveDefisBlockAnsers(int block, SlideFiles& files);
    // Saves the element's drawn image as a bitmap under the name; counts a failure.
    void SaveDrawn(const QWidget* element, const std::string& name, SlideFiles& files);
    QString SelectedPath() const;

    SlideEditor* editor_ = nullptr;
    Form3Host host_;
    int gameType_ = 0;
    QString folder_;
    bool suppressed_ = false;
    int failed_ = 0;  // bitmaps of the current "Применить" that could not be written
};
