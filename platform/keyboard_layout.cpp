/*
 * Maps Windows language identifiers to XKB group names through one fixed table. Lookups in either
 * direction try an exact name first, then a variant written as "Name (...)". Under X11, the
 * display comes from Qt's native interface, and the group names and locked group are read or set
 * through XKB. When the XKB header is absent, the reading function returns 0 and the setting
 * function returns false.
 */
#include "platform/keyboard_layout.h"
#include <QGuiApplication>
#include <array>

// Xlib's macros (None, Bool, Status, ...) clash with Qt names, so it comes last.
#if __has_include(<X11/XKBlib.h>)
#include <X11/XKBlib.h>
// Set only when XKBlib is found; it selects which pair of X11 functions is compiled below.
#define T44ED_HAVE_XKB 1
#endif

namespace platform {

namespace {

// One table row: a Windows language identifier and the XKB group name that serves it.
struct Language {
    int id;
    const char* group;
};

// Group names as xkeyboard-config describes its layouts.
constexpr std::array<Language, 24> languages{{
    {1049, "Russian"},        {1033, "English (US)"}, {2057, "English (UK)"}, {1058, "Ukrainian"},
    {1059, "Belarusian"},     {1087, "Kazakh"},       {1031, "German"},       {1036, "French"},
    {3082, "Spanish"},        {1040, "Italian"},      {1045, "Polish"},       {1029, "Czech"},
    {1051, "Slovak"},         {1038, "Hungarian"},    {1048, "Romanian"},     {1026, "Bulgarian"},
    {1050, "Croatian"},       {2074, "Serbian (Latin)"}, {3098, "Serbian"},   {1062, "Latvian"},
    {1063, "Lithuanian"},     {1061, "Estonian"},     {1055, "Turkish"},      {1032, "Greek"},
}};

}  // namespace

QString keyboardGroupName(int languageId)
{
    // A layout handle carries its language in the low word (0x04190419 is Russian).
    languageId &= 0xFFFF;
    for (const Language& language : languages)
        if (language.id == languageId)
            return QString::fromLatin1(language.group);
    return {};
}

int findKeyboardGroup(const QStringList& groupNames, int languageId)
{
    const QString wanted = keyboardGroupName(languageId);
    // An unknown language returns −1 without scanning the names.
    if (wanted.isEmpty())
        return -1;
    // An exact match is tried first, so "Russian" wins over "Russian (phonetic)" even when the
    // variant comes earlier.
    for (qsizetype i = 0; i < groupNames.size(); ++i)
        if (groupNames[i] == wanted)
            return int(i);
    // A variant of the layout, e.g. "Russian (phonetic)".
    for (qsizetype i = 0; i < groupNames.size(); ++i)
        if (groupNames[i].startsWith(wanted + QLatin1String(" (")))
            return int(i);
    return -1;
}

int keyboardLanguageOfGroup(const QString& groupName)
{
    // Reverse of the lookup above. "Russian (phonetic)" gives 1049 through the prefix loop, and
    // "Serbian (Cyrillic)" gives 3098. A bare "English" matches no row and gives 0.
    for (const Language& language : languages)
        if (groupName == QLatin1String(language.group))
            return language.id;
    for (const Language& language : languages)
        if (groupName.startsWith(QLatin1String(language.group) + QLatin1String(" (")))
            return language.id;
    return 0;
}

#ifdef T44ED_HAVE_XKB
namespace {

Display* x11Display()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a QGuiApplication, or outside X11, this returns null, which callers turn into 0 or
    // false.
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

QStringList groupNames(Display* display)
{
    QStringList names;
    // The description is used only to receive the group names and is freed in full before
    // returning.
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return names;
    keyboard->dpy = display;
    if (XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names) {
        for (int i = 0; i < XkbNumKbdGroups; ++i) {
            const Atom atom = keyboard->names->groups[i];
            // A zero atom ends the list of configured groups.
            if (atom == 0)
                break;
            char* name = XGetAtomName(display, atom);
            // A name that cannot be read is kept as an empty string, so list positions stay equal
            // to XKB group numbers.
            names << QString::fromUtf8(name ? name : "");
            if (name)
                XFree(name);
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return names;
}

}  // namespace

int activeKeyboardLanguage()
{
    Display* display = x11Display();
    if (!display)
        return 0;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return 0;
    const QStringList names = groupNames(display);
    // A locked group with no known name reports 0.
    if (state.locked_group >= names.size())
        return 0;
    return keyboardLanguageOfGroup(names[state.locked_group]);
}

bool activateKeyboardLanguage(int languageId)
{
    Display* display = x11Display();
    if (!display)
        return false;
    const int group = findKeyboardGroup(groupNames(display), languageId);
    if (group < 0)
        return false;
    // XkbLockGroup only reports whether the request was queued; XFlush sends it to the server at
    // once.
    const bool sent = XkbLockGroup(display, XkbUseCoreKbd, unsigned(group));
    XFlush(display);
    return sent;
}
#else
// Fallbacks for builds without XKB.
int activeKeyboardLanguage()
{
    return 0;
}

bool activateKeyboardLanguage(int)
{
    return false;
}
#endif

}  // namespace platform
