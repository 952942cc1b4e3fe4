#pragma once
#include <string>

class TAGame;

// Whether a file of the slide folder is one of the slide's own pictures: the background
// "S0000" or the picture of a question or answer the slide holds ("Q"/"A", block, position,
// as PQuestName/PAnserName write them), with or without an extension.
bool IsSlidePictureName(const TAGame& slide, const std::string& fileName);
