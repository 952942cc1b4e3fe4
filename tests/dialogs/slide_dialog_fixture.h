#pragma once
#include "document/slide_document.h"
#include "document/text_codec.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "tests/support/scripted_services.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A slide behind an editor, prepared by the test before a dialog opens on it.
class SlideDialogFixture : public ::testing::Test
{
protected:
    TAGame& Prepare() { return const_cast<TAGame&>(editor.Doc()); }
    const TAGame& Doc() const { return editor.Doc(); }
    // What the test prepared is where the history starts.
    void StartHistory() { editor.Replace(std::make_unique<TAGame>(editor.Doc())); }

    static QString Text(const Variant& encoded) { return ToQt(DecodeText(encoded)); }

    ScriptedServices os;
    SlideEditor editor{std::make_unique<TAGame>()};
};
