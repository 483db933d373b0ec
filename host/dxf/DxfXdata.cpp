#include "dxf/DxfXdata.h"

#include "base/Utf.h"
#include "dxf/DxfText.h"

#include <cstdlib>
#include <cstring>

namespace kx::dxf {

namespace {
bool isPointCode(int code) {
    return code >= 1010 && code <= 1013;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

kx::RbPtr XdataFromTags(std::span<const Tag> tags, TextDecoder& decoder) {
    kx::RbChainBuilder chain;
    bool inApp = false;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Tag& t = tags[i];
        if (t.code == 1001) {
            inApp = true;
        } else if (!inApp || t.code < 1000) {
            throw DxfError(t.line, "组码 1001 之后应为扩展数据（组码 1000 到 1071），却是组码 " +
                                       std::to_string(t.code));
        }
        if (isPointCode(t.code)) {
            double v[3] = {ToDouble(t), 0.0, 0.0};
            for (int k = 1; k <= 2 && i + 1 < tags.size() && tags[i + 1].code == t.code + 10 * k; ++k)
                v[k] = ToDouble(tags[++i]);
            chain.addPoint(t.code, v[0], v[1], v[2]);
            continue;
        }
        switch (t.code) {
        case 1040:
        case 1041:
        case 1042:
            chain.addReal(t.code, ToDouble(t));
            break;
        case 1070:
            chain.addInt(t.code, static_cast<int>(ToIntIn(t, -32768, 32767, "组码 1070 的值")));
            break;
        case 1071: {
            resbuf* rb = chain.add(t.code);
            rb->resval.rlong = static_cast<Adesk::Int32>(ToIntIn(t, INT32_MIN, INT32_MAX, "组码 1071 的值"));
            break;
        }
        case 1004: {
            const std::string_view hex = Trim(t.value);
            if (hex.size() % 2 != 0 || hex.size() > 2 * 32767)
                throw DxfError(t.line, "组码 1004 的值应为十六进制字节");
            resbuf* rb = chain.add(t.code);
            rb->resval.rbinary.clen = static_cast<short>(hex.size() / 2);
            rb->resval.rbinary.buf = static_cast<char*>(std::malloc(hex.size() / 2 + 1));
            for (std::size_t k = 0; k < hex.size(); k += 2) {
                const int hi = hexDigit(hex[k]), lo = hexDigit(hex[k + 1]);
                if (hi < 0 || lo < 0)
                    throw DxfError(t.line, "组码 1004 的值应为十六进制字节");
                rb->resval.rbinary.buf[k / 2] = static_cast<char>(hi * 16 + lo);
            }
            break;
        }
        default:
            if (t.code > 1071 || (t.code > 1005 && t.code < 1010) || (t.code > 1013 && t.code < 1040) ||
                (t.code > 1042 && t.code < 1070))
                throw DxfError(t.line, "组码 " + std::to_string(t.code) + " 不是扩展数据");
            // 1000 string, 1001 application, 1002 brace, 1003 layer, 1005 handle text.
            chain.addString(t.code, decoder.Decode(t.value).c_str());
            break;
        }
    }
    return kx::RbPtr(chain.release());
}

void WriteXdata(const resbuf* rb, TagWriter& w) {
    static const char* const kHex = "0123456789ABCDEF";
    for (; rb; rb = rb->rbnext) {
        const int code = rb->restype;
        if (isPointCode(code)) {
            w.Pt(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        } else if (code >= 1040 && code <= 1042) {
            w.Dbl(code, rb->resval.rreal);
        } else if (code == 1070) {
            w.Int(code, rb->resval.rint);
        } else if (code == 1071) {
            w.Int(code, rb->resval.rlong);
        } else if (code == 1004) {
            std::string hex;
            for (short k = 0; k < rb->resval.rbinary.clen; ++k) {
                const auto b = static_cast<unsigned char>(rb->resval.rbinary.buf[k]);
                hex.push_back(kHex[b >> 4]);
                hex.push_back(kHex[b & 15]);
            }
            w.Str(code, hex);
        } else if (code >= 1000 && code <= 1005) {
            w.Str(code, std::wstring_view(rb->resval.rstring ? rb->resval.rstring : L""));
        }
    }
}

} // namespace kx::dxf
