#include "ed/EditorCalls.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "base/PathText.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "base/WinTypes.h"
#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "ed/CommandLine.h"
#include "ed/CommandStack.h"
#include "ed/InputStream.h"
#include "ed/PromptEngine.h"
#include "ed/SelectionSets.h"
#include "ed/SysVars.h"

using namespace kx::ed;

namespace {

std::wstring Trim(std::wstring_view s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == L'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
        s.remove_suffix(1);
    return std::wstring(s);
}

std::wstring Number(double v) {
    std::wstring s = kx::Format(L"%.17g", v);
    return s;
}

// A source that gives its own items first, then those of the source below.
class PrefixSource : public InputSource {
public:
    PrefixSource(std::vector<std::wstring> items, std::shared_ptr<InputSource> below)
        : mItems(std::move(items)), mBelow(std::move(below)) {}
    std::optional<std::wstring> NextItem(std::wstring_view prompt) override {
        if (mNext < mItems.size())
            return mItems[mNext++];
        return mBelow ? mBelow->NextItem(prompt) : std::nullopt;
    }
    bool IsTerminal() const override { return mNext >= mItems.size() && mBelow && mBelow->IsTerminal(); }
    bool HasOwnItems() const { return mNext < mItems.size(); }
    std::optional<std::wstring> TakeOwn() {
        if (mNext < mItems.size())
            return mItems[mNext++];
        return std::nullopt;
    }

private:
    std::vector<std::wstring> mItems;
    std::size_t mNext = 0;
    std::shared_ptr<InputSource> mBelow;
};

std::wstring HandleOf(AcDbObjectId id) {
    const AcDbObject* o = id.isNull() ? nullptr : kx::PeekObject(id);
    return o ? o->handle().text() : std::wstring();
}

// The answers of a command call as items.
bool AppendItem(int type, const resbuf* rb, std::va_list* args, std::vector<std::wstring>& items) {
    switch (type) {
    case RTSTR: {
        const ACHAR* s = rb ? rb->resval.rstring : va_arg(*args, const ACHAR*);
        items.push_back(s ? s : L"");
        return true;
    }
    case RTREAL:
    case RTANG:
        items.push_back(Number(rb ? rb->resval.rreal : va_arg(*args, double)));
        return true;
    case RTSHORT:
        items.push_back(std::to_wstring(rb ? rb->resval.rint : va_arg(*args, int)));
        return true;
    case RTLONG:
        items.push_back(std::to_wstring(rb ? rb->resval.rlong : va_arg(*args, int)));
        return true;
    case RTPOINT:
    case RT3DPOINT: {
        const ads_real* p = rb ? rb->resval.rpoint : va_arg(*args, const ads_real*);
        if (!p)
            return false;
        items.push_back(type == RTPOINT ? Number(p[0]) + L"," + Number(p[1])
                                        : Number(p[0]) + L"," + Number(p[1]) + L"," + Number(p[2]));
        return true;
    }
    case RTENAME: {
        const Adesk::Int64* n = rb ? rb->resval.rlname : va_arg(*args, const Adesk::Int64*);
        const std::wstring h = n ? HandleOf(EntityId(n)) : std::wstring();
        if (h.empty())
            return false;
        items.push_back(L"handle " + h);
        return true;
    }
    case RTPICKS: {
        const Adesk::Int64* n = rb ? rb->resval.rlname : va_arg(*args, const Adesk::Int64*);
        SelectionSet* set = n ? FindSet(n) : nullptr;
        if (!set)
            return false;
        std::wstring line;
        for (AcDbObjectId id : set->Ids()) {
            const std::wstring h = HandleOf(id);
            if (!h.empty())
                line += (line.empty() ? L"handle " : L",") + h;
        }
        if (!line.empty())
            items.push_back(line);
        items.push_back(L"");
        return true;
    }
    default:
        return false;
    }
}

int RunItems(std::vector<std::wstring> items) {
    if (items.empty())
        return RTNORM;
    auto previous = CurrentInputSource();
    auto prefix = std::make_shared<PrefixSource>(std::move(items), previous);
    SetInputSource(prefix);
    int result = RTNORM;
    while (auto name = prefix->TakeOwn()) {
        if (Trim(*name).empty())
            continue;
        switch (RunCommand(*name)) {
        case CommandOutcome::Ran:
            break;
        case CommandOutcome::Cancelled:
            result = RTCAN;
            break;
        default:
            result = RTERROR;
            break;
        }
        if (result != RTNORM)
            break;
    }
    SetInputSource(previous);
    return result;
}

} // namespace

