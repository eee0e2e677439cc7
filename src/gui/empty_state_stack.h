#pragma once
// A view that may have nothing to show yet (a chart before a run, or on an empty store):
// either the view or, in its place, a line that says why it is empty.

#include <QStackedWidget>

class QLabel;

namespace pelko {

class EmptyStateStack : public QStackedWidget {
    Q_OBJECT

public:
    explicit EmptyStateStack(QWidget* content, QWidget* parent = nullptr);

    // An empty `text` shows the view; any other shows the text in its place.
    void set_empty_text(const QString& text);
    QLabel* empty_label() const { return m_label; }
    bool showing_content() const { return currentIndex() == 1; }

private:
    QLabel* m_label;
};

}  // namespace pelko
