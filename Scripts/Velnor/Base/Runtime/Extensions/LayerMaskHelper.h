#pragma once
#include <cstdint>
#include <span>

namespace Velnor::Base::Runtime::Extensions {

// Layer masks built from lists of layer numbers.
class LayerMaskHelper {
public:
    // Bit n set for each n in layers with 0 <= n <= 31; other numbers are skipped.
    static std::int32_t GetMask(std::span<const std::int32_t> layers);
    // The complement of GetMask(layers): every layer but the listed ones.
    static std::int32_t GetMaskExcluding(std::span<const std::int32_t> layers);
};

}  // namespace Velnor::Base::Runtime::Extensions
