/*
 * Puts a page in a frameless, resizable scroll area, which takes ownership of the page.
 */
#include "gui/scrolled_page.h"

#include <QScrollArea>

namespace pelko {

QWidget* scrolled_page(QWidget* page) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

}  // namespace pelko
