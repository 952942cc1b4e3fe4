/*
 * Implements the scripted services double: each override first logs the request, then pops the
 * next queued answer or falls back to a fixed default. The constructor installs the object as the
 * current services and keeps the one it replaced; the destructor puts that one back. Instances
 * must therefore be destroyed in reverse order of creation.
 */
#include "tests/support/scripted_services.h"
#include <QFileInfo>

using namespace platform;

namespace {
// Moves the front value out. An empty queue gives the fallback, so an unscripted call never fails.
template <typename T>
T takeFront(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// Pairs the full path with its file name part; for example "/tmp/p/Red.dat" gives "Red.dat".
FileDialogResult resultFor(const QString& path)
{
    return FileDialogResult{path, QFileInfo(path).fileName()};
}
}  // namespace

ScriptedServices::ScriptedServices() : previous_(setServices(this)) {}

ScriptedServices::~ScriptedServices()
{
    setServices(previous_);
}

void ScriptedServices::answerOpen(const QString& path)
{
    openAnswers.push_back(resultFor(path));
}

void ScriptedServices::answerSave(const QString& path)
{
    saveAnswers.push_back(resultFor(path));
}

MessageResult ScriptedServices::messageBox(const QString& text, const QString& title, MessageIcon icon,
                                           MessageButtons buttons, MessageResult defaultButton)
{
    messages.push_back({text, title, icon, buttons, defaultButton});
    // With no scripted answer, the caller's own default button is returned.
    return takeFront(messageAnswers, defaultButton);
}

std::optional<FileDialogResult> ScriptedServices::openFileDialog(const FileDialogRequest& request)
{
    openRequests.push_back(request);
    // The template argument is written out because std::nullopt alone would not deduce T.
    return takeFront<std::optional<FileDialogResult>>(openAnswers, std::nullopt);
}

std::optional<FileDialogResult> ScriptedServices::saveFileDialog(const FileDialogRequest& request)
{
    saveRequests.push_back(request);
    return takeFront<std::optional<FileDialogResult>>(saveAnswers, std::nullopt);
}

int ScriptedServices::chooseColor(int initialColor, const std::array<int, 16>& customColors, QPoint position)
{
    colorRequests.push_back({initialColor, customColors, position});
    return takeFront(colorAnswers, -1);
}

std::optional<std::array<uint8_t, 16>> ScriptedServices::newGuid()
{
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    // The default bytes end with the call count, cast to a byte. For example, the third call has
    // 0x02 in byte 15. Scripted calls are counted too, so unscripted defaults stay distinct.
    bytes[15] = static_cast<uint8_t>(guidCalls);
    ++guidCalls;
    return takeFront<std::optional<std::array<uint8_t, 16>>>(guidAnswers, bytes);
}

double ScriptedServices::random()
{
    ++randomCalls;
    return takeFront(randomAnswers, 0.5);
}

QPoint ScriptedServices::cursorPosition()
{
    ++cursorCalls;
    return takeFront(cursorAnswers, QPoint(0, 0));
}

void ScriptedServices::activateKeyboardLayout(int languageId)
{
    activatedLayouts.push_back(languageId);
    // Keeps keyboardLayout() in step with the last activation.
    keyboardLayoutValue = languageId;
}
