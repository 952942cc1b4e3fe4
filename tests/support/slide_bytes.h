#pragma once
#include "document/random_source.h"
#include "document/slide_document.h"
#include "document/slide_file.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

// The slide file bytes of doc. The file keeps texts under random keys; fixed keys make equal
// slides give equal bytes.
inline std::vector<uint8_t> SlideBytes(const TAGame& doc)
{
    SeededRandomSource fixedKeys(7);
    ScopedRandomSource keys(fixedKeys);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SlideFile::Encode(doc, bytes));
    return bytes;
}
