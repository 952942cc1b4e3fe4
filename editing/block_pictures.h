#pragma once
#include "document/block_order.h"

#include <QString>
#include <QStringList>
#include <vector>

class SlideFiles;
class TAGame;

namespace editing {

// The picture files of the slide folder that reordered blocks take with them: a question's or
// answer's file ("Q0203", also with an extension, "Q0203.bmp") gets the name of its element's
// new place.
struct PicturePlan {
    struct Step {
        QString from;  // file names in the slide folder
        QString to;
        bool copy = false;
    };
    std::vector<Step> steps;
    // Files that would be overwritten, or taken for a picture of a moved element, without being
    // the picture of an element that moves: the plan must not run while there are any.
    QStringList blocked;
};

// before and after are the slide around the reordering; moves say which block's files go where.
PicturePlan PlanBlockPictures(const QString& folder, const TAGame& before, const TAGame& after,
                              const std::vector<BlockFileMove>& moves);

// Carries the plan out all or nothing through files (so the action's undo step puts every file
// back): each file first goes to a temporary name, then to its new one, and no file is ever
// written over. The names that could not be moved or copied, with every file back where it
// was; empty on success.
QStringList ApplyPicturePlan(const QString& folder, const PicturePlan& plan, SlideFiles& files);

}  // namespace editing
