// KxCast: checked narrowing of sizes and counts to the suite's int.
#pragma once

#include <climits>
#include <cstddef>
#include <type_traits>

namespace KxCast {

// A value outside int's range is clamped to INT_MAX or INT_MIN rather than
// wrapped, so a huge count never reads as a negative one.
template <typename T>
constexpr int ToInt(T value) {
    static_assert(std::is_arithmetic_v<T>, "KxCast::ToInt takes a number");
    if constexpr (std::is_floating_point_v<T>) {
        if (!(value == value))
            return 0;
        if (value >= static_cast<T>(INT_MAX))
            return INT_MAX;
        if (value <= static_cast<T>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(value);
    } else if constexpr (std::is_signed_v<T>) {
        if (value > static_cast<T>(INT_MAX))
            return INT_MAX;
        if (value < static_cast<T>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(value);
    } else {
        if (value > static_cast<std::make_unsigned_t<int>>(INT_MAX))
            return INT_MAX;
        return static_cast<int>(value);
    }
}

} // namespace KxCast
