/*
 * Shows either a wrapped view or, on the stack's other page, a larger centred label that says why
 * the view is empty.
 */
#include "gui/empty_state_stack.h"

#include <QLabel>

namespace pelko {

EmptyStateStack::EmptyStateStack(QWidget* content, QWidget* parent)
    : QStackedWidget(parent), m_label(new QLabel(this)) {
    m_label->setObjectName(content->objectName() + QStringLiteral("_empty"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    m_label->setFont(font);
    addWidget(m_label);
    addWidget(content);
    // Page 0 is the label and page 1 the content, so the view shows until a non-empty text is set.
    setCurrentIndex(1);
}

void EmptyStateStack::set_empty_text(const QString& text) {
    m_label->setText(text);
    setCurrentIndex(text.isEmpty() ? 1 : 0);
}

}  // namespace pelko
