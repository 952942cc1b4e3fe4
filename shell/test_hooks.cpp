/*
 * Reads the test switches from the environment; each function returns without changing anything
 * unless T44ED_TEST_HOOKS is exactly "1". The autosave hook adjusts the options before autosave
 * uses them, and the edit hook queues a one-time slide edit on the event loop.
 */
#include "shell/test_hooks.h"
#include "document/safe_file.h"
#include "editing/slide_editor.h"
#include "platform/doc_text.h"
#include "shell/editor_state.h"
#include "shell/json.h"
#include "shell/slide_json.h"
#include <QTimer>
#include <cstdio>

bool TestHooksOn()
{
    return qEnvironmentVariable("T44ED_TEST_HOOKS") == QLatin1String("1");
}

void ApplyAutosaveTestHooks(Autosave::Options& options)
{
    if (!TestHooksOn())
        return;
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("T44ED_TEST_AUTOSAVE_MS", &ok);
    // A missing, non-numeric, zero or negative value leaves the default interval.
    if (ok && interval > 0)
        options.intervalMs = interval;
    // Compared case-insensitively; any other value keeps the normal message box.
    const QString answer = qEnvironmentVariable("T44ED_TEST_RECOVERY").toLower();
    if (answer != QLatin1String("yes") && answer != QLatin1String("no"))
        return;
    options.ask = [yes = answer == QLatin1String("yes")](const QString& text, const QString&, platform::MessageIcon,
                                                         platform::MessageButtons buttons) {
        std::fprintf(stderr, "recovery message: %s\n", text.toUtf8().constData());
        std::fflush(stderr);
        // A message with only an OK button is acknowledged, and every yes/no question gets the
        // same scripted answer.
        if (buttons == platform::MessageButtons::Ok)
            return platform::MessageResult::Ok;
        return yes ? platform::MessageResult::Yes : platform::MessageResult::No;
    };
}

void ScheduleTestEdit()
{
    if (!TestHooksOn())
        return;
    const QString path = qEnvironmentVariable("T44ED_TEST_EDIT_JSON");
    if (path.isEmpty())
        return;
    // The zero-delay timer runs the edit once control is back in the event loop.
    QTimer::singleShot(0, [path] {
        std::vector<uint8_t> bytes;
        std::string error;
        std::optional<Json> json;
        if (ReadWholeFile(ToStd(path), bytes))
            json = Json::Parse(std::string(bytes.begin(), bytes.end()), &error);
        // An unreadable file or invalid JSON skips the edit; the line printed below then carries
        // the parse error, or an empty reason when the file could not be read.
        bool applied = false;
        if (json)
            Slides().Edit(QStringLiteral("Тестовое изменение"),
                          [&](TAGame& doc) { applied = ApplySlideJson(*json, doc, error); });
        // One line is printed either way, so the test process can tell whether the edit went in.
        std::fprintf(stderr, "test edit: %s\n", applied ? "applied" : error.c_str());
        std::fflush(stderr);
    });
}