int acedGetVar(const ACHAR* sym, resbuf* result) {
    if (!sym || !result)
        return RTERROR;
    const std::optional<SysValue> v = GetSysVar(sym);
    if (!v)
        return RTERROR;
    result->rbnext = nullptr;
    if (auto* s = std::get_if<Adesk::Int16>(&*v)) {
        result->restype = RTSHORT;
        result->resval.rint = *s;
    } else if (auto* l = std::get_if<Adesk::Int32>(&*v)) {
        result->restype = RTLONG;
        result->resval.rlong = *l;
    } else if (auto* r = std::get_if<double>(&*v)) {
        result->restype = RTREAL;
        result->resval.rreal = *r;
    } else if (auto* t = std::get_if<std::wstring>(&*v)) {
        result->restype = RTSTR;
        result->resval.rstring = acutNewString(t->c_str());
    } else {
        const SysPoint& p = std::get<SysPoint>(*v);
        result->restype = RT3DPOINT;
        for (int i = 0; i < 3; ++i)
            result->resval.rpoint[i] = p[i];
    }
    return RTNORM;
}

int acedSetVar(const ACHAR* sym, const resbuf* val) {
    if (!sym || !val)
        return RTERROR;
    SysValue v;
    switch (val->restype) {
    case RTSHORT:
        v = static_cast<Adesk::Int16>(val->resval.rint);
        break;
    case RTLONG:
        v = static_cast<Adesk::Int32>(val->resval.rlong);
        break;
    case RTREAL:
    case RTANG:
        v = val->resval.rreal;
        break;
    case RTSTR:
        v = std::wstring(val->resval.rstring ? val->resval.rstring : L"");
        break;
    case RTPOINT:
        v = SysPoint{val->resval.rpoint[0], val->resval.rpoint[1], 0.0};
        break;
    case RT3DPOINT:
        v = SysPoint{val->resval.rpoint[0], val->resval.rpoint[1], val->resval.rpoint[2]};
        break;
    default:
        return RTREJ;
    }
    switch (SetSysVar(sym, v)) {
    case SetResult::Ok:
        return RTNORM;
    case SetResult::Unknown:
        return RTERROR;
    default:
        return RTREJ;
    }
}

int acedCommand(int rtype, ...) {
    std::vector<std::wstring> items;
    std::va_list args;
    va_start(args, rtype);
    bool ok = true;
    for (int type = rtype; type != 0 && type != RTNONE; type = va_arg(args, int))
        if (!AppendItem(type, nullptr, &args, items)) {
            ok = false;
            break;
        }
    va_end(args);
    if (!ok)
        return RTERROR;
    return RunItems(std::move(items));
}

int acedCmd(const resbuf* rbp) {
    std::vector<std::wstring> items;
    for (const resbuf* rb = rbp; rb; rb = rb->rbnext)
        if (!AppendItem(rb->restype, rb, nullptr, items))
            return RTERROR;
    return RunItems(std::move(items));
}

int acedAlert(const ACHAR* msg) {
    // A message box with one OK button, answered like the others: "ok" (or a
    // start of it), an empty item or "*cancel*"; the end of input closes it.
    Print(L"\n");
    Print(msg ? msg : L"");
    for (;;) {
        std::optional<std::wstring> item = NextItem(L"\n[ok] <ok>: ");
        if (!item)
            return RTNORM;
        const std::wstring t = Trim(*item);
        if (t.empty() || PromptSession::IsCancel(t) ||
            (t.size() <= 2 && kx::CompareNoCase(t, std::wstring(L"ok").substr(0, t.size())) == 0))
            return RTNORM;
        Print(L"\n回答“" + t + L"”不是此消息框的按钮。");
    }
}

namespace {
std::vector<std::wstring>& SupportFolders() {
    static std::vector<std::wstring> folders;
    return folders;
}
} // namespace

void kx::ed::SetSupportPaths(const std::vector<std::wstring>& folders) {
    SupportFolders() = folders;
    kx::SetSupportPaths(folders);
}

