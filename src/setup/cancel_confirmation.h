#pragma once
// The question every setup window asks before the installation is abandoned.

class QWidget;

namespace pelko {

// True when the user answers Yes to cancelling the setup.
bool confirm_cancel(QWidget* parent);

}  // namespace pelko
