#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// Geometry of the DEFIS and INFIS layouts and of the standard labels, kept apart from the
// widgets so that it can be computed and checked without a canvas.

// Computed places stay within this distance of the canvas origin, whatever the settings.
inline constexpr int kMaxLayoutCoordinate = 1 << 20;

// The view layout: the answers of one block flowed in rows, left to right.
struct DefisRowParams {
    int top = 0;          // top of the first row
    int left = 0;         // DefisAnserL
    int right = 0;        // DefisAnserR
    int gapX = 0;         // DefisAnserX
    int gapY = 0;         // DefisAnserY
    int canvasWidth = 0;
};

// Top of a block's first answer row: the block's question top shifted as the current block's
// question (DefisQuestY) is shifted against its rows (DefisAnserT).
int DefisAnserRowsTop(int questTop, int defisAnserT, int defisQuestY);

// Top-left of each answer. The row height is that of the first answer; an answer that would
// pass the right margin starts a new row, even the first one.
std::vector<QPoint> DefisAnserRows(const std::vector<QSize>& ansers, const DefisRowParams& p);

// The game layout: one slot per answer, spread evenly in columns along a reference line.
struct DefisSlotParams {
    int left = 0;         // DefisAnserL
    int right = 0;        // DefisAnserR
    int lineTop = 0;      // DefisT
    int gapX = 0;         // DefisX
    int gapY = 0;         // DefisY
    int canvasWidth = 0;
    bool growUp = false;  // RunDefis = 1: rows grow upward and the label sits below the line
    int labelHeight = 0;  // the slot label's height (the standard-label line height)
};

struct DefisSlotLayout {
    int columns = 1;
    int step = 0;         // width of one column
    QPoint label;         // top-left of the slot label sHintD
    std::vector<QRect> places;  // one per slot
};

// Slots take the sizes of the answers. When not even one slot fits across, the slots stand
// in one column.
DefisSlotLayout DefisSlotRows(const std::vector<QSize>& ansers, const DefisSlotParams& p);

// A standard label as the layout wants it: shown or not, caption and top-left. Its width is
// fitted to the caption by the canvas; its height is the standard-label line height.
struct LabelPlacement {
    bool shown = false;
    QString caption;
    QPoint pos;
};

// Label text with the block's number: text + " 2 из 5:" + spaces.
QString BlockNumberCaption(const QString& labelText, int block, int count, const QString& spaces);

// The standard labels of the DEFIS block view.
struct DefisLabelParams {
    QString questText;    // question label text of the drawing settings
    QString anserText;    // answer label text
    QString hintText;     // hint label text
    QString spaces;       // the outer spaces S
    int block = 0;
    int count = 0;        // block count
    int hasQuest = 0;
    int useIdleQ = 0, useIdleA = 0, useIdleH = 0;
    int questX = 0, questY = 0;    // DefisQuestX, DefisQuestY
    int anserL = 0, anserT = 0;    // DefisAnserL, DefisAnserT
    int deltaY = 0;                // HDeltaY
    int lineHeight = 0;
};

struct DefisBlockLabels {
    LabelPlacement quest, anser, hint;
};

DefisBlockLabels DefisStandardLabels(const DefisLabelParams& p);

// The standard labels and the "Верно" box outside the DEFIS block view.
struct StandardLabelParams {
    int state = 0;                 // 0 idle-time view, 1 game-time view
    QString questText, anserText, hintText, spaces;
    int totalAnsers = 0;
    int useQ = 0, useA = 0, useH = 0;       // the switches of the state's view
    QPoint questPos, anserPos, hintPos;     // the positions of the state's view
    int useRight = 0, rightAuto = 0;
    QRect rightRect;               // RightLeft, RightTop, RightWidth, RightHeight
};

struct StandardLabels {
    LabelPlacement quest, anser, hint;
    bool rightShown = false;
    QRect rightRect;
};

StandardLabels PlaceStandardLabelsLayout(const StandardLabelParams& p);

// Final visibility of the game-view items at the end of a redraw.
struct GameViewItems {
    bool next = false;      // imgNext
    bool inputHint = false; // sHintI
    bool right = false;     // picRight
    bool hide = false;      // imgHide
    bool episode = false;   // imgEpisode
};

GameViewItems GameViewVisibility(int mode, int state, int useRight, int rightAuto);

// ssRight inside picRight: centred both ways once fitted to its caption.
QRect CentredInBox(QSize inner, QSize label);

// An input field: left, top and width of the answer rectangle; one pixel above the smallest
// height a one-line field allows for its font.
QRect InfisFieldRect(const QRect& anserPos, int minOneLineHeight);
