#include "dxf/DxfRaw.h"

#include "base/Utf.h"
#include "dxf/DxfText.h"

#include <cstring>

namespace kx::dxf {

namespace {
constexpr std::size_t kHead = 6;

std::uint32_t lengthAt(const char* p) {
    std::uint32_t n;
    std::memcpy(&n, p + 2, 4);
    return n;
}
} // namespace

RawTags::Item RawTags::Iterator::operator*() const {
    std::int16_t code;
    std::memcpy(&code, p_, 2);
    return {code, std::string_view(p_ + kHead, lengthAt(p_))};
}

RawTags::Iterator& RawTags::Iterator::operator++() {
    p_ += kHead + lengthAt(p_);
    return *this;
}

void RawTags::Add(int code, std::string_view value) {
    char head[kHead];
    const auto c = static_cast<std::int16_t>(code);
    const auto n = static_cast<std::uint32_t>(value.size());
    std::memcpy(head, &c, 2);
    std::memcpy(head + 2, &n, 4);
    bytes_.append(head, kHead);
    bytes_.append(value);
}

std::string_view RawTags::Find(int code) const {
    for (Item it : *this)
        if (it.code == code)
            return it.value;
    return {};
}

void RawTags::WriteTo(TagWriter& w) const {
    for (Item it : *this)
        w.Raw(it.code, it.value);
}

void CheckValue(const Tag& tag) {
    switch (KindOfCode(tag.code)) {
    case ValueKind::Double:
        ToDouble(tag);
        break;
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Bool:
        ToInt(tag);
        break;
    case ValueKind::Handle:
        // References are kept as their text: empty or "0" where nothing is
        // referenced, and some programs put other things there.
        break;
    default:
        break;
    }
}

namespace {
// ASCII without escapes reads the same in every code page.
bool isPlain(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\')
            return false;
    return true;
}
} // namespace

std::string DecodeUtf8(std::string_view bytes, TextDecoder& decoder) {
    return isPlain(bytes) ? std::string(bytes) : ToUtf8(decoder.Decode(bytes));
}

void AppendRaw(RawTags& out, const Tag& tag, TextDecoder& decoder) {
    const ValueKind kind = KindOfCode(tag.code);
    if (kind == ValueKind::String) {
        if (isPlain(tag.value))
            out.Add(tag.code, tag.value);
        else
            out.Add(tag.code, ToUtf8(decoder.Decode(tag.value)));
        return;
    }
    CheckValue(tag);
    // A value that no check refuses (a handle, say) is still bytes in the
    // file's code page, and written back in it.
    out.Add(tag.code, DecodeUtf8(Trim(tag.value), decoder));
}

} // namespace kx::dxf
