#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TAGame;

// The recovery folder holds, per running editor, "<id>.qpk" (the slide in its file format),
// "<id>.rec" (which slide, when, which process) and "<id>.lock", held by that editor for its run.
// A copy whose lock nobody holds was left by a run that ended without closing.
namespace recovery {

struct Record {
    QString slidePath;  // empty for a slide never saved
    QDateTime time;     // when the copy was written
    qint64 process = 0;
    QString host;
};

// "<stateFolder>/t44ed/recovery/"; empty when stateFolder is empty.
QString Folder(const QString& stateFolder);
QString CopyPath(const QString& folder, const QString& id);
QString RecordPath(const QString& folder, const QString& id);
QString LockPath(const QString& folder, const QString& id);

QByteArray RecordBytes(const Record& record);
// False for anything but a record this program wrote.
bool ParseRecord(const QByteArray& bytes, Record& record);

// Creates the folder (only the user may look in: the copies tell what a teacher was writing).
bool MakeFolder(const QString& folder);

// Both files through the safe writer: the copy first, so a record always has its copy.
bool WriteCopy(const QString& folder, const QString& id, const std::vector<uint8_t>& slideBytes,
               const Record& record);
void RemoveCopy(const QString& folder, const QString& id);

// A copy left by another run. Its lock is held by this process while the copy is looked at.
struct LeftCopy {
    QString id;
    Record record;
    bool recordRead = false;
    std::unique_ptr<QLockFile> lock;
};

// The left copies in folder, newest first; copies of running editors (and ownId) are not among them.
std::vector<LeftCopy> FindLeftCopies(const QString& folder, const QString& ownId);
// The slide of a left copy; false when the copy or its record does not read.
bool ReadCopy(const QString& folder, const LeftCopy& copy, TAGame& doc);

// Same slide file, whatever way the two paths spell it.
bool SameSlidePath(const QString& a, const QString& b);

}  // namespace recovery
