#pragma once
// What Pelko's own windows beyond the designed ones (馬情報, the help window) do as desktop
// windows: Esc and Ctrl+W close them, and they open centred over the window they belong to.
// The designed dialogs keep their own placement.

class QWidget;

namespace pelko {

// Esc and Ctrl+W (and the desktop's own close keys) close `window`.
void close_with_keys(QWidget* window);

// Moves `window` so that it is centred over `over`, kept on `over`'s screen.
void centre_over(QWidget* window, const QWidget* over);

}  // namespace pelko
