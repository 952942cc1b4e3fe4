#pragma once
#include <QString>
#include <string>

// The document core keeps texts and paths as UTF-8 std::string.
inline QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string ToStd(const QString& text) { return text.toStdString(); }
