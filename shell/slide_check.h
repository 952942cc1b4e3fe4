#pragma once
#include "document/slide_lint.h"

class Form1;

// "Проверка слайда": the command cmdCheckSlide (F7, and for the slide's context menu) shows the
// checklist of the window's slide; "Финишинг" shows it first while the slide has errors and goes
// on only when the teacher chooses "Продолжить".
void ConnectSlideCheck(Form1& window);

// The checklist of the window's slide in its folder.
std::vector<LintProblem> CheckWindowSlide(Form1& window);

// Shows where a problem is: an element in the overview, selected; a block's problem in that
// block's view; the rest in the overview.
void GoToProblem(Form1& window, const LintProblem& problem);
