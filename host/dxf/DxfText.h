#pragma once
// Text in DXF files: files before R2007 are in the code page their header names
// ($DWGCODEPAGE), later ones in UTF-8. Both may carry "\U+XXXX" (a Unicode code
// point) and "\M+nXXXX" (a double-byte character of code page n) escapes.
// A byte that a single-byte code page leaves undefined (0x81 in ANSI_1252)
// reads as the control character of the same number, so that it is written
// back as the same byte.

#include <string>
#include <string_view>

namespace kx::dxf {

// The iconv name of a $DWGCODEPAGE value ("ANSI_936" -> "GBK"); empty when the
// value names no code page we know.
std::string IconvNameOfCodePage(std::string_view dwgCodePage);

class TextDecoder {
public:
    TextDecoder() = default;
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Decodes bytes of this code page from now on; false (and UTF-8 kept) when
    // iconv cannot convert it.
    bool SetCodePage(std::string_view dwgCodePage);
    void SetUtf8();
    bool IsUtf8() const { return main_ == nullptr; }
    // Decodes as `other` does, with converters of its own (one converter
    // cannot serve two threads).
    void DecodeAs(const TextDecoder& other);

    // Bytes to wide text, escapes decoded. Invalid bytes become U+FFFD.
    std::wstring Decode(std::string_view bytes);

private:
    void convert(void* cd, std::string_view bytes, std::wstring& out, bool singleByte);
    void decodeEscapes(std::wstring& text);
    void* mbcs(int n);

    void* main_ = nullptr; // iconv_t of the file's code page; null for UTF-8
    void* mbcs_[6] = {};   // iconv_t of the \M+n code pages, opened when met
    bool singleByte_ = false;
    std::string page_; // the code page of main_
};

// Text into the code page of a file before R2007. A character the code page
// lacks is written as a "\U+XXXX" escape; the control characters U+0080 to
// U+009F, which the decoder gives for bytes a single-byte code page leaves
// undefined, go back to those bytes.
class TextEncoder {
public:
    TextEncoder() = default;
    ~TextEncoder();
    TextEncoder(const TextEncoder&) = delete;
    TextEncoder& operator=(const TextEncoder&) = delete;

    // False (and UTF-8 kept) when iconv cannot convert to it.
    bool SetCodePage(std::string_view dwgCodePage);
    bool IsUtf8() const { return cd_ == nullptr; }
    // Appends the text in the code page (UTF-8 when none is set).
    void Encode(std::wstring_view text, std::string& out);

private:
    void* cd_ = nullptr; // iconv_t from wide text
    bool singleByte_ = false;
};

} // namespace kx::dxf
