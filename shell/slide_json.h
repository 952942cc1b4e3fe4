#pragma once
#include <string>
#include <vector>

#include "shell/json.h"

class TAGame;

// The slide as JSON for the command line (docs/slide-json.md): properties by name, blocks with their
// questions and answers, title, free labels, format records and the input-field record.
Json SlideToJson(const TAGame& doc);

// Applies json to doc, a new slide, through the document's own operations. Keys that are missing keep
// the slide's values. False with a one-line reason when a key is unknown or a value has the wrong type;
// doc is then half-applied and should be discarded. Texts with characters that Windows-1251 cannot
// store add one line each to unstorable: the JSON path of the text and the characters.
bool ApplySlideJson(const Json& json, TAGame& doc, std::string& error,
                    std::vector<std::string>* unstorable = nullptr);

// Table names of the property indexes ("Algorithm", or "CProp89" / "TProp2" for unnamed ones).
std::string CPropName(int index);
std::string TPropName(int index);
