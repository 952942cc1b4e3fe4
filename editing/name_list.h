#pragma once
#include <QString>
#include <QStringList>

// File names for a message: a few of them, and "…" when there are more. The teacher needs an
// idea, not an inventory.
inline QString ShortNameList(const QStringList& names, int shown = 5)
{
    QString list = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        list += QStringLiteral(" …");
    return list;
}
