#pragma once

class QDialog;
class QLayout;
class QPushButton;

namespace arrange_dialog {

// The shared frame of the small arranging dialogs: a title bar without a close box, content
// above, "Ok" (default, accepts) and "Отмена" (Esc, rejects) below, a fixed size.
void Finish(QDialog& dialog, QLayout* content, QPushButton* apply, QPushButton* cancel);

}  // namespace arrange_dialog
