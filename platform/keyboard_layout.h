#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// XKB group names by Windows language identifier, e.g. 1049 -> "Russian", or by layout handle
// (0x04190419 -> "Russian"); empty when unknown.
QString keyboardGroupName(int languageId);
// The group among groupNames (in XKB order) that serves languageId, or -1.
int findKeyboardGroup(const QStringList& groupNames, int languageId);
// The language served by a group name, or 0.
int keyboardLanguageOfGroup(const QString& groupName);

// Under X11: the language of the locked XKB group, or 0 when it cannot be told.
int activeKeyboardLanguage();
// Under X11: locks the group of that language when one is configured; otherwise nothing.
bool activateKeyboardLanguage(int languageId);

}  // namespace platform
