#pragma once
// Reading a DXF file into a new drawing database and writing a database out.

#include "base/AcadErrorStatus.h"

#include <filesystem>
#include <string>

class AcDbDatabase;
class AcDbEntity;
struct resbuf;

namespace kx::dxf {

// Reads the file into a new database. On success `out` is the database (the
// caller owns it); on failure `out` is left as it was, nothing is kept and
// `message` says, in the host's language, what is wrong and on which line
// ("第 12 行：..."), without naming the file (the caller does).
Acad::ErrorStatus ReadDxf(const std::filesystem::path& path, AcDbDatabase*& out, std::wstring& message);
// The same from bytes in memory; `name` becomes the database's file name.
Acad::ErrorStatus ReadDxfBytes(std::string_view bytes, const std::wstring& name, AcDbDatabase*& out,
                               std::wstring& message);

// Writes the database as DXF in the version it was read in (R2000 to R2018;
// older drawings as R2000, a new database as R2018), in the drawing's code
// page before R2007 and UTF-8 after. The target is replaced only when the
// whole file is written; on failure it is untouched and `message` says why.
Acad::ErrorStatus WriteDxf(const AcDbDatabase& db, const std::filesystem::path& path, std::wstring& message);

// How many helper threads format a large drawing's blocks and spaces while
// the caller writes what they formatted: 0 (the default) as many as the
// machine has, up to 8; 1 none, the caller formats everything. The bytes
// written are the same either way.
void SetWriterThreads(unsigned count);

// How many threads at most read a large ENTITIES section, in pieces of
// about `pieceBytes` (0: the default): 0 (the default) as many as the
// machine has, up to 8; 1 only the caller's. The database read is the same
// either way.
void SetReaderThreads(unsigned count, std::size_t pieceBytes = 0);
// In how many pieces the last read on this thread read its ENTITIES section
// on several threads; 0 when it read the section on its own.
std::size_t ReadAheadPieces();

// The suite's model entities come back from plain entities that carry the
// application's extended data: after an entity is read, the reviver of each
// application in its extended data may return a replacement, which takes
// over the entity's handle, owner, properties and extended data. A
// replacement of a subclass of the entity's class keeps the groups kept from
// the file as well; one of another class (a model member that some program
// drew as a line) keeps only the application groups and those of the common
// entity record. Returning null keeps the entity as read. The reviver gets the
// entity as read (not yet in the database) and its extended data.
using EntityReviver = AcDbEntity* (*)(const AcDbEntity& read, const resbuf* xdata);
void RegisterEntityReviver(const std::wstring& appName, EntityReviver fn);
void UnregisterEntityReviver(const std::wstring& appName);

} // namespace kx::dxf
