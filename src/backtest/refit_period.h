#pragma once
// How often the walk-forward fits again: each period's races are predicted by a fit on the
// races strictly before its first day.

namespace pelko {

enum class RefitPeriod { month, year };

}  // namespace pelko