std::wstring kx::ed::FindFile(const std::wstring& name, AcDbDatabase* db) {
    namespace fs = std::filesystem;
    if (name.empty())
        return {};
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    std::vector<ACHAR> buf(4096);
    if (acdbHostApplicationServices()->findFile(buf.data(), static_cast<int>(buf.size()), name.c_str(), db) ==
        Acad::eOk)
        return buf.data();
    // The same places again, with the name compared without case.
    const fs::path given = kx::PathFromText(name);
    std::vector<fs::path> folders;
    if (given.has_parent_path()) {
        folders.push_back(given.parent_path());
    } else {
        const ACHAR* dbFile = nullptr;
        if (db && db->getFilename(dbFile) == Acad::eOk && dbFile && *dbFile)
            folders.push_back(kx::PathFromText(dbFile).parent_path());
        folders.push_back(fs::path("."));
        for (const std::wstring& f : SupportFolders())
            folders.push_back(kx::PathFromText(f));
    }
    const std::wstring wanted = kx::PathText(given.filename());
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (kx::CompareNoCase(kx::PathText(it->path().filename()), wanted) == 0 &&
                it->is_regular_file(ec))
                return kx::PathText(fs::absolute(it->path(), ec));
        }
    }
    return {};
}

int acedFindFile(const ACHAR* fname, ACHAR* result, std::size_t nBufLen) {
    if (!fname || !*fname || !result || nBufLen == 0)
        return RTERROR;
    const std::wstring found = kx::ed::FindFile(fname);
    if (found.empty() || found.size() >= nBufLen)
        return RTERROR;
    std::wcscpy(result, found.c_str());
    return RTNORM;
}

int acedFindFile(const ACHAR* fname, ACHAR* result) {
    return acedFindFile(fname, result, MAX_PATH);
}

int acedGetFileNavDialog(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, const ACHAR* dlgname,
                         int flags, resbuf** result) {
    if (!result)
        return RTERROR;
    *result = nullptr;
    const std::wstring prompt = L"\n" + std::wstring(title && *title ? title : L"选择文件") + L": ";
    for (;;) {
        std::optional<std::wstring> item = NextItem(prompt);
        if (!item || PromptSession::IsCancel(*item) || kx::CompareNoCase(Trim(*item), L"cancel") == 0) {
            NoteCancel();
            return RTCAN;
        }
        std::wstring path = Trim(*item);
        if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"')
            path = path.substr(1, path.size() - 2);
        if (path.empty()) {
            if (!defawlt || !*defawlt) {
                NoteCancel();
                return RTCAN;
            }
            path = defawlt;
        }
        std::error_code ec;
        if (!(flags & 1) && !std::filesystem::is_regular_file(kx::PathFromText(path), ec)) {
            Print(L"\n找不到文件 " + path + L"。");
            continue;
        }
        resbuf* rb = acutNewRb(RTSTR);
        if (!rb)
            return RTERROR;
        rb->resval.rstring = acutNewString(path.c_str());
        *result = rb;
        return RTNORM;
    }
}

int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags, resbuf* result) {
    if (!result)
        return RTERROR;
    resbuf* rb = nullptr;
    const int rc = acedGetFileNavDialog(title, defawlt, ext, nullptr, flags, &rb);
    if (rc == RTNORM) {
        result->restype = RTSTR;
        result->resval.rstring = rb->resval.rstring;
        rb->resval.rstring = nullptr;
        result->rbnext = nullptr;
        acutRelRb(rb);
    }
    return rc;
}

bool acedSetColorDialog(int& nColor, bool bAllowMetaColor, int) {
    for (;;) {
        std::optional<std::wstring> item = NextItem(
            L"\n选择颜色 (1-255" + std::wstring(bAllowMetaColor ? L", bylayer, byblock" : L"") + L"): ");
        if (!item || PromptSession::IsCancel(*item) || kx::CompareNoCase(Trim(*item), L"cancel") == 0)
            return false;
        const std::wstring t = Trim(*item);
        if (t.empty() || kx::CompareNoCase(t, L"ok") == 0)
            return true;
        if (bAllowMetaColor && kx::CompareNoCase(t, L"bylayer") == 0) {
            nColor = 256;
            return true;
        }
        if (bAllowMetaColor && kx::CompareNoCase(t, L"byblock") == 0) {
            nColor = 0;
            return true;
        }
        auto v = ParseNumber(t);
        if (v && std::floor(*v) == *v &&
            ((*v >= 1 && *v <= 255) || (bAllowMetaColor && (*v == 0 || *v == 256)))) {
            nColor = static_cast<int>(*v);
            return true;
        }
        Print(L"\n颜色无效: " + t);
    }
}

Adesk::UInt32 acedGetRGB(int color) {
    if (color < 0 || color > 256)
        return 0;
    return AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(color > 255 ? 7 : color));
}
