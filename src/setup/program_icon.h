#pragma once
// The program's icon, drawn rather than shipped as a file.

#include <QPixmap>

namespace pelko {

// A square icon of `size` pixels: 馬 (horse) in white on racing-turf green.
QPixmap program_icon(int size);

}  // namespace pelko
