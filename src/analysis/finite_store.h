#pragma once
// Arithmetic whose failure leaves its target alone: an overflow or a division by zero
// makes the statement fail, and the value held before stays.

#include <cmath>

namespace pelko {

// target := value, unless value is not a finite number.
inline void store_finite(double& target, double value) {
    if (std::isfinite(value)) target = value;
}

// target := value rounded to a 32-bit float, unless that is not a finite number.
inline void store_finite(float& target, double value) {
    float single = static_cast<float>(value);
    if (std::isfinite(single)) target = single;
}

}  // namespace pelko
