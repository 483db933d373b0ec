/*
 * Turns the bytes of drawing text into wide strings and back, through iconv descriptors chosen by
 * the drawing's code page name. The decoder converts a whole value first and resolves the \U+ and
 * \M+ escapes in the result afterwards; the encoder goes the other way, writing an escape for a
 * character its code page lacks. With no descriptor open, both work in UTF-8, which is also their
 * state after a code page was refused. Descriptors carry conversion state between calls, so one
 * object must not be used by two threads at once.
 */
#include "dxf/DxfText.h"

#include "base/Utf.h"

#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace kx::dxf {

namespace {
struct CodePageName {
    const char* dxf;
    const char* iconv;
};
// The code pages DXF headers name, by their iconv spelling in glibc.
constexpr CodePageName kCodePages[] = {
    {"ANSI_874", "CP874"},
    {"ANSI_932", "CP932"},
    {"ANSI_936", "GBK"},
    {"ANSI_949", "CP949"},
    {"ANSI_950", "CP950"},
    {"ANSI_1250", "CP1250"},
    {"ANSI_1251", "CP1251"},
    {"ANSI_1252", "CP1252"},
    {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"},
    {"ANSI_1255", "CP1255"},
    {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"},
    {"ANSI_1258", "CP1258"},
    {"ANSI_1361", "JOHAB"},
    {"DOS437", "CP437"},
    {"DOS850", "CP850"},
    {"DOS852", "CP852"},
    {"DOS855", "CP855"},
    {"DOS857", "CP857"},
    {"DOS860", "CP860"},
    {"DOS861", "CP861"},
    {"DOS863", "CP863"},
    {"DOS864", "CP864"},
    {"DOS865", "CP865"},
    {"DOS869", "CP869"},
    {"DOS932", "CP932"},
    {"MACINTOSH", "MACINTOSH"},
    {"BIG5", "BIG5"},
    {"KSC5601", "CP949"},
    {"JOHAB", "JOHAB"},
    {"DOS866", "CP866"},
    {"GB2312", "GBK"},
    {"ISO8859-1", "ISO-8859-1"},
    {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"},
    {"ISO8859-4", "ISO-8859-4"},
    {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"},
    {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"},
    {"UTF8", ""},
    {"UTF-8", ""},
};

// \M+n: the code page of the double-byte character that follows.
constexpr const char* kMbcsPages[6] = {nullptr, "CP932", "CP950", "CP949", "JOHAB", "GBK"};

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts matter: toupper is undefined for a negative char, which a byte from 0x80 up can
    // be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int hexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Four hex digits at text[i]; -1 when they are not.
int hex4(const std::wstring& text, std::size_t i) {
    if (i + 4 > text.size())
        return -1;
    // Four digits give 0 to 65535, so -1 can't be mistaken for a value. "00B0" builds up as 0, 0,
    // 11, 176.
    int v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int h = hexValue(text[i + k]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

// iconv_open takes the target encoding first and reports failure as -1 cast to a pointer. Mapping
// that to null lets the callers test a descriptor with a plain if. "WCHAR_T" is glibc's name for
// the native wchar_t.
iconv_t openToWide(const char* from) {
    iconv_t cd = iconv_open("WCHAR_T", from);
    return cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
}

// The code pages of one byte a character (all others here have lead bytes).
bool isSingleByte(const std::string& iconvName) {
    // Goes by the spelling in kCodePages: the "CP8" prefix takes in CP874 and the DOS pages, while
    // CP932, CP949 and CP950 don't match. A single-byte page added to the table under another
    // prefix must be added here too.
    return iconvName.starts_with("CP8") || iconvName.starts_with("CP12") ||
           iconvName.starts_with("ISO-8859") || iconvName == "MACINTOSH";
}

iconv_t openFromWide(const char* to) {
    iconv_t cd = iconv_open(to, "WCHAR_T");
    return cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
}
} // namespace

// Case is ignored, so "ansi_936" gives "GBK". An unlisted name gives an empty string, which both
// SetCodePage methods answer with false.
std::string IconvNameOfCodePage(std::string_view dwgCodePage) {
    for (const auto& cp : kCodePages)
        if (equalNoCase(dwgCodePage, cp.dxf))
            return cp.iconv[0] ? cp.iconv : "UTF-8";
    return {};
}

TextDecoder::~TextDecoder() {
    SetUtf8();
    for (void*& cd : mbcs_)
        if (cd) {
            iconv_close(static_cast<iconv_t>(cd));
            cd = nullptr;
        }
}

void TextDecoder::SetUtf8() {
    if (main_)
        iconv_close(static_cast<iconv_t>(main_));
    main_ = nullptr;
    singleByte_ = false;
}

bool TextDecoder::SetCodePage(std::string_view dwgCodePage) {
    const std::string name = IconvNameOfCodePage(dwgCodePage);
    // The old descriptor is closed before the new one is tried, so an unknown name or a failed
    // open leaves the decoder in UTF-8, not in the previous page.
    SetUtf8();
    if (name.empty() || name == "UTF-8")
        return name == "UTF-8";
    main_ = openToWide(name.c_str());
    singleByte_ = main_ && isSingleByte(name);
    // The name is kept so that DecodeAs can open a descriptor of its own for the same page;
    // sharing one would mix conversion states and close it twice.
    page_ = main_ ? std::string(dwgCodePage) : std::string();
    return main_ != nullptr;
}

void TextDecoder::DecodeAs(const TextDecoder& other) {
    if (other.main_)
        SetCodePage(other.page_);
    else
        SetUtf8();
}

void* TextDecoder::mbcs(int n) {
    if (n < 1 || n > 5)
        return nullptr;
    // Opened at the first \M+ escape that needs the page, then kept until the destructor.
    if (!mbcs_[n])
        mbcs_[n] = openToWide(kMbcsPages[n]);
    return mbcs_[n];
}

void TextDecoder::convert(void* cdp, std::string_view bytes, std::wstring& out, bool singleByte) {
    auto cd = static_cast<iconv_t>(cdp);
    // Resets the descriptor, since an earlier string may have ended in the middle of a character.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t start = out.size();
    // Appends to what out already holds. The resize must come before dst is taken, because it can
    // move the buffer.
    out.resize(start + bytes.size() + 1);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* dst = reinterpret_cast<char*>(out.data() + start);
    std::size_t dstLeft = (out.size() - start) * sizeof(wchar_t);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen: one wide character per byte at most
        // An invalid or incomplete sequence: one replacement character, skip
        // a byte. An undefined byte of a single-byte code page in the range of
        // the control characters is that control character instead.
        if (dstLeft < sizeof(wchar_t))
            break;
        const auto byte = static_cast<unsigned char>(*in);
        *reinterpret_cast<wchar_t*>(dst) =
            singleByte && byte >= 0x80 && byte <= 0x9F ? static_cast<wchar_t>(byte) : L'\uFFFD';
        dst += sizeof(wchar_t);
        dstLeft -= sizeof(wchar_t);
        // iconv stops with in at the offending byte, everything before it already written. In GBK
        // the bytes 41 FF 42 thus become A, U+FFFD, B.
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<std::size_t>(reinterpret_cast<wchar_t*>(dst) - out.data()));
}

// Works in place: w never passes r, because an escape yields no more characters than it takes up.
// A malformed escape stays as text, its backslash copied and the scan resumed at the next
// character.
void TextDecoder::decodeEscapes(std::wstring& text) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < text.size();) {
        const wchar_t c = text[r];
        if (c == L'\\' && r + 2 < text.size() && text[r + 2] == L'+') {
            const wchar_t kind = text[r + 1];
            if (kind == L'U' || kind == L'u') {
                const int cp = hex4(text, r + 3);
                if (cp >= 0) {
                    text[w++] = static_cast<wchar_t>(cp);
                    // Backslash, U, plus and four digits: "\U+00B0" becomes the single character
                    // 0xB0.
                    r += 7;
                    continue;
                }
            } else if ((kind == L'M' || kind == L'm') && r + 3 < text.size()) {
                const int page = text[r + 3] - L'0';
                const int code = hex4(text, r + 4);
                void* cd = code >= 0 ? mbcs(page) : nullptr;
                if (cd) {
                    // "\M+5B0A1" selects page 5, GBK, and splits 0xB0A1 into the bytes B0 and A1,
                    // lead byte first.
                    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                    std::string_view in =
                        code > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
                    std::wstring one;
                    convert(cd, in, one, false);
                    for (wchar_t ch : one)
                        text[w++] = ch; // never longer than the 8 characters it replaces
                    r += 8;
                    continue;
                }
            }
        }
        text[w++] = c;
        ++r;
    }
    text.resize(w);
}

std::wstring TextDecoder::Decode(std::string_view bytes) {
    std::wstring out;
    bool ascii = true;
    bool escape = false;
    for (char ch : bytes) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            ascii = false;
        else if (ch == '\\')
            escape = true;
    }
    if (ascii) {
        out.assign(bytes.begin(), bytes.end());
    } else if (main_) {
        convert(main_, bytes, out, singleByte_);
    } else {
        out = FromUtf8(bytes);
    }
    // Escapes are sought only after conversion, because the second byte of a double-byte character
    // can be 0x5C, the code of a backslash. Such a byte merely causes a scan that finds nothing.
    if (escape)
        decodeEscapes(out);
    return out;
}

// Writing ---------------------------------------------------------------------

TextEncoder::~TextEncoder() {
    if (cd_)
        iconv_close(static_cast<iconv_t>(cd_));
}

bool TextEncoder::SetCodePage(std::string_view dwgCodePage) {
    if (cd_)
        iconv_close(static_cast<iconv_t>(cd_));
    cd_ = nullptr;
    singleByte_ = false;
    const std::string name = IconvNameOfCodePage(dwgCodePage);
    if (name.empty() || name == "UTF-8")
        return name == "UTF-8";
    cd_ = openFromWide(name.c_str());
    singleByte_ = cd_ && isSingleByte(name);
    return cd_ != nullptr;
}

void TextEncoder::Encode(std::wstring_view text, std::string& out) {
    if (!cd_) {
        out += ToUtf8(text);
        return;
    }
    auto cd = static_cast<iconv_t>(cd_);
    static const char* const kHex = "0123456789ABCDEF";
    // One character at a time: each either converts or becomes an escape.
    for (wchar_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (singleByte_ && c <= 0x9F) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char buf[16];
        char* in = reinterpret_cast<char*>(&c);
        std::size_t inLeft = sizeof(wchar_t);
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        // A character that failed just before must not affect this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The second call passes no input and writes out whatever the converter still holds; the
        // character counts as converted only if both succeed.
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1)) {
            out.append(buf, static_cast<std::size_t>(dst - buf));
            continue;
        }
        if (c > 0xFFFF) {
            // Outside the plane an escape can name: the replacement character.
            out += "\\U+FFFD";
            continue;
        }
        // Four hex digits, highest first: U+4E2D, which CP1252 lacks, is written as "\U+4E2D", and
        // decodeEscapes reads it back.
        out += "\\U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            out.push_back(kHex[(c >> shift) & 0xF]);
    }
}

} // namespace kx::dxf
