#pragma once
// A tab's page in a scroll area: on a small screen, or at a large scale, the grids keep their
// size and the page scrolls, rather than a grid being squeezed and its texts cut.

class QWidget;

namespace pelko {

QWidget* scrolled_page(QWidget* page);

}  // namespace pelko
