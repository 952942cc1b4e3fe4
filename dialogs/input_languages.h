#pragma once
class QComboBox;

// Fills the list with the keyboard languages an input field may ask for, sorted by their Russian
// names, each with its Windows language identifier as item data.
void FillLanguageList(QComboBox* list);

inline constexpr int kLanguageRussian = 1049;
inline constexpr int kLanguageEnglishUS = 1033;
