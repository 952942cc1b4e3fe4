#include "document/slide_document.h"

// Placeholder until the slide file reader and writer land; they replace this file.
bool TAGame::Store(const std::string&)
{
    return false;
}

bool TAGame::Read(const std::string&)
{
    return false;
}
