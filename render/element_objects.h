#pragma once
#include <QImage>
#include <QString>

#include "render/draw_write_backs.h"
#include "render/element_text.h"

class TAGame;

namespace render {

class PictureSurface;
class ElementSurface;

// The part of the drawing-settings cache that questions and answers are drawn with.
struct ElementDrawSettings {
    ElementKindSettings quest;  // CProp 54..63, QuestExt
    ElementKindSettings anser;  // CProp 64..73, AnserExt
    int touchColor = 10485952;  // CProp 11
    int touchBorder = 2;        // CProp 88
};

ElementDrawSettings LoadElementDrawSettings(const TAGame& doc);

// Built-in 48 x 23 pictures of picture-type elements without a file.
const QImage& QuestPlaceholder();
const QImage& AnserPlaceholder();

// Redraw one element's look where it stands (picture, text or area by the kind's type).
void QuestDrawObject(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
                     const ElementDrawSettings& settings, int index);
void AnserDrawObject(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
                     const ElementDrawSettings& settings, int index);

// Place element `index` at its stored rectangle (at least 16 x 16), load its picture
// (block, episode name the file), draw it, show it; its real rectangle goes to out.
void DrawQuest(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
               const ElementDrawSettings& settings, int index, int block, int episode, DrawWriteBacks& out);
void DrawAnser(ElementSurface& element, const PictureSurface& canvas, const TAGame& doc,
               const ElementDrawSettings& settings, int index, int block, int episode, DrawWriteBacks& out);

// "Блок b, вопрос e из n" / "Блок b, ответ e из n".
QString QuestToolTip(int block, int episode, int count);
QString AnserToolTip(int block, int episode, int count);

// Pictures are recognised by their content.
// Missing file or empty path: no picture. Undecodable: the previous picture stays.
void LoadPictureOrClear(PictureSurface& surface, const QString& path);
// Empty path: nothing. Missing file: the placeholder. Undecodable: the previous picture stays.
void LoadPictureOrDefault(PictureSurface& surface, const QString& path, const QImage& placeholder);

}  // namespace render
