#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "document/block_order.h"

class SlideEditor;
class TAGame;

namespace editing {

class StructureView;

// "Дублировать блок", "Блок выше" and "Блок ниже" in a block view: the slide's blocks are
// reordered as one undo step and the blocks' picture files follow them in the slide folder;
// the view goes with the block. A slide without a folder gets the saved-slide message, a
// locked slide and the overview nothing.
class BlockOrderCommands {
public:
    BlockOrderCommands(SlideEditor& editor, StructureView& view) : editor_(editor), view_(view) {}

    void Duplicate();
    void MoveUp();
    void MoveDown();

private:
    // Renames the picture files, then changes the slide; false when nothing was done.
    bool Reorder(const QString& label, const std::vector<BlockFileMove>& moves,
                 const std::function<void(TAGame&)>& change);
    void Move(int by);

    SlideEditor& editor_;
    StructureView& view_;
};

}  // namespace editing
