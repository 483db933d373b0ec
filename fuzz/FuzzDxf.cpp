// The DXF reader: any bytes either read into a database or fail with a
// message and no database. What was read must write, read back, and write
// again to the same bytes (the writer's promise for its own output), and
// read the same on one thread as in pieces on several.

#include "fuzz/FuzzSupport.h"

#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "dxf/DxfFile.h"

#include <memory>
#include <string>

namespace kxfuzz {

namespace {
struct Outcome {
    Acad::ErrorStatus es = Acad::eOk;
    std::wstring message;
    std::string written;
};

Outcome readAndWrite(std::string_view bytes, const std::filesystem::path& out) {
    Outcome o;
    AcDbDatabase* read = nullptr;
    o.es = kx::dxf::ReadDxfBytes(bytes, L"fuzz.dxf", read, o.message);
    std::unique_ptr<AcDbDatabase> db(read);
    if (o.es == Acad::eOk && db) {
        std::wstring why;
        if (kx::dxf::WriteDxf(*db, out, why) == Acad::eOk)
            o.written = ReadBytes(out);
    }
    return o;
}
} // namespace

// The same bytes read in pieces on several threads read as on one: the same
// drawing, or the same message.
void DxfInPieces(std::string_view bytes) {
    kx::dxf::SetReaderThreads(1);
    const Outcome one = readAndWrite(bytes, ScratchDir() / "one.dxf");
    kx::dxf::SetReaderThreads(3, 256);
    const Outcome pieces = readAndWrite(bytes, ScratchDir() / "pieces.dxf");
    kx::dxf::SetReaderThreads(0);
    Check(one.es == pieces.es, "read in pieces, the drawing read otherwise");
    Check(one.message == pieces.message, "read in pieces, the message changed: " + kx::ToUtf8(one.message) +
                                             " / " + kx::ToUtf8(pieces.message));
    Check(one.written == pieces.written, "read in pieces, the drawing written changed");
}

void Dxf(std::string_view bytes) {
    DxfInPieces(bytes);
    AcDbDatabase* const untouched = reinterpret_cast<AcDbDatabase*>(alignof(AcDbDatabase));
    AcDbDatabase* read = untouched;
    std::wstring message;
    if (kx::dxf::ReadDxfBytes(bytes, L"fuzz.dxf", read, message) != Acad::eOk) {
        Check(read == untouched, "a failed read changed the caller's pointer");
        Check(!message.empty(), "a failed read gave no message");
        return;
    }
    Check(read != nullptr && read != untouched, "a read reported success without a database");
    std::unique_ptr<AcDbDatabase> db(read);

    const std::filesystem::path first = ScratchDir() / "first.dxf", second = ScratchDir() / "second.dxf";
    Check(kx::dxf::WriteDxf(*db, first, message) == Acad::eOk,
          "a drawing that was read cannot be written: " + kx::ToUtf8(message));
    AcDbDatabase* again = nullptr;
    Check(kx::dxf::ReadDxf(first, again, message) == Acad::eOk,
          "the writer's own file does not read: " + kx::ToUtf8(message));
    std::unique_ptr<AcDbDatabase> db2(again);
    if (!db2)
        return;
    Check(kx::dxf::WriteDxf(*db2, second, message) == Acad::eOk,
          "the writer's own file cannot be written again: " + kx::ToUtf8(message));
    Check(ReadBytes(first) == ReadBytes(second), "writing the writer's own file again changed it");
}

} // namespace kxfuzz
