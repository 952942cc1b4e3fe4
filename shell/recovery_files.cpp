/*
 * Keeps one crash-recovery copy per editor run in a folder only its user may open. WriteCopy
 * stores the slide bytes and a small text record, and RemoveCopy deletes both along with temporary
 * leftovers beside them. FindLeftCopies lists the copies of other runs whose lock it can take,
 * newest first. Each id names three sibling files built by CopyPath, RecordPath and LockPath. A
 * LeftCopy holds its id's lock for as long as it lives.
 */
#include "shell/recovery_files.h"
#include "document/safe_file.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "platform/doc_text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace recovery {

namespace {

constexpr char kRecordHead[] = "T44ED recovery 1";
// A record is a few short lines; anything much larger is not one.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

std::vector<uint8_t> ToBytes(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// ReadWholeFile gets kMaxRecordBytes as its size limit. A failed read or a failed parse returns
// false and leaves record untouched.
bool ReadRecordFile(const QString& path, Record& record)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ToStd(path), bytes, kMaxRecordBytes))
        return false;
    return ParseRecord(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), record);
}

}  // namespace

QString Folder(const QString& stateFolder)
{
    if (stateFolder.isEmpty())
        return {};
    // The slash is added after cleanPath, which would strip it, because the path builders append
    // the id directly. For example, "/home/u/" gives "/home/u/t44ed/recovery/".
    return QDir::cleanPath(stateFolder + QStringLiteral("/t44ed/recovery")) + u'/';
}

QString CopyPath(const QString& folder, const QString& id)
{
    return folder + id + QStringLiteral(".qpk");
}

QString RecordPath(const QString& folder, const QString& id)
{
    return folder + id + QStringLiteral(".rec");
}

QString LockPath(const QString& folder, const QString& id)
{
    return folder + id + QStringLiteral(".lock");
}

QByteArray RecordBytes(const Record& record)
{
    // Time is written in UTC with milliseconds, the same ISO format ParseRecord reads back. The
    // closing newline ends the host line.
    QByteArray bytes = kRecordHead;
    bytes += "\nslide=" + record.slidePath.toUtf8();
    bytes += "\ntime=" + record.time.toUTC().toString(Qt::ISODateWithMs).toUtf8();
    bytes += "\nprocess=" + QByteArray::number(record.process);
    bytes += "\nhost=" + record.host.toUtf8();
    bytes += '\n';
    return bytes;
}

bool ParseRecord(const QByteArray& bytes, Record& record)
{
    // split keeps an empty piece after the final newline. Like any line without '=', that piece is
    // skipped.
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.front() != kRecordHead)
        return false;
    // Filled locally so that a rejected record leaves the caller's record unchanged.
    Record read;
    bool hasSlide = false;
    bool hasTime = false;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "slide") {
            read.slidePath = value;
            hasSlide = true;
        } else if (key == "time") {
            read.time = QDateTime::fromString(value, Qt::ISODateWithMs);
            // The last time line decides: an unparsable one clears hasTime and rejects the whole
            // record.
            hasTime = read.time.isValid();
        } else if (key == "process") {
            read.process = value.toLongLong();
        } else if (key == "host") {
            read.host = value;
        }
    }
    if (!hasSlide || !hasTime)
        return false;
    record = read;
    return true;
}

bool MakeFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Set even when the folder already existed, so an existing folder is narrowed too.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool WriteCopy(const QString& folder, const QString& id, const std::vector<uint8_t>& slideBytes, const Record& record)
{
    // The folder may have been removed while the editor ran.
    if (!MakeFolder(folder))
        return false;
    return WriteFileSafely(ToStd(CopyPath(folder, id)), slideBytes) &&
           WriteFileSafely(ToStd(RecordPath(folder, id)), ToBytes(RecordBytes(record)));
}

void RemoveCopy(const QString& folder, const QString& id)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& path : {RecordPath(folder, id), CopyPath(folder, id)}) {
        QFile::remove(path);
        // A temporary file a killed writer left beside it.
        const QString base = QFileInfo(path).fileName();
        // For id abc, a leftover is any listed name starting with "abc.rec" or "abc.qpk" that
        // IsTemporaryFileName also accepts.
        for (const QString& name : names)
            if (name.startsWith(base) && IsTemporaryFileName(ToStd(name)))
                QFile::remove(QDir(folder).filePath(name));
    }
}

std::vector<LeftCopy> FindLeftCopies(const QString& folder, const QString& ownId)
{
    std::vector<LeftCopy> copies;
    if (folder.isEmpty())
        return copies;
    std::set<QString> ids;
    // Suffixes compared by hand: name filters would build a regular expression engine at every start.
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        for (const QLatin1String suffix : {QLatin1String(".qpk"), QLatin1String(".rec"), QLatin1String(".lock")}) {
            if (name.endsWith(suffix, Qt::CaseInsensitive)) {
                // completeBaseName drops only the last suffix, so "a.b.rec" gives id "a.b". The
                // set merges all of an id's files into one entry.
                ids.insert(QFileInfo(name).completeBaseName());
                break;
            }
        }
    }
    for (const QString& id : ids) {
        if (id == ownId)
            continue;
        LeftCopy copy;
        copy.id = id;
        // The lock lives in the LeftCopy, so it stays held while the caller looks at the copy and
        // is released when the copy object is destroyed.
        copy.lock = std::make_unique<QLockFile>(LockPath(folder, id));
        // Only a dead owner makes a lock stale, never its age: an editor may run for days.
        copy.lock->setStaleLockTime(0);
        if (!copy.lock->tryLock(0))
            continue;
        // The lock of a run that died before writing anything goes with this copy object.
        if (!QFile::exists(CopyPath(folder, id)) && !QFile::exists(RecordPath(folder, id)))
            continue;
        // A missing or unreadable record still lists the copy, with recordRead false and a default
        // record. ReadCopy then refuses it.
        copy.recordRead = ReadRecordFile(RecordPath(folder, id), copy.record);
        copies.push_back(std::move(copy));
    }
    // Ties, such as records that were never read, keep the ids' sorted order.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const LeftCopy& a, const LeftCopy& b) { return a.record.time > b.record.time; });
    return copies;
}

bool ReadCopy(const QString& folder, const LeftCopy& copy, TAGame& doc)
{
    if (!copy.recordRead)
        return false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(ToStd(CopyPath(folder, copy.id)), bytes))
        return false;
    // A slide never saved may have no identifier yet: the copy holds it as the slide had it.
    return SlideFile::Decode(doc, bytes.data(), bytes.size(), nullptr, false);
}

bool SameSlidePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // canonicalFilePath resolves links and is empty for a path that does not exist. Such a path
    // falls back to its cleaned absolute form, so "/a/./b.qpk" and "/a/b.qpk" match before the
    // file is written.
    const auto canonical = [](const QString& path) {
        const QString real = QFileInfo(path).canonicalFilePath();
        return real.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : real;
    };
    return canonical(a) == canonical(b);
}

}  // namespace recovery
